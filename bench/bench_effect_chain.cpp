// The effect chain view: rebuilding its items for a 12-module chain, and a
// chain edit (a double click on a palette button) until the chain the pedal
// reports is drawn, against the simulated pedal of the stand-in library at
// zero latency.
#include "app/AppMain.h"
#include "app/MyApp.h"
#include "app/StartPreferences.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "common/common.h"
#include "controllers/EffectController.h"
#include "core/model/PresetFixtures.h"
#include "model/VXModelManager.h"
#include "model/VXModelPresetControl.h"
#include "pages/device_connection/DeviceConnectorPage.h"
#include "pages/main_window/effect_chain/EffectItem.h"
#include "pages/main_window/effect_chain/EffectMenuWidget.h"
#include "pages/main_window/effect_chain/VXEffectChainWidget.h"
#include "usb_tools/LinkLoader.h"
#include "widgets/VXAppFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace velantro;

namespace {

bool settleUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(2);
    return done();
}

// Items made afresh for 12 modules, laid out and painted.
void BM_RebuildChainView(benchmark::State& state)
{
    WindowContext context;
    bool loaded = false;
    context.service<VXModelManagerCenter>().onInit(
        [&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; });
    settleUntil([&] { return loaded; }, 5000);
    lazyPutControllers(context);
    builder::PresetData p = test::fullPreset();
    for (int s = 0; s < 12; ++s) {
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
        view.layout()->activate();
        if (paint) {
            QPainter painter(&frame);
            view.render(&painter);
        }
    }
    if (view.items().size() != 12)
        state.SkipWithError("the view did not show 12 entries");
}
// 0: items made and laid out; 1: and the whole band painted.
BENCHMARK(BM_RebuildChainView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct ConnectedWindow {
    ConnectedWindow()
    {
        QSettings().setValue(prefs::kFirstInstallation, false);
        installMainWindowServices(context);
        window = std::make_unique<MyApp>(context, QStringLiteral("en"), QString());
        window->resize(StartPreferences::kDefaultSize);
        window->show();
        ok = settleUntil([&] { return window->home()->status() == ConnectionStatus::connected; },
                         20000);
        view = window->findChild<VXEffectChainWidget*>();
        ok = ok && view;
    }
    WindowRouter router;
    WindowContext context{0, &router};
    std::unique_ptr<MyApp> window;
    VXEffectChainWidget* view = nullptr;
    bool ok = false;
};

// Made at the first repetition; main drops it while the application object
// is still there (a window destroyed after it crashes the program's exit).
std::unique_ptr<ConnectedWindow> sharedWindow;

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
    if (!sharedWindow)
        sharedWindow = std::make_unique<ConnectedWindow>();
    ConnectedWindow& main = *sharedWindow;
    if (!main.ok) {
        state.SkipWithError("the simulated pedal did not connect");
        return;
    }
    EffectController& chain = *main.context.controllers().find<EffectController>();
    VXEffectChainWidget& view = *main.view;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velantro Studio bench"));
    installApplicationFont(app);
    loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedWindow.reset();
    return 0;
}
