// The preset bar against the simulated pedal: volume and tempo reach the
// pedal's current preset (or its global tempo), echoes redraw the bar, "Save
// As" stores the edited preset elsewhere and "Preset Settings" opens the
// preset's assignments window.
#include "TopBarFixture.h"

#include "support/gui/Gestures.h"

#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/VXSubWindowPage.h"
#include "ui/pages/main_window/VXPresetSettingWidget.h"
#include "ui/pages/main_window/drum/VXDrumWidget.h"
#include "ui/transfer/PresetSaveWindow.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"
#include "ui/widgets/DropdownSearch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velantro::test {
namespace {

// Adds the preset bar to the connected main window, with a count of the preset messages sent.
class PresetBar : public TopBarFixture {
protected:
    void SetUp() override
    {
        TopBarFixture::SetUp();
        bar = qobject_cast<VXPresetSettingWidget*>(page->presetBar());
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(spinUntil([&] { return bar->isVisible(); }));
    }

    // The count isn't reset here, so tests take it before and after a step and compare the two.
    int presetSets() const { return int(sentAddresses().count(QStringLiteral("10000001"))); }
    int globalSets() const { return int(sentAddresses().count(QStringLiteral("11000001"))); }

    VXPresetSettingWidget* bar = nullptr;
};

// The slider sends and the model waits: right after the wheel step the model still has the old
// volume, and it changes once the pedal's echo has come.
TEST_F(PresetBar, VolumeReachesThePedalAndOnlyItsEchoChangesTheModel)
{
    const int before = *control().currentPreset->scene.presetVol;
    // Puts the slider on the model's value, so that one step leads to a known result.
    bar->volumeSlider()->setValue(before);
    // One wheel step towards the user lowers, away raises.
    const double dy = before < 100 ? -120 : 120;
    // The step has to stay within the range: 50 goes up to 51, but 100 goes down to 99. A scroll
    // of -120 is the one that raises.
    const int wanted = before < 100 ? before + 1 : before - 1;
    notices.clear();
    bar->volumeSlider()->scroll(dy);
    EXPECT_EQ(*control().currentPreset->scene.presetVol, before);
    ASSERT_TRUE(spinUntil([&] { return notices.contains(0x01050003); }));
    EXPECT_EQ(*control().currentPreset->scene.presetVol, wanted);
    EXPECT_EQ(*pedalEdit()->scene.presetVol, wanted);
    EXPECT_EQ(bar->volumeSlider()->value(), wanted);
}

// One slider serves two tempos, and the global tempo switch decides which. Each half also checks
// that the tempo not in use stayed as it was on the pedal.
TEST_F(PresetBar, TempoGoesToThePresetOrToTheGlobalTempo)
{
    pedalSetsGlobal(0x2500, 0, 0x2500);
    EXPECT_FALSE(bar->showsGlobalTempo());
    const int presetTempo = *control().currentPreset->scene.presetBPM;
    EXPECT_EQ(bar->tempoSlider()->value(), presetTempo);
    const int globalBefore = pedalGlobalBpm();

    // As with the volume, the direction depends on the room left: 120 goes to 121, while 300 goes
    // to 299.
    bar->tempoSlider()->scroll(presetTempo < 300 ? -120 : 120);
    const int wanted = presetTempo < 300 ? presetTempo + 1 : presetTempo - 1;
    ASSERT_TRUE(spinUntil([&] { return control().currentPreset->scene.presetBPM == wanted; }));
    EXPECT_EQ(*pedalEdit()->scene.presetBPM, wanted);
    EXPECT_EQ(pedalGlobalBpm(), globalBefore);

    // With the global tempo on the slider shows and sets the global tempo.
    pedalSetsGlobal(0x2600, 133, 0x2600);
    pedalSetsGlobal(0x2500, 1, 0x2500);
    EXPECT_TRUE(bar->showsGlobalTempo());
    EXPECT_EQ(bar->tempoSlider()->value(), 133);
    // Taken just before the step: an unchanged count afterwards shows that the preset got no
    // message at all, not merely one with the same value.
    const int presetSetsBefore = presetSets();
    bar->tempoSlider()->scroll(-120);
    ASSERT_TRUE(spinUntil([&] { return global().globalDataFS.globalBpm == 134; }));
    EXPECT_EQ(pedalGlobalBpm(), 134);
    EXPECT_EQ(*pedalEdit()->scene.presetBPM, wanted);
    EXPECT_EQ(presetSets(), presetSetsBefore);
    EXPECT_EQ(bar->tempoSlider()->value(), 134);
}

// While the user holds the slider, an echo may update the model but not the slider under the hand.
TEST_F(PresetBar, PedalEchoesRedrawButNeverMoveAHeldSlider)
{
    ASSERT_EQ(pedalControl<decltype(vxTestPedalSetVolume)>("vxTestPedalSetVolume")(handle(), 37),
              1);
    ASSERT_TRUE(spinUntil([&] { return bar->volumeSlider()->value() == 37; }));

    press(*bar->volumeSlider());
    const double held = bar->volumeSlider()->value();
    // The new volume differs from the held value and from 37, so the wait below can tell that the
    // echo has reached the model.
    ASSERT_EQ(pedalControl<decltype(vxTestPedalSetVolume)>("vxTestPedalSetVolume")(
                  handle(), held == 12 ? 13 : 12),
              1);
    ASSERT_TRUE(spinUntil([&] { return control().currentPreset->scene.presetVol != 37; }));
    // Gives a redraw that followed the echo the chance to run before the slider is checked.
    spinFor(0);
    EXPECT_EQ(bar->volumeSlider()->value(), held);
    release(*bar->volumeSlider());
}

// A drag that ends between two whole numbers, held until the pedal's echo has
// come, then released: each integer slider of the main window shows what the
// pedal holds, and the number the pedal holds is the one shown at the release.
// A pedal-side change under the held pointer shows once the pointer is up.
TEST_F(PresetBar, AfterAReleaseEveryIntegerSliderShowsWhatThePedalHolds)
{
    auto* drum = qobject_cast<VXDrumWidget*>(page->appBar()->drumPanel());
    ASSERT_NE(drum, nullptr);
    pedalSetsDrum(0, 0, 0, 120, 0, 50);
    struct Case {
        const char* what;
        VXSlider* slider;
        qint64 echo;
        std::function<int()> pedal;
        std::function<void(int)> pedalSets; // a player's change on the pedal, when it has one
        std::function<int()> model;
    };
    const Case cases[] = {
        {"preset volume", bar->volumeSlider(), 0x01050003,
         [&] { return pedalEdit()->scene.presetVol.value_or(-1); },
         [&](int v) {
             pedalControl<decltype(vxTestPedalSetVolume)>("vxTestPedalSetVolume")(handle(), v);
         },
         [&] { return control().currentPreset->scene.presetVol.value_or(-1); }},
        {"preset tempo", bar->tempoSlider(), 0x01050004,
         [&] { return pedalEdit()->scene.presetBPM.value_or(-1); }, nullptr, nullptr},
        {"drum volume", drum->volumeSlider(), 0x8600, [&] { return pedalDrum()[5]; },
         [&](int v) { pedalSetsGlobal(0x8600, v, 0x8600); },
         [&] { return global().globalDataDrum.drumVol; }},
        {"drum BPM", drum->bpmSlider(), 0x8400, [&] { return pedalDrum()[3]; }, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VXSliderCore& track = *c.slider->slider();
        const double target = std::floor((track.min() + track.max()) / 2) + 0.6;
        const QPointF from(track.xFor(track.min() + 1), track.height() / 2.0);
        const QPointF to(track.xFor(target), track.height() / 2.0);
        notices.clear();
        mouse(&track, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(&track, QEvent::MouseMove, to, Qt::LeftButton);
        const QString shown = c.slider->field()->text();
        ASSERT_TRUE(spinUntil([&] { return notices.contains(c.echo); })) << "held till the echo";
        if (c.pedalSets) {
            c.pedalSets(17);
            ASSERT_TRUE(spinUntil([&] { return c.model() == 17; }));
            spinFor(0);
            EXPECT_EQ(c.slider->field()->text(), shown) << "nothing moves under the pointer";
        }
        mouse(&track, QEvent::MouseButtonRelease, to, Qt::NoButton);
        const int held = c.pedal();
        if (!c.pedalSets) {
            EXPECT_EQ(QString::number(held), shown) << "the pedal holds the number shown";
        }
        EXPECT_EQ(c.slider->field()->text(), QString::number(held));
        EXPECT_EQ(c.slider->value(), held);
    }
}

// Moving the slider to its minimum for display must not count as a user's change; otherwise a mere
// redraw would write tempo 40 into the pedal's preset.
TEST_F(PresetBar, APresetWithoutTempoShowsTheMinimumAndSendsNothing)
{
    pedalSetsGlobal(0x2500, 0, 0x2500);
    const int sentBefore = presetSets();
    // The tempo is removed in the editor's model alone, and the notice fired next makes the bar
    // redraw from it.
    control().currentPreset->scene.presetBPM.reset();
    context->bus().fire(VXMessageNoticeEvent{0x10000000});
    ASSERT_TRUE(spinUntil([&] { return bar->tempoSlider()->value() == 40; }));
    // Leaves time for a delayed message before the count is compared.
    spinFor(50);
    EXPECT_EQ(presetSets(), sentBefore);
}

// The bar and the drum panel listen to different sets: 0x01050003 redraws the bar and not the drum
// panel, 0x8100 the other way round.
TEST(PresetBarNotices, RedrawsOnItsNoticesOnly)
{
    const struct {
        qint64 address;
        bool redraws;
    } cases[] = {
        {0x2500, true},     {0x2600, true},      {0x8400, true},     {0x01050003, true},
        {0x01050004, true}, {0x10000000, true},  {0x13000000, true}, {0x01050001, false},
        {0x8100, false},    {0x11000001, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VXPresetSettingWidget::redrawsOn(c.address), c.redraws) << std::hex << c.address;
}

// Saves an edited but unsaved preset to another place. The new name shows in the list first, then
// the pedal switches there, and at last its stored copy is read back to prove that the edit went
// along.
TEST_F(PresetBar, SaveAsStoresTheEditedPresetElsewhereAndSwitchesToIt)
{
    const int from = control().presetIndex;
    // The destination must not be the current preset: 7, or 8 when 7 is already current.
    const int to = from == 7 ? 8 : 7;
    const QString style = control().currentPreset->info.style;
    // Waiting for the echo makes sure that the edit is in the current preset before the window
    // opens.
    ASSERT_TRUE(control().setPresetVol(23));
    ASSERT_TRUE(spinUntil([&] { return control().currentPreset->scene.presetVol == 23; }));

    QList<QString> refreshes;
    context->bus().on<QString>(app.get(), [&](const QString& s) { refreshes.append(s); });
    QTest::mouseClick(bar->saveAsButton(), Qt::LeftButton);
    PresetSaveWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = shown<PresetSaveWindow>("PresetSaveWindow")); }));
    EXPECT_EQ(window->nameField()->text(), control().currentPreset->info.presetName);
    // The window starts on the current place, so the other one has to be chosen by hand.
    EXPECT_EQ(window->selectedIndex(), from);
    window->place()->openPopup();
    ASSERT_TRUE(chooseInPopup(*window->place(), to));
    ASSERT_EQ(window->selectedIndex(), to);
    window->nameField()->setText(QStringLiteral("Saved Copy"));
    QTest::mouseClick(window->saveButton(), Qt::LeftButton);
    // The destination row is named at once, with the edited preset's style.
    EXPECT_EQ(control().presetList[to].name, QStringLiteral("Saved Copy"));
    EXPECT_EQ(control().presetList[to].style, style);
    ASSERT_TRUE(spinUntil([&] { return refreshes.contains(QStringLiteral("SavePresetRefresh")); }));

