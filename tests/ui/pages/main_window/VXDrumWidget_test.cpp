// The drum panel against the simulated pedal: each control changes the
// pedal's drum record (read back from the pedal), and the echo redraws it.
#include "TopBarFixture.h"

#include "core/common/DrumStyles.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/drum/VXDrumWidget.h"
#include "ui/widgets/DropdownSearch.h"

#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QWheelEvent>

namespace velantro::test {
namespace {

// Drum record fields as the pedal's state lists them.
enum DrumField { kState, kGenre, kStyle, kBpm, kSync, kVolume };

// The table pins both sides of the address check. 0x18F00 has to match as 0x8F00 does, while the
// neighbour 0x9000 must not, so a plain range from 0x8000 to 0x8F00 would fail here.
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

// Adds the drum panel to the connected main window and starts the tests from one known drum
// record.
class DrumPanel : public TopBarFixture {
protected:
    void SetUp() override
    {
        TopBarFixture::SetUp();
        drum = qobject_cast<VXDrumWidget*>(page->appBar()->drumPanel());
        ASSERT_NE(drum, nullptr);
        ASSERT_TRUE(spinUntil([&] { return drum->isVisible(); }));
        // Stopped, genre 0, style 0, tempo 120, sync off, volume 50. The tests below count on
        // these numbers, for example 50 becoming 51 after one wheel step.
        pedalSetsDrum(0, 0, 0, 120, 0, 50);
    }

    void setLatency(int ms) { pedalControl<decltype(vxTestSetLatency)>("vxTestSetLatency")(ms); }

    VXDrumWidget* drum = nullptr;
};

// Follows one wheel step through the whole loop: slider, pedal, echo into globalDataDrum, redraw.
// Waiting for the model value first means the echo has arrived before the pedal and the slider are
// compared.
TEST_F(DrumPanel, SlidersChangeThePedalsDrumAndTheEchoRedraws)
{
    EXPECT_EQ(drum->volumeSlider()->value(), 50);
    EXPECT_EQ(drum->bpmSlider()->value(), 120);
    // A scroll of -120 raises the value by one (50 to 51), and 120 lowers it by one (120 to 119
    // for the tempo below).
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
    // Read after the press, because pressing the middle of the track may itself move the value.
    const double held = drum->volumeSlider()->value();
    // The pedal's new value has to differ from the held one, or an unchanged slider would prove
    // nothing; 21 stands in when the slider already shows 20.
    pedalSetsGlobal(0x8600, held == 20 ? 21 : 20, 0x8600);
    EXPECT_EQ(drum->volumeSlider()->value(), held);
    release(*drum->volumeSlider());
}

// The button follows the pedal's answer and not the click, so it never shows a state that the
// pedal hasn't confirmed.
TEST_F(DrumPanel, PlayWaitsForItsEchoBeforeShowingStop)
{
    EXPECT_FALSE(drum->showsStop());
    // The reply has to be slow enough for the 30 ms look below to fall between the click and the
    // echo.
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

// The style menu over the whole screen: every style of every genre comes
// into view under the wheel and is the row the pointer lands on; the last of
// each genre clicked reaches the pedal. The keys reach the rows the same way.
class DrumStyleMenu : public DrumPanel {
protected:
    // Opens the menu with a tap and the genre's submenu with a click on its row.
    QMenu* openGenre(int genre)
    {
        if (!drum->styleMenu()->isVisible())
            QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return drum->styleMenu()->isVisible(); }));
        QMenu* menu = drum->styleMenu();
        QAction* row = menu->actions().value(genre);
        if (!row || !row->menu())
            return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(row).center());
        QMenu* submenu = row->menu();
        EXPECT_TRUE(spinUntil([&] { return submenu->isVisible(); }));
        return submenu;
    }

    // Wheels the submenu until `row` lies whole inside it, clear of the
    // scroll arrows it shows; false when it never does.
    static bool wheelIntoView(QMenu& submenu, QAction* row)
    {
        const QList<QAction*> rows = submenu.actions();
        const int arrow =
            submenu.style()->pixelMetric(QStyle::PM_MenuScrollerHeight, nullptr, &submenu);
        for (int turn = 0; turn < 60; ++turn) {
            QRect clear = submenu.rect();
            if (submenu.actionGeometry(rows.first()).top() < clear.top())
                clear.setTop(clear.top() + arrow + 4);
            if (submenu.actionGeometry(rows.last()).bottom() > clear.bottom())
                clear.setBottom(clear.bottom() - arrow - 4);
            const QRect at = submenu.actionGeometry(row);
            if (clear.contains(at))
                return true;
            const QPoint inside = submenu.rect().center();
            QWheelEvent wheel(inside, submenu.mapToGlobal(inside), QPoint(),
                              QPoint(0, at.top() < clear.top() ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&submenu, &wheel);
        }
        return false;
    }
};

