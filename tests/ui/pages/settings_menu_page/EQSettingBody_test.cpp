// The global EQ page in a window of its own, its device on the connection of
// a main window that talks to the simulated pedal. What the page sends is
// read back from the pedal through the main window's EQ request.
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/StandInLink.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/settings_menu_page/EQGraphView.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"
#include "ui/widgets/DragMoveBox.h"
#include "ui/widgets/GlobalWidgets.h"

#include "velantro_link_test.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <dlfcn.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <optional>

namespace velantro::test {
namespace {

// Tests the global EQ page against the simulated pedal, using two window contexts: the main one
// owns the connection and the EQ record, the other holds the page and a device built from the same
// handle. An edit on the page goes to the pedal, its answer updates the main record, and a
// subscriber in SetUp passes the whole record back to the page. Tests read the pedal's state
// directly, after settle() has let all messages and bus events run out. Pixel mapping and the case
// with no device are checked as well. The constant limits the waits for a reply.
constexpr int kWaitMs = 3000;

// Every value of the record, for whole-record comparisons.
std::vector<double> values(const VXGlobalEQModel& m)
{
    // A value added to the model has to be added here too, or the "nothing else moved" comparison
    // will not notice it changing.
    return {double(m.globalEQSwitch), m.globalEQVolume,      m.globalEQLowCutSwitch,
            m.globalEQLowCutFreq,     m.globalEQLowCutQ,     m.globalEQBand1Switch,
            m.globalEQBand1Freq,      m.globalEQBand1Q,      m.globalEQBand1Gain,
            m.globalEQBand2Switch,    m.globalEQBand2Freq,   m.globalEQBand2Q,
            m.globalEQBand2Gain,      m.globalEQBand3Switch, m.globalEQBand3Freq,
            m.globalEQBand3Q,         m.globalEQBand3Gain,   m.globalEQBand4Switch,
            m.globalEQBand4Freq,      m.globalEQBand4Q,      m.globalEQBand4Gain,
            m.globalEQHighCutSwitch,  m.globalEQHighCutFreq, m.globalEQHighCutQ};
}

// Values as the pedal keeps them: 32-bit reals.
std::vector<double> asFloats(std::vector<double> v)
{
    // The page keeps doubles, so 3.4 on the page and 3.4 on the pedal differ after about seven
    // digits. Rounding the page's values through float makes an exact comparison possible.
    for (double& x : v)
        x = double(float(x));
    return v;
}

// Builds the main side first, then the page's side on top of it. The page starts from the main
// window's record, so the pedal must have been read before the page is created.
class EQWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadStandInLink());
        standIn::reset();
        // Installed before connecting, so that the first replies already find their decoder.
        installReplyDecoder(main);
        ASSERT_NE(VXDeviceManager::instance(main).connectDevice(1, 2), nullptr);
        lazyPutControllers(main);
        control().setWaitTimeoutMs(kWaitMs);
        ASSERT_TRUE(readPedal());

        // The window's device, as the hand-over builds it from the handle text.
        auto device = VXDevice::fromHandleText(window, mainDevice()->handleText());
        ASSERT_NE(device, nullptr);
        VXDeviceManager::instance(window).appendDevice(std::move(device));

        host = std::make_unique<QWidget>();
        host->resize(700, 700);
        navigator = new VXNavigator(host.get());
        VXRootNavigator::instance(window).setNavigator(navigator);
        page = new VXEQSettingBody(window, pedalEQ(), host.get());
        page->resize(690, 690);
        host->show();
        // Mouse and focus events in the tests need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));

