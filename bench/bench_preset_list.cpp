// The preset list: filtering the 240 rows for one typed character, rebuilding
// the whole list view, and a click on a row until the pedal's new preset is
// current and the main window has drawn it, against the simulated pedal of
// the stand-in library at zero latency.
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/controllers/PresetListSourceFilter.h"
#include "core/controllers/PresetListSourceRows.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/preset_list/VXPresetItem.h"
#include "ui/pages/main_window/preset_list/VXPresetListView.h"
#include "ui/pages/main_window/preset_list/VXPresetListWidget.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace velantro;
using namespace velantro::bench;

namespace {

// 240 rows named and styled as the pedal's factory presets are.
void fillRows(QList<VXPresetListModel>& rows)
{
    // The first word changes with every row and the second after each 20, so 20 x 12 words give
    // 240 different names: row 0 is "Amber Drive", row 20 "Amber Crunch" and row 239 "Zen Chorus".
    const QStringList first = {"Amber",  "Blue",    "Crimson", "Dusty", "Electric",
                               "Frozen", "Golden",  "Hollow",  "Iron",  "Jade",
                               "Lunar",  "Misty",   "Neon",    "Opal",  "Rusty",
                               "Silver", "Thunder", "Velvet",  "Wild",  "Zen"};
    const QStringList second = {"Drive", "Crunch", "Lead", "Clean", "Echo", "Swell",
                                "Haze",  "Stack",  "Room", "Plate", "Fuzz", "Chorus"};
    rows.clear();
    for (int i = 0; i < VXModelPresetControl::kPresetCount; ++i)
        rows.append(VXPresetListModel{first[i % first.size()] + QLatin1Char(' ') +
                                          second[(i / first.size()) % second.size()],
                                      i, styleNameList()[i % styleNameList().size()]});
}

// The list's source, rows and filter without a window or pedal. Rows are built on the source and
// the filter on both, and the source belongs to the context, so the declaration order makes the
// filter go first and the context last.
struct ListCore {
    ListCore()
    {
        lazyPutControllers(context);
        fillRows(VXModelPresetControl::sharedInstance(context).presetList);
        source = context.controllers().find<PresetListSourceController>();
        // Passes the address of the shared presetList, the same list that BM_RebuildListView edits
        // before it calls reloadRows().
        source->setPresetItems(&VXModelPresetControl::sharedInstance(context).presetList);
        rows = std::make_unique<PresetListSourceRows>(*source);
        filter = std::make_unique<PresetListSourceFilter>(*source, *rows);
    }
    WindowContext context;
    PresetListSourceController* source = nullptr;
    std::unique_ptr<PresetListSourceRows> rows;
    std::unique_ptr<PresetListSourceFilter> filter;
};

void BM_FilterOneTypedCharacter(benchmark::State& state)
{
    ListCore list;
    // Each change is one character typed or taken back: "r" <-> "ro".
    bool longer = false;
    // Starts at "r", so the first pass already changes the text to "ro" and no pass sets the text
    // that is already there.
    list.source->searchText.set(QStringLiteral("r"));
    for (auto _ : state) {
        longer = !longer;
        list.source->searchText.set(longer ? QStringLiteral("ro") : QStringLiteral("r"));
        benchmark::DoNotOptimize(list.filter->rowCount());
    }
}
BENCHMARK(BM_FilterOneTypedCharacter)->Unit(benchmark::kMicrosecond);

// Fixed answers for the row painter, in place of live window state. Row 3 alone is selected,
// marked and modified, so one row of the list takes all three special cases and the others are
// plain.
class PlainRows : public VXPresetItemState {
public:
    bool manageMode() const override { return false; }
    bool dragHandles() const override { return true; }
    bool isSelectedRow(qint64 id) const override { return id == 3; }
    bool isMarkedRow(int, qint64 id) const override { return id == 3; }
    bool showsModifiedMark(qint64 id) const override { return id == 3; }
    QString shownStyle(int, const QString& style) const override { return style; }
};

// The whole list again (another row count resets the model), laid out and
// painted as the window would draw it.
void BM_RebuildListView(benchmark::State& state)
{
    ListCore list;
    // This and list are declared before view, so they outlive the view and the delegate that was
    // given references to them.
    PlainRows rowState;
    VXPresetListView view;
    view.setItemDelegate(new VXPresetItem(list.context, rowState, &view));
    view.setModel(list.filter.get());
    view.resize(280, 560);
    view.show();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    QList<VXPresetListModel>& rows = VXModelPresetControl::sharedInstance(list.context).presetList;
    bool shorter = false;
    for (auto _ : state) {
        // Passes alternate between removing the last row and putting one back, so the list goes
        // 240, 239, 240 and the row count differs at every reload.
        shorter = !shorter;
        if (shorter)
            rows.removeLast();
        else
            rows.append(
                VXPresetListModel{QStringLiteral("Zen Chorus"), 239, QStringLiteral("Rock")});
        // presetList is a plain QList that signals nothing when edited, so the reload has to
        // follow each change and come before the painting.
        list.source->reloadRows();
        QPainter painter(&frame);
        view.render(&painter);
    }
}
BENCHMARK(BM_RebuildListView)->Unit(benchmark::kMillisecond);

void BM_ClickToNewPresetDrawn(benchmark::State& state)
{
    ConnectedWindow& main = connectedWindow();
    VXPresetListWidget* list = main.find<VXPresetListWidget>();
    VXAppLayoutPage* page = main.find<VXAppLayoutPage>();
    if (!main.ok || !list || !page) {
        state.SkipWithError("the simulated pedal did not connect");
        return;
    }
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(main.context);
    int target = control.presetIndex == 5 ? 6 : 5;
    for (auto _ : state) {
        state.PauseTiming();
        settleUntil([&] { return list->clicksEnabled(); }, 2000);
        VXPresetListView& view = *list->listView();
        const int position = list->shownRows()->positionOf(target);
        view.scrollTo(list->shownRows()->index(position, 0));
        const QPoint at = view.rowRect(position).center();
        state.ResumeTiming();

        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        while (!(control.presetIndex == target && control.currentPreset &&
                 control.currentPreset->info.presetName == control.presetList[target].name))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        page->repaint();

        target = target == 5 ? 6 : 5;
    }
}
BENCHMARK(BM_ClickToNewPresetDrawn)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