// Each of the hundred styles clicked in its genre's submenu, wheeled into view
// first where the submenu is taller than the screen, reaches the pedal.
TEST_F(DrumStyleMenu, EveryStyleComesIntoViewAndAClickReachesThePedal)
{
    pedalSetsDrum(0, 7, 9, 120, 0, 50); // "9/8": the first click changes it
    const QList<DrumGenre>& genres = drumGenres();
    for (int g = 0; g < genres.size(); ++g) {
        for (int s = 0; s < genres[g].styles.size(); ++s) {
            const QString name = genres[g].styles[s];
            SCOPED_TRACE(name.toStdString());
            QMenu* submenu = openGenre(g);
            ASSERT_NE(submenu, nullptr);
            const QList<QAction*> rows = submenu->actions();
            ASSERT_EQ(rows.size(), genres[g].styles.size());
            // Shown as it stands: "&" is no shortcut mark.
            QString shown = rows[s]->text();
            shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
            EXPECT_EQ(shown, name);
            ASSERT_TRUE(wheelIntoView(*submenu, rows[s]));
            QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier,
                              submenu->actionGeometry(rows[s]).center());
            ASSERT_TRUE(spinUntil([&] { return !drum->styleMenu()->isVisible(); }));
            ASSERT_TRUE(spinUntil([&] { return drum->styleText() == name; }));
        }
        const auto record = pedalDrum();
        EXPECT_EQ(record[kGenre], g);
        EXPECT_EQ(record[kStyle], genres[g].styles.size() - 1);
    }
}

