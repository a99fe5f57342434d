// The drum panel against the simulated pedal: each control changes the
// pedal's drum record (read back from the pedal), and the echo redraws it.
#include "TopBarFixture.h"

#include "common/DrumStyles.h"

#include "navigator/VXNavigator.h"
#include "pages/main_window/drum/VXDrumWidget.h"
#include "widgets/DropdownSearch.h"

#include <QListWidget>
#include <QMenu>

namespace velantro::test {
namespace {

// Drum record fields as the pedal's state lists them.
enum DrumField { kState, kGenre, kStyle, kBpm, kSync, kVolume };

TEST(DrumPanelNotices, RedrawsOnGlobalTempoModePresetTempoAndEveryDrumAddress)
{
    const struct {
        qint64 address;
        bool redraws;
    } cases[] = {
        {0x2500, true},     {0x2600, true},      {0x5200, true},  {0x01050004, true},
        {0x10000000, true}, {0x13000000, true},  {0x8100, true},  {0x8600, true},
        {0x8000, true},     {0x8F00, true},      {0x18F00, true}, {0x01050003, false},
        {0x5300, false},    {0x11000001, false}, {0x0700, false}, {0x9000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VXDrumWidget::redrawsOn(c.address), c.redraws) << std::hex << c.address;
}

class DrumPanel : public TopBarFixture {
protected:
    void SetUp() override
    {
        TopBarFixture::SetUp();
        drum = qobject_cast<VXDrumWidget*>(page->appBar()->drumPanel());
        ASSERT_NE(drum, nullptr);
        ASSERT_TRUE(spinUntil([&] { return drum->isVisible(); }));
        pedalSetsDrum(0, 0, 0, 120, 0, 50);
    }

    void setLatency(int ms) { pedalControl<decltype(vxTestSetLatency)>("vxTestSetLatency")(ms); }

    VXDrumWidget* drum = nullptr;
};

TEST_F(DrumPanel, SlidersChangeThePedalsDrumAndTheEchoRedraws)
{
    EXPECT_EQ(drum->volumeSlider()->value(), 50);
    EXPECT_EQ(drum->bpmSlider()->value(), 120);
    drum->volumeSlider()->scroll(-120);
    ASSERT_TRUE(spinUntil([&] { return global().globalDataDrum.drumVol == 51; }));
    EXPECT_EQ(pedalDrum()[kVolume], 51);
    EXPECT_EQ(drum->volumeSlider()->value(), 51);

    drum->bpmSlider()->scroll(120);
    ASSERT_TRUE(spinUntil([&] { return global().globalDataDrum.drumBPM == 119; }));
    EXPECT_EQ(pedalDrum()[kBpm], 119);
    EXPECT_EQ(drum->bpmSlider()->value(), 119);

    // A pedal-side change redraws, except a slider the user holds.
    pedalSetsGlobal(0x8600, 70, 0x8600);
    EXPECT_EQ(drum->volumeSlider()->value(), 70);
    press(*drum->volumeSlider());
    const double held = drum->volumeSlider()->value();
    pedalSetsGlobal(0x8600, held == 20 ? 21 : 20, 0x8600);
    EXPECT_EQ(drum->volumeSlider()->value(), held);
    release(*drum->volumeSlider());
}

TEST_F(DrumPanel, PlayWaitsForItsEchoBeforeShowingStop)
{
    EXPECT_FALSE(drum->showsStop());
    setLatency(150);
    QTest::mouseClick(drum->playButton(), Qt::LeftButton);
    spinFor(30);
    EXPECT_FALSE(drum->showsStop());
    ASSERT_TRUE(spinUntil([&] { return global().globalDataDrum.drumState == 1; }));
    EXPECT_TRUE(drum->showsStop());
    setLatency(0);
    EXPECT_EQ(pedalDrum()[kState], 1);

    QTest::mouseClick(drum->playButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !drum->showsStop(); }));
    EXPECT_EQ(pedalDrum()[kState], 0);
}

TEST_F(DrumPanel, StyleMenuSendsTheChosenStyle)
{
    QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drum->styleMenu()->isVisible(); }));
    const auto* world = drum->styleMenu()->findChild<QMenu*>(QStringLiteral("drumGenre_World"));
    ASSERT_NE(world, nullptr);
    EXPECT_LE(world->maximumHeight(), 300);
    QAction* choice = nullptr;
    for (QAction* a : world->actions())
        if (a->text() == QStringLiteral("World"))
            choice = a;
    ASSERT_NE(choice, nullptr);
    choice->trigger();
    EXPECT_FALSE(drum->styleMenu()->isVisible());
    ASSERT_TRUE(spinUntil([&] { return drum->styleText() == QStringLiteral("World"); }));
    const auto record = pedalDrum();
    EXPECT_EQ(record[kGenre], 6);
    EXPECT_EQ(record[kStyle], 20);

    drum->chooseStyle(QStringLiteral("1/4"));
    ASSERT_TRUE(spinUntil([&] { return drum->styleText() == QStringLiteral("1/4"); }));
    EXPECT_EQ(pedalDrum()[kGenre], 7);
    EXPECT_EQ(pedalDrum()[kStyle], 0);

    // A second tap closes an open menu.
    QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drum->styleMenu()->isVisible(); }));
    QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return !drum->styleMenu()->isVisible(); }));
}