    ASSERT_TRUE(spinUntil([&] { return control().presetIndex == to; }));
    // The index can change before the contents do, so the name is awaited separately.
    ASSERT_TRUE(spinUntil(
        [&] { return control().currentPreset->info.presetName == QStringLiteral("Saved Copy"); }));
    EXPECT_EQ(pedalState().at("current").get<int>(), to);
    const auto stored = pedalStored(to);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->info.presetName, QStringLiteral("Saved Copy"));
    EXPECT_EQ(*stored->scene.presetVol, 23);
    EXPECT_EQ(control().presetList[to].name, QStringLiteral("Saved Copy"));
}

// The window has to open with a preset of the same contents as the current one.
TEST_F(PresetBar, PresetSettingsOpensTheAssignmentsWindowWithTheCurrentPreset)
{
    auto host = std::make_shared<VXSubWindowHost>(router);
    auto& manager = VXMultiWindowManager::instance(*context);
    // The manager needs its host before the click, because the click makes it open a window.
    manager.setWindowHost(host);
    QTest::mouseClick(bar->presetSettingsButton(), Qt::LeftButton);
    VXGlobalSettingWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        return (window = host->window(manager.openWindowId(WindowKey::patchSettings))) != nullptr;
    }));
    ASSERT_NE(window->data().preset, nullptr);
    // Compared as JSON, by content, so it doesn't matter whether the window got the same object or
    // a copy.
    EXPECT_EQ(window->data().preset->toJson(), control().currentPreset->toJson());
    manager.closeAllSubWindow();
    spinFor(0);
    // The loop turns of the tests don't run deferred deletions by themselves; this runs those
    // still waiting while the host exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace velantro::test