        // The main window forwards the whole record after each EQ reply.
        main.bus().on<VXMessageNoticeEvent>(host.get(), [this](const VXMessageNoticeEvent& e) {
            // Switched off while readPedal() runs, so that reading does not also refresh the page.
            if (forwarding &&
                (e.address == 0x16000000 || e.address == 0x16000001 || e.address == 0x16000002)) {
                ++forwarded;
                page->refresh(pedalEQ());
            }
        });
    }

    void TearDown() override
    {
        // The host goes first: it owns the page and the navigator, which still use the contexts
        // and the device.
        host.reset();
        // Each pass must remove the current device, as the loop ends only when none is left.
        while (VXDevice* d = VXDeviceManager::instance(main).getCurrentDevice())
            VXDeviceManager::instance(main).disConnectDevice(d);
        standIn::reset();
    }

    // The pedal's own EQ, from its state, once it has handled what was sent.
    VXGlobalEQModel pedal()
    {
        settle();
        // Looked up by name at run time, among the libraries already loaded into the process.
        auto* state =
            reinterpret_cast<decltype(&vxTestPedalState)>(dlsym(RTLD_DEFAULT, "vxTestPedalState"));
        VXGlobalEQModel m;
        if (!state) {
            // ASSERT needs a function returning void, so the failure is recorded and an untouched
            // model is returned.
            ADD_FAILURE() << "the stand-in does not export vxTestPedalState";
            return m;
        }
        // The first call, with no buffer, only returns the length. One byte is added for the
        // terminator, and the second call fills the buffer.
        std::string text(size_t(state(nullptr, 0)) + 1, '\0');
        state(text.data(), int32_t(text.size()));
        const auto root = nlohmann::json::parse(text.c_str());
        // The array follows the model's value indexes and leaves out the master switch, which is
        // read on its own below.
        const auto eq = root.at("eq").get<std::vector<float>>();
        for (int i = 0; i < int(eq.size()); ++i)
            m.setEQValue(i, eq[size_t(i)], false);
        m.globalEQSwitch = root.at("eqSwitch").get<int>();
        return m;
    }

    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(main); }
    VXDevice* mainDevice() { return VXDeviceManager::instance(main).getCurrentDevice(); }
    const VXGlobalEQModel& pedalEQ() { return VXGlobalEQModel::sharedInstance(main); }

    // Asks the pedal for its EQ (values, then the switch) into the main
    // window's record, after everything sent so far.
    bool readPedal()
    {
        // The earlier setting is put back at the end, whatever it was.
        const bool was = forwarding;
        forwarding = false;
        settle();
        std::optional<bool> done;
        control().requestGlobalEQ([&](const VXCommandResult& r) { done = r.ok; });
        // An empty result means no answer within the limit, and false means the request failed.
        // Both give false here.
        const bool ok = spinUntil([&] { return done.has_value(); }, kWaitMs) && *done;
        // The switch is asked for once the values are in.
        settle();
        // Restored only after the second settle(), so that the switch's reply is not forwarded
        // either.
        forwarding = was;
        return ok;
    }

    // Until the pedal has answered all that was sent and both windows have
    // handled the answers, including what the answers made them send.
    void settle()
    {
        const quintptr handle = mainDevice()->deviceHandle();
        for (int round = 0; round < 100; ++round) {
            // Counted before waiting, so that a message sent while the answers are handled shows
            // up as a difference. If the count is 5 here and 6 at the end, another round starts
            // from 6 and finishes if it stays there.
            const int sent = standIn::messagesReceived(handle);
            standIn::waitIdle(handle);
            // Once for the posted answers, once for what handling them fired.
            for (int pass = 0; pass < 2; ++pass)
                if (!deliverBus(main.bus()) || !deliverBus(window.bus())) {
                    ADD_FAILURE() << "the bus did not deliver";
                    return;
                }
            if (standIn::messagesReceived(handle) == sent)
                return;
        }
        // A hundred rounds without a quiet one means that the windows keep answering each other.
        ADD_FAILURE() << "the windows keep sending";
    }

    // A press, moves and a release on `widget` at screen positions.
    static void mouse(QWidget* widget, QEvent::Type type, QPoint global)
    {
        const QPointF local = widget->mapFromGlobal(QPointF(global));
        // Qt reports the buttons still down after the event: none on release, the left one during
        // a move, though a move itself has no button of its own.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, local, QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                          Qt::NoModifier);
        // Delivered directly, so the widget has handled the event when this returns.
        QApplication::sendEvent(widget, &event);
    }
    // Moves in eight steps, as a hand would, and multiplies before dividing so that the last step
    // lands exactly on `to`. For a move of (-700, 400) the second step is at (-175, 100). With
    // release false the control stays held for the caller.
    static void drag(QWidget* widget, QPoint from, QPoint to, bool release = true)
    {
        mouse(widget, QEvent::MouseButtonPress, from);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i)
            mouse(widget, QEvent::MouseMove, from + (to - from) * i / steps);
        if (release)
            mouse(widget, QEvent::MouseButtonRelease, to);
    }
    static QPoint centreOf(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

    // Selecting everything first makes the typed text replace the old value, and Return commits
    // it.
    void type(EQSliderWidget* slider, const QString& text)
    {
        VXValueField* field = slider->field();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // One router: the windows share the link's set of live connections.
    WindowRouter router;
    // Declared after the router they point to and before the host, so that destruction runs host,
    // contexts, router.
    WindowContext main{0, &router};
    WindowContext window{1, &router};
    std::unique_ptr<QWidget> host;
    // Owned by the host through Qt's parent link, so not deleted here.
    VXNavigator* navigator = nullptr;
    VXEQSettingBody* page = nullptr;
    bool forwarding = true;
    // Counts the refreshes passed to the page, so that a test can prove there were some.
    int forwarded = 0;
};

TEST_F(EQWindow, EveryControlReachesThePedal)
{
    using Row = VXEQSettingBody::Row;
    struct Case {
        const char* what;
        int section;
        Row row;
        QString typed;
        double expected; // in the page's record and on the pedal
        // A member pointer lets one case read the same field from the page's record and from the
        // pedal's.
        double VXGlobalEQModel::*field;
    };
    // 35 is limited to the top gain of 20. The low cut appears twice, and its last value, 19, is
    // kept on purpose: it lies below the 20 Hz start and is shown as "Off".
    const Case cases[] = {
        {"low cut frequency", 0, Row::freqRow, "120", 120, &VXGlobalEQModel::globalEQLowCutFreq},
        {"band 1 frequency", 1, Row::freqRow, "250", 250, &VXGlobalEQModel::globalEQBand1Freq},
        {"band 2 Q", 2, Row::qRow, "3.4", 3.4, &VXGlobalEQModel::globalEQBand2Q},
        {"band 3 gain", 3, Row::gainRow, "-7", -7, &VXGlobalEQModel::globalEQBand3Gain},
        {"band 4 gain beyond range", 4, Row::gainRow, "35", 20,
         &VXGlobalEQModel::globalEQBand4Gain},
        {"high cut frequency", 5, Row::freqRow, "8000", 8000,
         &VXGlobalEQModel::globalEQHighCutFreq},
        {"low cut Off", 0, Row::freqRow, "19", 19, &VXGlobalEQModel::globalEQLowCutFreq},
    };
    for (const Case& c : cases) {
        type(page->slider(c.section, c.row), c.typed);
        EXPECT_DOUBLE_EQ(page->eqModel().*c.field, c.expected) << c.what;
        // Compared as floats, since a value such as 3.4 comes back from the pedal rounded.
        EXPECT_FLOAT_EQ(float(pedal().*c.field), float(c.expected)) << c.what;
    }
    EXPECT_EQ(page->slider(0, Row::freqRow)->field()->text(), "Off");

    // The volume by a real drag, the master switch by a tap.
    EQSliderWidget* volume = page->volumeSlider();
    VXSliderCore* track = volume->slider();
    // Ends at three quarters of the track, which is why the volume is only checked to be above 50
    // and not against an exact figure.
    drag(track, track->mapToGlobal(QPoint(2, track->height() / 2)),
         track->mapToGlobal(QPoint(track->width() * 3 / 4, track->height() / 2)));
    const bool wasOn = page->eqModel().globalEQSwitch == 1;
    QTest::mouseClick(page->masterSwitch()->tapArea(), Qt::LeftButton);
    EXPECT_EQ(page->eqModel().globalEQSwitch, wasOn ? 0 : 1);
    EXPECT_GT(page->eqModel().globalEQVolume, 50);
    const VXGlobalEQModel onPedal = pedal();
    EXPECT_EQ(onPedal.globalEQSwitch, page->eqModel().globalEQSwitch);
    EXPECT_EQ(onPedal.globalEQVolume, page->eqModel().globalEQVolume);
    // The whole record is compared, so an edit that also changed another section would fail here.
    EXPECT_EQ(values(onPedal), asFloats(values(page->eqModel()))) << "nothing else moved";
}

TEST_F(EQWindow, AHandleDragSendsOnlyOnReleaseFrequencyThenGain)
{
    DragMoveBox* band1 = page->graph()->handle(1);
    ASSERT_TRUE(band1->isVisible());
    const double before = pedalEQ().globalEQBand1Freq;
    const int sentBefore = standIn::messagesReceived(mainDevice()->deviceHandle());

    // To the far left and the bottom of the band area, held.
    const QPoint from = centreOf(band1);
    // Both ends lie outside the graph, so the values must stop at its limits: 20 Hz at the left,
    // and a gain of 20 - 207.2 / 208 * 40, about -19.85, at the lowest place.
    drag(band1, from, from + QPoint(-700, 400), false);
    settle();
    EXPECT_DOUBLE_EQ(page->eqModel().globalEQBand1Freq, 20.0);
    EXPECT_NEAR(page->eqModel().globalEQBand1Gain, 20 - 207.2 / 208 * 40, 1e-9);
    EXPECT_EQ(standIn::messagesReceived(mainDevice()->deviceHandle()), sentBefore)
        << "nothing is sent while dragging";
    EXPECT_DOUBLE_EQ(page->slider(1, VXEQSettingBody::freqRow)->value(), 20.0)
        << "the slider follows";

    // Released where the last move ended, so the two new messages carry the values already shown:
    // frequency and gain.
    mouse(band1, QEvent::MouseButtonRelease, from + QPoint(-700, 400));
    settle();
    EXPECT_EQ(standIn::messagesReceived(mainDevice()->deviceHandle()), sentBefore + 2);
    EXPECT_NE(pedal().globalEQBand1Freq, before);
    EXPECT_FLOAT_EQ(float(pedal().globalEQBand1Freq), 20.0f);
    EXPECT_FLOAT_EQ(float(pedal().globalEQBand1Gain), float(20 - 207.2 / 208 * 40));

    // A cut handle moves only sideways and sends one value: to the right end.
    DragMoveBox* highCut = page->graph()->handle(5);
    const QPoint at = centreOf(highCut);
    const int sent = standIn::messagesReceived(mainDevice()->deviceHandle());
    drag(highCut, at, at + QPoint(-200, -150));
    settle();
    // The drag went 150 pixels up as well, and the cut handle must ignore that part.
    EXPECT_EQ(page->graph()->handleOffset(5).y(), 0.0);
    EXPECT_EQ(standIn::messagesReceived(mainDevice()->deviceHandle()), sent + 1);
    EXPECT_FLOAT_EQ(float(pedal().globalEQHighCutFreq), float(page->eqModel().globalEQHighCutFreq));
    EXPECT_LT(pedal().globalEQHighCutFreq, 20000);
}

TEST_F(EQWindow, EchoesDoNotMoveAHeldControlAndTheLatestIsShownOnRelease)
{
    // Each answer takes a while: the echoes of a drag arrive behind it.
    auto* latency =
        reinterpret_cast<decltype(&vxTestSetLatency)>(dlsym(RTLD_DEFAULT, "vxTestSetLatency"));
    auto* pedalSets = reinterpret_cast<decltype(&vxTestPedalSetEqValue)>(
        dlsym(RTLD_DEFAULT, "vxTestPedalSetEqValue"));
    // Both are called below, so a missing export has to stop the test here.
    ASSERT_TRUE(latency && pedalSets);
    latency(15);
    EQSliderWidget* gain = page->slider(2, VXEQSettingBody::gainRow);
    VXSliderCore* track = gain->slider();
    const int y = track->height() / 2;
    const QPoint left = track->mapToGlobal(QPoint(1, y));
    const QPoint right = track->mapToGlobal(QPoint(track->width() - 2, y));
    // What the held slider shows after each forwarded record.
    QList<double> shown;
    // Records the slider only while it is held, since after the release it may rightly change.
    main.bus().on<VXMessageNoticeEvent>(host.get(), [&](const VXMessageNoticeEvent& e) {
        if (e.address == 0x16000002 && page->isHeld())
            shown << gain->value();
    });
    mouse(track, QEvent::MouseButtonPress, left);
    for (int i = 1; i <= 10; ++i)
        mouse(track, QEvent::MouseMove, left + (right - left) * i / 10);
    const double dragged = gain->value();
    // Two pixels short of the right edge is already the end of the range.
    EXPECT_EQ(dragged, 20.0);

    // Meanwhile the pedal changes another section; every record is forwarded.
    ASSERT_EQ(pedalSets(reinterpret_cast<VXLinkHandle>(mainDevice()->deviceHandle()), 16, 3000),
              1); // band 3 frequency
    // Once the main record has the new frequency, the page has had its chance to show it, so the
    // checks on the held page mean something.
    ASSERT_TRUE(spinUntil([&] { return pedalEQ().globalEQBand3Freq == 3000; }));
    ASSERT_GT(forwarded, 1);
    EXPECT_TRUE(page->isHeld());
    // Without any recorded values the loop below would pass and prove nothing.
    ASSERT_GT(shown.size(), 2);
    for (double v : shown)
        EXPECT_EQ(v, dragged) << "a lagging echo moved the held slider";
    EXPECT_EQ(page->eqModel().globalEQBand2Gain, dragged);
    // The page holds back the whole record while one control is held, other sections included.
    EXPECT_NE(page->slider(3, VXEQSettingBody::freqRow)->value(), 3000.0) << "kept back";

    mouse(track, QEvent::MouseButtonRelease, right);
    ASSERT_TRUE(spinUntil([&] { return !page->isHeld(); }));
    // The delay is taken off before settling, so the remaining echoes come in quickly.
    latency(0);
    settle();
    EXPECT_EQ(page->slider(3, VXEQSettingBody::freqRow)->value(), 3000.0) << "shown on release";
    EXPECT_EQ(gain->value(), dragged);
    // The pedal ends on the last value dragged, not on one from the middle of the drag.
    EXPECT_EQ(pedal().globalEQBand2Gain, dragged);
    EXPECT_EQ(values(pedal()), asFloats(values(page->eqModel())));
}

TEST_F(EQWindow, ASectionThatIsOffIgnoresDragsAndHasNoHandle)
{
    VXGlobalEQModel off = pedalEQ();
    off.globalEQBand3Switch = 0;
    off.globalEQBand3Gain = 5;
    page->refresh(off);
    EXPECT_FALSE(page->graph()->handle(3)->isVisible());
    EXPECT_TRUE(page->graph()->handle(2)->isVisible());
    EQSliderWidget* gain = page->slider(3, VXEQSettingBody::gainRow);
    EXPECT_FALSE(gain->operation());
    // Its track is grey, not in the section's colour: it looks off.
    const auto drawsSectionColour = [&] {
        const QImage image = gain->slider()->grab().toImage();
        const QRgb colour = VXEQSettingBody::sectionColour(3) & 0xFFFFFF;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == colour)
                    return true;
        return false;
    };
    EXPECT_FALSE(drawsSectionColour());
    const int sent = standIn::messagesReceived(mainDevice()->deviceHandle());
    VXSliderCore* track = gain->slider();
    drag(track, track->mapToGlobal(QPoint(2, track->height() / 2)),
         track->mapToGlobal(QPoint(track->width() - 2, track->height() / 2)));
    settle();
    EXPECT_EQ(gain->value(), 5.0);
    EXPECT_EQ(page->eqModel().globalEQBand3Gain, 5.0);
    EXPECT_EQ(standIn::messagesReceived(mainDevice()->deviceHandle()), sent);

    // Switched on again by the pedal's next record.
    off.globalEQBand3Switch = 1;
    page->refresh(off);
    EXPECT_TRUE(page->graph()->handle(3)->isVisible());
    EXPECT_TRUE(gain->operation());
    EXPECT_TRUE(drawsSectionColour());
}

