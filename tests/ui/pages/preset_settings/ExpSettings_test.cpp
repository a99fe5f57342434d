// The expression tabs: what each assignment shows and what each choice sends.
#include "PresetSettingsFixture.h"

#include "ui/pages/preset_settings/AssignmentTargetColumn.h"
#include "ui/pages/preset_settings/ExpContent.h"
#include "ui/vx_components_package/VXSlider.h"

#include <QLabel>

namespace velantro::test {
namespace {

class ExpTab : public PresetWindowFixture {
protected:
    void SetUp() override
    {
        preset = twoDrivesPreset();
        QList<int> targets(9, -1);
        QList<int> params(9, -1);
        QList<double> lows(9, 0.0);
        QList<double> highs(9, 100.0);
        targets[3] = 0; // Exp - 1B, 1: the amp, a parameter it does not have
        params[3] = 99;
        targets[4] = 2; // Exp - 1B, 2: the first drive, range outside the knob's
        params[4] = 0;
        lows[4] = -1.0e6;
        highs[4] = 1.0e6;
        targets[5] = 2; // Exp - 1B, 3: the first drive, parameter 1
        params[5] = 1;
        targets[6] = 7; // Exp - 2, 1: a slot not in the chain
        params[6] = 0;
        preset.exp.expTargetAlgorObjectList = targets;
        preset.exp.expTargetAlgorEffectNum = params;
        preset.exp.expTargetAlgorMin = lows;
        preset.exp.expTargetAlgorMax = QList<double>(highs.begin(), highs.end() - 2); // short
        open(preset);
    }
    ExpContent* tab(int pedal) { return qobject_cast<ExpContent*>(body()->tab(1 + pedal)); }
    VXKnobModelPtr knob(int slotId, int param)
    {
        return catalogue().getKnobWithIndex(preset.slot.effectSlotModule->at(slotId),
                                            preset.slot.effectSlotAlgro->at(slotId), param);
    }

    VXModelPreset preset;
};

TEST_F(ExpTab, EachChoiceSendsItsAssignmentsEntry)
{
    const VXKnobModelPtr secondDrive0 = knob(5, 0);
    const VXKnobModelPtr firstDrive1 = knob(2, 1);
    const VXKnobModelPtr amp0 = knob(0, 0);
    ASSERT_TRUE(secondDrive0 && firstDrive1 && amp0) << "the catalogue's drives have parameters";
    using namespace wire::preset;
    struct Case {
        const char* what;
        int pedal;
        int n;
        bool target; // the module drop-down, else the parameter one
        int row;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"second of two drives", 1, 2, true, 3,
         payload({kExpTarget, 1, 2, 5, 0, float(secondDrive0->min), float(secondDrive0->max)})},
        {"None as module", 1, 2, true, 0, payload({kExpTarget, 1, 2, -1, -1, 0.f, 100.f})},
        {"a parameter", 1, 2, false, 1,
         payload({kExpTarget, 1, 2, 2, 1, float(firstDrive1->min), float(firstDrive1->max)})},
        {"Exp - 2 first", 2, 0, true, 1,
         payload({kExpTarget, 2, 0, 0, 0, float(amp0->min), float(amp0->max)})},
        {"Exp - 1A, a slot with no effect", 0, 0, false, 0,
         payload({kExpTarget, 0, 0, -1, 0, 0.f, 100.f})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body()->selectTab(1 + c.pedal);
        AssignmentTargetColumn* column = tab(c.pedal)->column(c.n);
        device->clear();
        choose(c.target ? column->targetBox() : column->paramBox(), c.row);
        ASSERT_EQ(device->sent().size(), 1);
        EXPECT_EQ(lastSet().toHex(), c.bytes.toHex());
    }

    // The range sliders send their own sub-types.
    body()->selectTab(2);
    VXSlider* min = tab(1)->minSlider(1);
    VXSlider* max = tab(1)->maxSlider(1);
    ASSERT_TRUE(min && max);
    const VXKnobModelPtr firstDrive0 = knob(2, 0);
    device->clear();
    min->scroll(-120); // a notch away from the user: up
    max->scroll(120);
    ASSERT_EQ(device->sent().size(), 2);
    EXPECT_EQ(device->sent()[0].bytes.toHex(),
              payload({kExpMin, 1, 1, float(firstDrive0->min + 1)}).toHex());
    EXPECT_EQ(device->sent()[1].bytes.toHex(),
              payload({kExpMax, 1, 1, float(firstDrive0->max - 1)}).toHex());
}

TEST_F(ExpTab, StoredValuesOutsideTheirListsShowNoneOrTheKnobsEnds)
{
    // A parameter beyond the effect's list: "None", and no range rows.
    AssignmentTargetColumn* amp = tab(1)->column(0);
    EXPECT_EQ(amp->targetBox()->shownText(), *categoryName(catalogue(), 4));
    EXPECT_EQ(amp->paramBox()->shownText(), QStringLiteral("None"));
    EXPECT_EQ(tab(1)->minSlider(0), nullptr);

    // A range beyond the knob's shows the knob's ends; nothing is sent.
    const VXKnobModelPtr firstDrive0 = knob(2, 0);
    ASSERT_NE(tab(1)->minSlider(1), nullptr);
    EXPECT_EQ(tab(1)->minSlider(1)->value(), firstDrive0->min);
    EXPECT_EQ(tab(1)->maxSlider(1)->value(), firstDrive0->max);
    EXPECT_TRUE(device->sent().isEmpty());

    // A target not in the chain: module "None", effect "None", no range rows.
    AssignmentTargetColumn* outside = tab(2)->column(0);
    EXPECT_EQ(outside->targetBox()->shownText(), QStringLiteral("None"));
    EXPECT_EQ(outside->effectLabel()->text(), QStringLiteral("None"));
    EXPECT_EQ(tab(2)->minSlider(0), nullptr);
    // The first assignment of Exp - 1A has no target.
    EXPECT_EQ(tab(0)->column(0)->targetBox()->shownText(), QStringLiteral("None"));
    EXPECT_EQ(tab(0)->minSlider(0), nullptr);
}

TEST_F(ExpTab, ARefreshClosesAnOpenList)
{
    body()->selectTab(2);
    DropdownSearchCore* box = tab(1)->column(2)->targetBox();
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_TRUE(box->isOpen());
    body()->refresh(twoDrivesPreset());
    ASSERT_TRUE(spinUntil([&] { return !box->isOpen(); }));
    EXPECT_TRUE(device->sent().isEmpty());
}

} // namespace
} // namespace velantro::test
