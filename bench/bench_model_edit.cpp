// The effect model editor: rebuilding it for a model of 15 knobs when the
// chain selection changes, and a slider dragged across its whole range
// against the simulated pedal of the stand-in library at zero latency, every
// step sent, echoed into the preset and shown before the next.
#include "core/common/WindowContext.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/controllers/EffectController.h"
#include "core/model/PresetFixtures.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/algorithm_model_edit/VXKnobWidget.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/widgets/AppTheme.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <string>

using namespace velantro;
using namespace velantro::bench;

namespace {

constexpr int kAmpModule = 4;
// Two amplifiers of the shipped catalogue with 13 knobs each (sliders,
// a switch and drop-downs).
constexpr int kFirstAmp = 1280;
constexpr int kSecondAmp = 1282;
constexpr int kKnobs = 15;

// The shipped catalogue with two more sliders on both amplifiers, so that
// each has as many knobs as a slot has values.
QString catalogueWithFifteenKnobs(const QTemporaryDir& dir)
{
    QFile shipped(VXModelManagerCenter::kCatalogueFile);
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QJsonObject root = QJsonDocument::fromJson(shipped.readAll()).object();
    QJsonArray modules = root.value(QStringLiteral("Modules")).toArray();
    for (qsizetype m = 0; m < modules.size(); ++m) {
        QJsonObject module = modules.at(m).toObject();
        if (module.value(QStringLiteral("index")).toInt() != kAmpModule)
            continue;
        QJsonArray models = module.value(QStringLiteral("alg")).toArray();
        for (qsizetype a = 0; a < models.size(); ++a) {
            QJsonObject model = models.at(a).toObject();
            const int fxid = model.value(QStringLiteral("fxid")).toInt();
            if (fxid != kFirstAmp && fxid != kSecondAmp)
                continue;
            QJsonArray knobs = model.value(QStringLiteral("widget")).toArray();
            for (int id = int(knobs.size()); id < kKnobs; ++id) {
                QJsonObject knob = knobs.at(0).toObject();
                knob[QStringLiteral("name")] = QStringLiteral("Extra %1").arg(id);
                knob[QStringLiteral("ID")] = QString::number(id);
                knob[QStringLiteral("knobID")] = QString::number(id);
                knobs.append(knob);
            }
            model[QStringLiteral("widget")] = knobs;
            models[a] = model;
        }
        module[QStringLiteral("alg")] = models;
        modules[m] = module;
    }
    root[QStringLiteral("Modules")] = modules;
    QFile file(dir.filePath(QStringLiteral("catalogue.json")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    return file.fileName();
}

// A chain selection moves between two slots holding the two 15-knob
// amplifiers: the editor shows the other model's 15 knobs (the sliders in
// place, the rest made anew) and lays them out; with argument 1 it also
// paints itself whole. Argument 2: from an editor without a selection, all
// 15 controls made anew, laid out and painted.
void BM_RebuildModelEditor15Knobs(benchmark::State& state)
{
    QTemporaryDir dir;
    WindowContext context;
    bool loaded = false;
    context.service<VXModelManagerCenter>().onInit(
        [&](const VXModelManagerCenter::LoadResult& r) { loaded = r.ok; },
        catalogueWithFifteenKnobs(dir));
    settleUntil([&] { return loaded; }, 5000);
    lazyPutControllers(context);
    builder::PresetData p = test::fullPreset();
    p.slotModule[0] = p.slotModule[1] = kAmpModule;
    p.slotAlgorithm[0] = kFirstAmp;
    p.slotAlgorithm[1] = kSecondAmp;
    auto& control = VXModelPresetControl::sharedInstance(context);
    if (!loaded || !control.takeCurrentPreset(0, test::qbytes(builder::buildPreset(p)))) {
        state.SkipWithError("no catalogue or preset");
        return;
    }
    EffectController& chain = *context.controllers().find<EffectController>();
    chain.renderEffect();
    // In a window with the main window's look (its palette, font and style
    // sheet reach every control), at the editor's place in the default size.
    QWidget window;
    applyTheme(window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto* edit = new VXAlgorithmModelEdit(context, &window);
    column->addWidget(edit);
    VXAlgorithmModelEdit& editor = *edit;
    window.resize(900, 520);
    window.show();
    QImage frame(editor.size(), QImage::Format_ARGB32_Premultiplied);
    const bool paint = state.range(0) >= 1;
    const bool fromEmpty = state.range(0) == 2;
    // What a rebuild posted (layout requests above all), as the event loop's
    // next turn would.
    const auto show = [&](int position) {
        chain.setCurrentIndex(position);
        editor.refresh();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    int position = 0;
    const int buildsBefore = editor.knobBuilds();
    for (auto _ : state) {
        if (fromEmpty) {
            state.PauseTiming();
            show(-1);
            state.ResumeTiming();
        } else {
            position = 1 - position;
        }
        show(position);
        if (paint) {
            QPainter painter(&frame);
            editor.render(&painter);
        }
    }
    if (editor.knobWidgets().size() != kKnobs)
        state.SkipWithError("the editor did not show 15 controls");
    else if (editor.knobBuilds() - buildsBefore != int(state.iterations()))
        state.SkipWithError("the controls were not built for every selection");
}
BENCHMARK(BM_RebuildModelEditor15Knobs)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void mouse(QWidget* w, QEvent::Type type, double x)
{
    const QPointF at(x, w->height() / 2.0);
    QMouseEvent event(type, at, QPointF(w->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The drive's "Gain" (0 to 100 in whole steps) of the main window's editor,
// dragged from one end of its range to the other in 100 pointer moves, one
// step each. After each move the loop turns until the pedal's echo has put
// the value into the preset and the editor has nothing left to show. Each
// repetition drags back the other way. The pedal must have taken exactly one
// message per step.
void BM_SliderDragWholeRange(benchmark::State& state)
{
    ConnectedWindow& main = connectedWindow();
    auto* editor = main.find<VXAlgorithmModelEdit>();
    VXDevice* device = VXDeviceManager::instance(main.context).getCurrentDevice();
    if (!main.ok || !editor || !device) {
        state.SkipWithError("the simulated pedal did not connect");
        return;
    }
    EffectController& chain = *main.context.controllers().find<EffectController>();
    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(main.context);
    // The factory chain starts with a drive.
    chain.setCurrentIndex(0);
    VXKnobWidget* gain = nullptr;
    settleUntil(
        [&] {
            if (editor->refreshPending())
                return false;
            for (VXKnobWidget* k : editor->knobWidgets())
                if (k->knob()->name == QLatin1String("Gain") && k->slider())
                    gain = k;
            return gain != nullptr;
        },
        5000);
    if (!gain) {
        state.SkipWithError("no slider named Gain");
        return;
    }
    const int slot = chain.currentSlotId();
    const int id = int(gain->knob()->ID);
    VXSliderCore* core = gain->slider()->slider();
    const double low = core->min();
    const double high = core->max();
    constexpr int kSteps = 100;
    const auto inPreset = [&](double v) {
        return control.currentPreset &&
               std::fabs(control.currentPreset->paramValue(slot, id) - v) < 1e-3;
    };
    // The loop turns until each step is shown; a step the pedal never
    // echoes ends the drag (false) instead of hanging the program.
    const auto drag = [&](double from, double to) {
        QElapsedTimer clock;
        clock.start();
        const auto until = [&](const std::function<bool()>& done) {
            while (!done() && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            return done();
        };
        bool whole = true;
        mouse(core, QEvent::MouseButtonPress, core->xFor(from));
        for (int i = 1; whole && i <= kSteps; ++i) {
            const double v = from + (to - from) * i / kSteps;
            mouse(core, QEvent::MouseMove, core->xFor(v));
            whole = until([&] {
                return inPreset(v) && std::fabs(core->value() - v) < 1e-9 &&
                       !editor->refreshPending();
            });
        }
        mouse(core, QEvent::MouseButtonRelease, core->xFor(to));
        return until([&] { return inPreset(to) && !editor->refreshPending(); }) && whole;
    };
    // To the low end first, untimed.
    if (!inPreset(low)) {
        mouse(core, QEvent::MouseButtonPress, core->xFor(low));
        mouse(core, QEvent::MouseButtonRelease, core->xFor(low));
        settleUntil([&] { return inPreset(low) && !editor->refreshPending(); }, 2000);
    }
    bool up = true;
    for (auto _ : state) {
        const int before = pedalMessagesReceived(device->deviceHandle());
        if (!drag(up ? low : high, up ? high : low)) {
            state.SkipWithError("a step was not echoed and shown within 5 s");
            break;
        }
        const int sent = pedalMessagesReceived(device->deviceHandle()) - before;
        if (sent != kSteps) {
            static std::string why;
            why = "the pedal took " + std::to_string(sent) + " messages for " +
                  std::to_string(kSteps) + " steps";
            state.SkipWithError(why.c_str());
            break;
        }
        up = !up;
    }
}
BENCHMARK(BM_SliderDragWholeRange)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