// The strip spans three decades over 605.2 px: f = 20 * 10^(3x / 605.2). Half way, at 302.6, that
// gives 20 * 10^1.5, about 632 Hz. The gain falls from 20 by 40 over 208 px, so y = 104 gives 0.
TEST_F(EQWindow, HandlePixelsToValuesAndBack)
{
    struct Case {
        const char* what;
        int section;
        QPointF offset;
        double freq;
        std::optional<double> gain;
    };
    // At 605.6 the formula gives slightly more than 20000 and at 700 far more, and both must stop
    // at 20000.
    const Case cases[] = {
        {"band at the top left", 1, {0, 0}, 20, 20},
        {"band at the lowest place",
         2,
         {300, 207.2},
         20 * std::pow(10, 900 / 605.2),
         20 - 207.2 / 208 * 40},
        {"band in the middle", 3, {302.6, 104}, 20 * std::pow(10, 1.5), 0},
        {"band at the right end", 4, {605.6, 10}, 20000, 20 - 10 / 208.0 * 40},
        {"low cut", 0, {100, 0}, 20 * std::pow(10, 300 / 605.2), std::nullopt},
        {"high cut past the end", 5, {700, 0}, 20000, std::nullopt},
    };
    for (const Case& c : cases) {
        page->setGlobalEQValue(c.section, c.offset, false);
        const double freqs[] = {
            page->eqModel().globalEQLowCutFreq, page->eqModel().globalEQBand1Freq,
            page->eqModel().globalEQBand2Freq,  page->eqModel().globalEQBand3Freq,
            page->eqModel().globalEQBand4Freq,  page->eqModel().globalEQHighCutFreq};
        // The cuts have no gain. Their zeros only keep the positions in step with the section
        // numbers.
        const double gains[] = {0,
                                page->eqModel().globalEQBand1Gain,
                                page->eqModel().globalEQBand2Gain,
                                page->eqModel().globalEQBand3Gain,
                                page->eqModel().globalEQBand4Gain,
                                0};
        EXPECT_NEAR(freqs[c.section], c.freq, 1e-9) << c.what;
        if (c.gain) {
            EXPECT_NEAR(gains[c.section], *c.gain, 1e-9) << c.what;
        }
        // The handle's place for the stored values is the offset again (inside the range).
        if (c.freq > 20 && c.freq < 20000) {
            // Values at the limits are left out, since many offsets lead to them: 700 and 605.6
            // both give 20000, which has only one place.
            const QPointF back = EQGraphView::handlePlace(c.section, page->eqModel());
            EXPECT_NEAR(back.x(), c.offset.x(), 1e-9) << c.what;
            if (c.gain) {
                EXPECT_NEAR(back.y(), c.offset.y(), 1e-9) << c.what;
            }
        }
    }
    // A low cut at "Off" (19 Hz) sits 4.5 px left of the strip's start.
    VXGlobalEQModel m;
    m.globalEQLowCutFreq = 19;
    EXPECT_NEAR(EQGraphView::handlePlace(0, m).x(), std::log10(19 / 20.0) / 3 * 605.2, 1e-9);
    // The formula checked against a plain number: log10(0.95) is about -0.0223, and a third of
    // that times 605.2 is about -4.49.
    EXPECT_NEAR(EQGraphView::handlePlace(0, m).x(), -4.5, 0.05);
}

TEST(EQWindowWithoutDevice, EditsAreStoredAndNothingIsSent)
{
    WindowContext window;
    QWidget host;
    // On the stack after its parent, so it is destroyed first and the host does not try to delete
    // it.
    VXEQSettingBody page(window, VXGlobalEQModel(), &host);
    ConsoleCapture console;
    page.setGlobalEQValue(1, {100, 50}, true);
    QTest::mouseClick(page.masterSwitch()->tapArea(), Qt::LeftButton);
    EXPECT_EQ(page.eqModel().globalEQSwitch, 1);
    // 50 px down from the top: 20 - 50 / 208 * 40, about 10.4.
    EXPECT_NEAR(page.eqModel().globalEQBand1Gain, 20 - 50 / 208.0 * 40, 1e-9);
    // Three lines: the band's frequency, its gain, and the master switch.
    EXPECT_EQ(console.lines().filter(QStringLiteral("not sent: no device connected")).size(), 3)
        << console.lines().join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace velantro::test
