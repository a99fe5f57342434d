// The effect chain view: rebuilding its items for a 12-module chain, and a
// chain edit (a double click on a palette button) until the chain the pedal
// reports is drawn, against the simulated pedal of the stand-in library at
// zero latency.
#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/model/PresetFixtures.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/EffectMenuWidget.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace velantro;
using namespace velantro::bench;

namespace {

// Items made afresh for 12 modules, laid out and painted.
void BM_RebuildChainView(benchmark::State& state)
{
    WindowContext context;
    bool loaded = false;
    context.service<VXModelManagerCenter>().onInit(
        [&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; });
    settleUntil([&] { return loaded; }, 5000);
    // Registers the controllers, so it has to come before the find() below, whose result is
    // dereferenced at once.
    lazyPutControllers(context);
    builder::PresetData p = test::fullPreset();
    for (int s = 0; s < 12; ++s) {
        // Slot s takes position s and module s, so no position is empty (-1); the algorithm runs
        // from 256 at s = 0 to 3072 at s = 11.
        p.slotSequence[size_t(s)] = s;
        p.slotModule[size_t(s)] = s;
        p.slotAlgorithm[size_t(s)] = 256 * (s + 1);
    }
    auto& control = VXModelPresetControl::sharedInstance(context);
    if (!loaded || !control.takeCurrentPreset(0, test::qbytes(builder::buildPreset(p)))) {
        state.SkipWithError("no catalogue or preset");
        return;
    }
    EffectController& chain = *context.controllers().find<EffectController>();
    chain.renderEffect();
    VXEffectChainWidget view(context);
    view.resize(1082, 250);
    view.show();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    const bool paint = state.range(0) == 1;
    for (auto _ : state) {
        view.rebuild();
        // Lays the new items out now. Qt would otherwise leave this to a posted event, and this
        // loop processes none, so the unpainted case would miss the cost.
        view.layout()->activate();
        if (paint) {
            // The block ends the painter before the next pass opens another on the same image; an
            // image takes one active painter at a time.
            QPainter painter(&frame);
            view.render(&painter);
        }
    }
    if (view.items().size() != 12)
        state.SkipWithError("the view did not show 12 entries");
}
// 0: items made and laid out; 1: and the whole band painted.
BENCHMARK(BM_RebuildChainView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Counts the sequence entries other than -1: twelve entries with six at -1 give 6. Without a
// preset or sequence the result is -1, which equals no real length, so waits on it go on.
int pedalChainLength(WindowContext& context)
{
    const auto& preset = VXModelPresetControl::sharedInstance(context).currentPreset;
    return preset && preset->slot.effectSlotSequence
               ? int(preset->slot.effectSlotSequence->size() -
                     preset->slot.effectSlotSequence->count(-1))
               : -1;
}

void BM_ChainEditClickToRendered(benchmark::State& state)
{
    ConnectedWindow& main = connectedWindow();
    VXEffectChainWidget* shown = main.find<VXEffectChainWidget>();
    if (!main.ok || !shown) {
        state.SkipWithError("the simulated pedal did not connect");
        return;
    }
    EffectController& chain = *main.context.controllers().find<EffectController>();
    VXEffectChainWidget& view = *shown;
    for (auto _ : state) {
        state.PauseTiming();
        // Back to six entries, the pedal's report drawn.
        while (chain.effectList.size() > 6) {
            const int length = int(chain.effectList.size());
            chain.removeEffect(chain.effectList.back());
            settleUntil([&] { return pedalChainLength(main.context) == length - 1; }, 2000);
        }
        settleUntil([&] { return !view.rebuildPending() && view.items().size() == 6; }, 2000);
        const int before = int(view.items().size());
        state.ResumeTiming();

        QTest::mouseDClick(view.palette()->button(15), Qt::LeftButton);
        // Drawn from the pedal's report: the new entry carries the model the
        // pedal gave it (a local entry has none yet).
        while (!(pedalChainLength(main.context) == before + 1 && !view.rebuildPending() &&
                 view.items().size() == before + 1 &&
                 view.items().back()->effect().algorithmNumber.has_value()))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        view.repaint();
    }
}
BENCHMARK(BM_ChainEditClickToRendered)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(31)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
