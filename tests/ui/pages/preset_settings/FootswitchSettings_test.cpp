// The footswitch tab: what each function choice sends, the stored functions'
// names and LED dots, and the reset with its prompt.
#include "PresetSettingsFixture.h"

#include "ui/pages/preset_settings/FootswitchContent.h"

#include <QPointer>
#include <QPushButton>

namespace velantro::test {
namespace {

// Opens the assignments window on its footswitch tab with a mix of known, unknown and absent
// codes, then checks both directions: from stored code to name and dot, and from menu choice to
// message. A box is addressed by row (0 click, 1 hold, 2 A/B click) and index. SetUp selects tab 5
// only after open(), which creates the window. Messages land in the fixture's recording device,
// which is cleared before each case acts.
class FootswitchTab : public PresetWindowFixture {
protected:
    void SetUp() override
    {
        VXModelPreset preset;
        preset.fs.stompFSClick = QList<int>{1, 8, 5, 11, 0, 0, 0};
        preset.fs.stompFSHold = QList<int>{19, 6, 0, 99, 0, 0, 0};
        preset.fs.stompFSABClick = QList<int>{20, 7}; // one short
        open(preset);
        body()->selectTab(5);
    }
    FootswitchContent* tab() { return qobject_cast<FootswitchContent*>(body()->tab(5)); }
};

TEST_F(FootswitchTab, EachChoiceSendsItsRowIndexAndCode)
{
    using namespace wire::preset;
    struct Case {
        int row;
        int index;
        const char* function;
        QByteArray bytes;
    };
    const Case cases[] = {
        {1, 2, "TUNER", payload({kFootswitchHold, 2, 7})},
        {2, 1, "Exp 1 A/B", payload({kFootswitchABClick, 1, 20})},
        {0, 0, "TapTempo", payload({kFootswitchClick, 0, 8})},
        {0, 3, "Drum Preset-", payload({kFootswitchClick, 3, 19})},
        {2, 2, "None", payload({kFootswitchABClick, 2, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        device->clear();
        // The row clicked is the name's position in the menu, while the message carries the
        // function's code, so TUNER must go out as 7 whatever its row.
        choose(tab()->box(c.row, c.index),
               int(FootswitchContent::kFunctionMenu.indexOf(QString::fromUtf8(c.function))));
        // An ASSERT inside choose() only leaves choose(), so this check is what stops the test
        // before lastSet() reads a message.
        ASSERT_EQ(device->sent().size(), 1);
        EXPECT_EQ(lastSet().toHex(), c.bytes.toHex());
    }
}

TEST_F(FootswitchTab, StoredFunctionsShowTheirNameAndDot)
{
    struct Case {
        int row;
        int index;
        const char* shown;
        QColor dot; // invalid: an unfilled dot
    };
    const Case cases[] = {
        {0, 0, "CTRL 1", QColor(0xFF1E65C5)},
        {0, 1, "TapTempo", QColor(0xFFFFC44C)},
        {0, 2, "LOOPER", QColor(0xFF79FF4C)},
        {0, 3, "Preset+", QColor()},
        {1, 0, "Drum Preset-", QColor(0xFFFF3E4D)},
        {1, 1, "DRUM ON/OFF", QColor(0xFFFF3E4D)},
        {1, 2, "None", QColor(0xFF2B2C2E)},
        {1, 3, "Unknown", QColor()}, // a code the table does not know
        {2, 0, "Exp 1 A/B", QColor(0xFF79FF4C)},
        {2, 1, "TUNER", QColor(0xFF79FF4C)},
        {2, 2, "Unknown", QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(tab()->box(c.row, c.index)->shownText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(tab()->dotColour(c.row, c.index), c.dot);
    }
    EXPECT_FALSE(FootswitchContent::kFunctionMenu.contains("Preset+"));
}

TEST_F(FootswitchTab, ResetAsksFirstAndCancelSendsNothing)
{
    for (const char* button : {"cancelButton", "confirmButton"}) {
        SCOPED_TRACE(button);
        device->clear();
        QTest::mouseClick(tab()->resetButton(), Qt::LeftButton);
        VXRoute* dialog = tab()->resetDialog();
        ASSERT_NE(dialog, nullptr);
        auto* press = dialog->findChild<QPushButton*>(button);
        ASSERT_NE(press, nullptr);
        QPointer<VXRoute> prompt(dialog);
        QTest::mouseClick(press, Qt::LeftButton);
        // Either button closes the prompt; the confirm has sent by then.
        ASSERT_TRUE(spinUntil([&] { return !prompt || !prompt->isOpen(); }));
        if (QByteArray(button) == "cancelButton") {
            EXPECT_TRUE(device->sent().isEmpty());
        } else {
            ASSERT_EQ(device->sent().size(), 1);
            EXPECT_EQ(lastSet().toHex(), payload({wire::preset::kFootswitchBlock}).toHex());
        }
    }
}

} // namespace
} // namespace velantro::test