TEST_F(DrumStyleMenu, TheKeysReachTheRowsBelowTheFoldAndATapClosesTheMenu)
{
    // Rock's 29th row ("Nu-Metal 1") and World's 11th ("Waltz"), by keys alone.
    const struct {
        int genre;
        int style;
    } cases[] = {{0, 28}, {6, 10}};
    for (const auto& c : cases) {
        QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
        QMenu* menu = drum->styleMenu();
        ASSERT_TRUE(spinUntil([&] { return menu->isVisible(); }));
        for (int i = 0; i <= c.genre; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QMenu* submenu = menu->actions().value(c.genre)->menu();
        ASSERT_EQ(menu->activeAction()->menu(), submenu);
        QTest::keyClick(menu, Qt::Key_Right);
        ASSERT_TRUE(spinUntil([&] { return submenu->isVisible(); }));
        while (submenu->activeAction() != submenu->actions().value(c.style))
            QTest::keyClick(submenu, Qt::Key_Down);
        const QRect at = submenu->actionGeometry(submenu->activeAction());
        EXPECT_TRUE(submenu->rect().contains(at)) << "the chosen row is in view";
        QTest::keyClick(submenu, Qt::Key_Return);
        ASSERT_TRUE(
            spinUntil([&] { return drum->styleText() == drumGenres()[c.genre].styles[c.style]; }));
        const auto record = pedalDrum();
        EXPECT_EQ(record[kGenre], c.genre);
        EXPECT_EQ(record[kStyle], c.style);
    }

    // The menu opens with the current style (World's "Waltz") checked, and the
    // check is drawn on its row alone.
    QTest::mouseClick(drum->styleButton(), Qt::LeftButton);
    QMenu* menu = drum->styleMenu();
    ASSERT_TRUE(spinUntil([&] { return menu->isVisible(); }));
    for (int i = 0; i <= 6; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu* world = menu->actions().value(6)->menu();
    ASSERT_TRUE(spinUntil([&] { return world->isVisible(); }));
    for (const QMenu* genre : menu->findChildren<QMenu*>())
        for (QAction* a : genre->actions())
            EXPECT_EQ(a->isChecked(), a == world->actions().value(10)) << a->text().toStdString();
    const QImage drawn = world->grab().toImage();
    const auto amberIn = [&](QAction* row) {
        const QRect at = world->actionGeometry(row);
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x < at.left() + 24; ++x) {
                const QColor c = drawn.pixelColor(x, y);
                if (c.red() > 180 && c.green() > 130 && c.blue() < 120)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(amberIn(world->actions().value(10)));
    EXPECT_FALSE(amberIn(world->actions().value(9)));
    menu->close();
    ASSERT_TRUE(spinUntil([&] { return !menu->isVisible(); }));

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
    // Starting from group 0 makes the choice of row 1 a real change that the pedal has to receive.
    pedalSetsGlobal(0x5200, 0, 0x5200);
    DropdownSearch<int>& mode = *drum->footswitchMode();
    EXPECT_EQ(mode.shownText(), QStringLiteral("Stomp Mode"));
    mode.openPopup();
    ASSERT_TRUE(chooseInPopup(mode, 1));
    ASSERT_TRUE(spinUntil([&] { return global().globalDataFS.group == 1; }));
    EXPECT_EQ(pedalFootswitchGroup(), 1);
    EXPECT_EQ(mode.shownText(), QStringLiteral("Preset Mode"));
}

// Sync decides which tempo the slider stands for. Unlike play, it changes the model and the panel
// before the pedal answers, so the checks right after the click don't wait.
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

    // With sync and the global tempo both on, the step from 132 to 133 goes to the global block,
    // and the drum record keeps its own 120.
    drum->bpmSlider()->scroll(-120);
    ASSERT_TRUE(spinUntil([&] { return global().globalDataFS.globalBpm == 133; }));
    EXPECT_EQ(pedalGlobalBpm(), 133);
    EXPECT_EQ(pedalDrum()[kBpm], 120);
    EXPECT_EQ(drum->bpmSlider()->value(), 133);

    // Global tempo off: the current preset's tempo, or the drum's without one.
    pedalSetsGlobal(0x2500, 0, 0x2500);
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), *control().currentPreset->scene.presetBPM);
    // This second reference keeps the preset alive while the current one is cleared, so the same
    // object can be put back and then tried without a tempo.
    const auto preset = control().currentPreset;
    control().currentPreset.reset();
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), 120);
    control().currentPreset = preset;
    preset->scene.presetBPM.reset();
    EXPECT_EQ(drum->drumBpmSliderDisplayValue(), 120);
}

// Values from the pedal are not limited to those the panel can name. The last row is a valid pair,
// which shows that the text recovers after an error.
TEST_F(DrumPanel, OutOfRangeGenreStyleOrGroupShowsError)
{
    const struct {
        int genre;
        int style;
        const char* shown;
    } cases[] = {{9, 0, "Error"}, {0, 30, "Error"}, {-1, 0, "Error"}, {6, 20, "World"}};
    for (const auto& c : cases) {
        // Puts both numbers into one trace value: genre 6 with style 20 reads 6020.
        SCOPED_TRACE(c.genre * 1000 + c.style);
        pedalSetsDrum(0, c.genre, c.style, 120, 0, 50);
        EXPECT_EQ(drum->styleText(), QString::fromLatin1(c.shown));
    }

    pedalSetsGlobal(0x5200, 5, 0x5200);
    DropdownSearch<int>& mode = *drum->footswitchMode();
    EXPECT_EQ(mode.shownText(), QStringLiteral("Error"));
    EXPECT_EQ(mode.getSelectedItem(), -1);
    // -1 marks "nothing valid selected" and must not become an entry the user could choose.
    EXPECT_FALSE(mode.settings().items.contains(-1));
    pedalSetsGlobal(0x5200, 1, 0x5200);
    EXPECT_EQ(mode.shownText(), QStringLiteral("Preset Mode"));
}

} // namespace
} // namespace velantro::test
