// A pedal that answers each message two seconds late: the editor keeps
// turning its event loop (the window repaints, timers run on time) while it
// waits, starts up, switches presets, exports and imports without a second
// try or a message other than the one that says the work is done.
#include "HostileFixture.h"

#include "support/gui/Gestures.h"

#include "core/Task/ImportUi.h"
#include "core/Task/VXTaskMangager.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/algorithm_model_edit/VXKnobWidget.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSlider.h"

#include <QElapsedTimer>
#include <QTimer>

namespace velantro::test {
namespace {

constexpr int kLatencyMs = 2000;
// The longest the event loop may go without turning while the editor waits.
constexpr qint64 kLongestStallMs = 250;

// Measures the longest gap between turns of the event loop while it lives.
class LoopWatch {
public:
    LoopWatch()
    {
        m_clock.start();
        m_last = 0;
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_tick.start(10);
    }
    qint64 longestStallMs() const { return m_longest; }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

using SlowStart = StartUpFixture;

TEST_F(SlowStart, TheLoadCompletesWithoutAMessageAndTheLoopKeepsTurning)
{
    setLatency(kLatencyMs);
    start(false);
    UserMessages messages(navigator());
    LoopWatch watch;
    // About ten answers in a row, each two seconds after its request.
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected, 60000));
    EXPECT_LT(watch.longestStallMs(), kLongestStallMs);
    EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    EXPECT_EQ(navigator().depth(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

class SlowPedal : public HostileFixture {
protected:
    void SetUp() override
    {
        HostileFixture::SetUp();
        // The product's own waits: an answer two seconds late is no reason to send again.
        ImportTimings::of(*context) = ImportTimings{};
        setLatency(kLatencyMs);
    }
    LoopWatch watch;
};

TEST_F(SlowPedal, WorkCompletesOnceWithItsOwnMessageOnly)
{
    struct Case {
        const char* what;
        std::function<void()> begin;
        std::function<bool()> done;
        QString message;
        QString address; // sent exactly once per item
        int items;
    };
    const Case cases[] = {
        {"preset switch",
         [&] { clickRow(7); },
         [&] {
             return control().currentPreset && control().presetIndex == 7 &&
                    control().currentPreset->info.presetName == control().presetList[7].name &&
                    list->clicksEnabled();
         },
         {},
         "10000000",
         1},
        {"export",
         [&] {
             chooser->answer(dir.path());
             actions()->exportRows({0, 1});
         },
         [&] {
             return actions()->exportJob() && actions()->exportJob()->state == batch_state::kDone &&
                    !messages->texts().isEmpty();
         },
         "Export Finished.", "10000002", 2},
        {"IR import", [&] { startImport(ImportKind::IR, {wav("Hall.wav", 3000)}); },
         [&] {
             return VXTaskMangager::instance(*context).taskList().empty() &&
                    !messages->texts().isEmpty();
         },
         ImportUi::kSuccess, "14000001", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        console.clear();
        c.begin();
        ASSERT_TRUE(spinUntil(c.done, 30000));
        ASSERT_TRUE(deliverBus(context->bus()));
        EXPECT_EQ(messages->texts().join(" | ").toStdString(), c.message.toStdString());
        EXPECT_EQ(sentAddresses().count(c.address), c.items) << "no second try";
        clearToast();
    }
    EXPECT_LT(watch.longestStallMs(), kLongestStallMs);
    EXPECT_EQ(pedalCurrentIndex(), 7);
}

// From a click on another preset until that preset is shown, an edit made in
// the preset bar, the chain or the model editor would reach the new preset
// while the old one is on screen: none is sent, and the editing area shows the
// busy pointer. Once the preset is shown, edits go through again.
TEST_F(SlowPedal, EditsWaitUntilTheChosenPresetIsShown)
{
    auto* page = shown<VXAppLayoutPage>("VXAppLayoutPage");
    ASSERT_NE(page, nullptr);
    auto* bar = page->findChild<VXPresetSettingWidget*>();
    auto* chain = page->findChild<VXEffectChainWidget*>();
    auto* editor = page->findChild<VXAlgorithmModelEdit*>();
    ASSERT_TRUE(bar && chain && editor);
    VXKnobWidget* knob = nullptr;
    for (VXKnobWidget* k : editor->knobWidgets())
        if (!knob && k->slider() && k->isVisible())
            knob = k;
    ASSERT_NE(knob, nullptr);
    ASSERT_FALSE(chain->items().isEmpty());
    const int to = control().presetIndex == 5 ? 6 : 5;
    const auto edits = [&] { return int(sentAddresses().count(QStringLiteral("10000001"))); };

    console.clear();
    clickRow(to);
    ASSERT_EQ(edits(), 1) << "the switch";
    EXPECT_FALSE(page->editingArea()->isEnabled());
    EXPECT_EQ(page->editingArea()->cursor().shape(), Qt::BusyCursor);
    dragSlider(*bar->volumeSlider()->slider(), 0.2);
    dragSlider(*knob->slider()->slider(), 0.9);
    QTest::mouseClick(chain->items().first()->switchButton(), Qt::LeftButton);
    spinFor(50);
    EXPECT_EQ(edits(), 1) << "no edit while the old preset is shown";

    ASSERT_TRUE(spinUntil(
        [&] {
            return control().presetIndex == to && control().currentPreset &&
                   control().currentPreset->info.presetName == control().presetList[to].name &&
                   page->editingArea()->isEnabled();
        },
        30000));
    EXPECT_EQ(edits(), 1);
    EXPECT_NE(page->editingArea()->cursor().shape(), Qt::BusyCursor);
    const int volume = *control().currentPreset->scene.presetVol;
    dragSlider(*bar->volumeSlider()->slider(), volume > 50 ? 0.2 : 0.8);
    EXPECT_GT(edits(), 1);
    ASSERT_TRUE(
        spinUntil([&] { return *control().currentPreset->scene.presetVol != volume; }, 30000));
}

} // namespace
} // namespace velantro::test