// A style name shows as written: "&" is no shortcut mark in the menu, and a
// name cut on the button is whole in its tip.
TEST_F(DrumPanel, StyleNamesShowAsWritten)
{
    QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return drum->styleMenu()->isVisible(); }));
    for (const QMenu* genre : drum->styleMenu()->findChildren<QMenu*>())
        for (const QAction* a : genre->actions())
            EXPECT_TRUE(QKeySequence::mnemonic(a->text()).isEmpty()) << a->text().toStdString();
    const auto* electronic =
        drum->styleMenu()->findChild<QMenu*>(QStringLiteral("drumGenre_Electronic"));
    ASSERT_NE(electronic, nullptr);
    QAction* drumAndBass = electronic->actions().value(6);
    ASSERT_NE(drumAndBass, nullptr);
    drumAndBass->trigger();
    ASSERT_TRUE(spinUntil([&] { return drum->styleText() == QStringLiteral("Drum&Bass"); }));
    EXPECT_EQ(pedalDrum()[kStyle], 6);

    // Every style of every genre fits the button whole, without a tip.
    const QList<DrumGenre>& genres = drumGenres();
    for (int genre = 0; genre < genres.size(); ++genre)
        for (int style = 0; style < genres[genre].styles.size(); ++style) {
            pedalSetsDrum(0, genre, style, 120, 0, 50);
            ASSERT_EQ(drum->styleText(), genres[genre].styles[style]);
            EXPECT_TRUE(drum->styleButton()->toolTip().isEmpty())
                << drum->styleText().toStdString();
        }
}

TEST_F(DrumPanel, FootswitchModeReachesThePedal)
{
    pedalSetsGlobal(0x5200, 0, 0x5200);
    DropdownSearch<int>& mode = *drum->footswitchMode();
    EXPECT_EQ(mode.shownText(), QStringLiteral("Stomp Mode"));
    mode.openPopup();
    ASSERT_TRUE(chooseInPopup(mode, 1));
    ASSERT_TRUE(spinUntil([&] { return global().globalDataFS.group == 1; }));
    EXPECT_EQ(pedalFootswitchGroup(), 1);
    EXPECT_EQ(mode.shownText(), QStringLiteral("Preset Mode"));
}

TEST_F(DrumPanel, SyncShowsAtOnceAndWithTheGlobalTempoOnSetsTheGlobalBpm)
{
    pedalSetsGlobal(0x2500, 1, 0x2500);
    pedalSetsGlobal(0x2600, 132, 0x2600);
    EXPECT_EQ(drum->bpmSlider()->value(), 120); // sync off: the drum's own tempo
    QTest::mouseClick(drum->syncButton(), Qt::LeftButton);
    EXPECT_TRUE(drum->showsSyncOn());
    EXPECT_EQ(global().globalDataDrum.drumSync, 1);
    EXPECT_EQ(drum->bpmSlider()->value(), 132);
    ASSERT_TRUE(spinUntil([&] { return pedalDrum()[kSync] == 1; }));

    drum->bpmSlider()->scroll(-120);
    ASSERT_TRUE(spinUntil([&] { return global().globalDataFS.globalBpm == 133; }));
    EXPECT_EQ(pedalGlobalBpm(), 133);
    EXPECT_EQ(pedalDrum()[kBpm], 120);
    EXPECT_EQ(drum->bpmSlider()->value(), 133);

    // Global tempo off: the current preset's tempo, or the drum's without one.
    pedalSetsGlobal(0x2500, 0, 0x2500);
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), *control().currentPreset->scene.presetBPM);
    const auto preset = control().currentPreset;
    control().currentPreset.reset();
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), 120);
    control().currentPreset = preset;
    preset->scene.presetBPM.reset();
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), 120);
}

TEST_F(DrumPanel, OutOfRangeGenreStyleOrGroupShowsError)
{
    const struct {
        int genre;
        int style;
        const char* shown;
    } cases[] = {{9, 0, "Error"}, {0, 30, "Error"}, {-1, 0, "Error"}, {6, 20, "World"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.genre * 1000 + c.style);
        pedalSetsDrum(0, c.genre, c.style, 120, 0, 50);
        EXPECT_EQ(drum->styleText(), QString::fromLatin1(c.shown));
    }

    pedalSetsGlobal(0x5200, 5, 0x5200);
    DropdownSearch<int>& mode = *drum->footswitchMode();
    EXPECT_EQ(mode.shownText(), QStringLiteral("Error"));
    EXPECT_EQ(mode.getSelectedItem(), -1);
    EXPECT_FALSE(mode.settings().items.contains(-1));
    pedalSetsGlobal(0x5200, 1, 0x5200);
    EXPECT_EQ(mode.shownText(), QStringLiteral("Preset Mode"));
}

} // namespace
} // namespace velantro::test
