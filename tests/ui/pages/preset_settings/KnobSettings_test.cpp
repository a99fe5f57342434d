// The quick knobs' tab: what each knob shows and what each choice sends.
#include "PresetSettingsFixture.h"

#include "ui/pages/preset_settings/AssignmentTargetColumn.h"
#include "ui/pages/preset_settings/KnobContent.h"

#include <QLabel>

namespace velantro::test {
namespace {

// Drives the three quick knobs' columns over a preset whose chain has two drives, to show that a
// target is identified by its slot and not by its module. One test turns menu rows into expected
// messages, the other turns stored values into shown text. SetUp keeps the preset in a member so
// that a test can alter a copy and pass it to refresh(). The recording device stands in for the
// pedal in both.
class KnobTab : public PresetWindowFixture {
protected:
    void SetUp() override
    {
        preset = twoDrivesPreset();
        preset.qKnob.quickAccessKnobTargetObject = QList<int>{12, 5, 13};
        preset.qKnob.quickAccessKnobTargetAlgorParam = QList<int>{-1, 1}; // one short
        open(preset);
        body()->selectTab(4);
    }
    KnobContent* tab() { return qobject_cast<KnobContent*>(body()->tab(4)); }

    VXModelPreset preset;
};

TEST_F(KnobTab, EachChoiceSendsItsKnobAndValue)
{
    using namespace wire::preset;
    // Targets: None, the amp (0), the drives (2, 5), BPM, Preset Vol.
    struct Case {
        const char* what;
        int knob;
        bool target;
        int row;
        QByteArray bytes;
    };
    // Target rows are None, then slots 0, 2 and 5 in chain order, then BPM and Preset Vol. Row 3
    // is therefore slot 5 and row 4 is BPM, sent as 12. A parameter row is sent as its own number,
    // and "None" there goes out as 0, not -1.
    const Case cases[] = {
        {"the second of two drives", 0, true, 3, payload({kQuickKnobTarget, 0, 5})},
        {"the first drive", 0, true, 2, payload({kQuickKnobTarget, 0, 2})},
        {"BPM", 1, true, 4, payload({kQuickKnobTarget, 1, 12})},
        {"Preset Vol", 2, true, 5, payload({kQuickKnobTarget, 2, 13})},
        {"None", 2, true, 0, payload({kQuickKnobTarget, 2, -1})},
        {"a parameter", 1, false, 2, payload({kQuickKnobParam, 1, 2})},
        {"None as parameter", 0, false, 0, payload({kQuickKnobParam, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Knob 1 is sent BPM before its parameter case, which still needs at least three parameter
        // rows to choose from.
        AssignmentTargetColumn* column = tab()->column(c.knob);
        device->clear();
        choose(c.target ? column->targetBox() : column->paramBox(), c.row);
        ASSERT_EQ(device->sent().size(), 1) << "a target is sent without a parameter";
        EXPECT_EQ(lastSet().toHex(), c.bytes.toHex());
    }
}

TEST_F(KnobTab, StoredTargetsShowTheirEntries)
{
    const QString drive = *categoryName(catalogue(), 3);
    const VXAlgorithmModelPtr secondDrive = catalogue().getAlgorithm(3, 1025);
    ASSERT_NE(secondDrive, nullptr);
    // The stored parameter of knob 1 is 1, so the second entry of the list is read below.
    ASSERT_GT(secondDrive->knobList.size(), 1);
    struct Case {
        int knob;
        QString target;
        QString effect;
        QString param;
    };
    // Knob 2 has no stored parameter at all, as that list is one short, and must still show
    // "None".
    const Case cases[] = {
        {0, "BPM", "None", "None"},
        {1, drive, secondDrive->name, secondDrive->knobList[1]->name},
        {2, "Preset Vol", "None", "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        AssignmentTargetColumn* column = tab()->column(c.knob);
        EXPECT_EQ(column->heading()->text(), QStringLiteral("Knob%1").arg(c.knob + 1));
        EXPECT_EQ(column->targetBox()->shownText(), c.target);
        EXPECT_EQ(column->effectLabel()->text(), c.effect);
        EXPECT_EQ(column->paramBox()->shownText(), c.param);
    }

    // A slot not in the chain and a parameter beyond the list show None.
    VXModelPreset other = preset;
    // Slot 7 stands in the sequence, but its module is unknown, so it is not offered as a target.
    // 40 is neither a slot of the twelve nor BPM (12) or Preset Vol (13). Slot 2 is valid, so only
    // its parameter 50 falls back to "None".
    other.qKnob.quickAccessKnobTargetObject = QList<int>{7, 2, 40};
    other.qKnob.quickAccessKnobTargetAlgorParam = QList<int>{0, 50, 0};
    body()->refresh(other);
    EXPECT_EQ(tab()->column(0)->targetBox()->shownText(), QStringLiteral("None"));
    EXPECT_EQ(tab()->column(1)->targetBox()->shownText(), drive);
    EXPECT_EQ(tab()->column(1)->paramBox()->shownText(), QStringLiteral("None"));
    EXPECT_EQ(tab()->column(2)->targetBox()->shownText(), QStringLiteral("None"));
    // Showing values that are out of range must not write corrected ones back.
    EXPECT_TRUE(device->sent().isEmpty());
}

} // namespace
} // namespace velantro::test
