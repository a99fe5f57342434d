// The CTRL tab: which slots it shows and what each tick sends.
#include "PresetSettingsFixture.h"

#include "ui/pages/preset_settings/CtrlSettingsContent.h"

#include <QLabel>

namespace velantro::test {
namespace {

// Opens the preset window on a given preset and works on its first tab. The cast gives null when
// no CTRL tab is there, which the first test asserts before using it.
class CtrlTab : public PresetWindowFixture {
protected:
    CtrlSettingsContent* tab() { return qobject_cast<CtrlSettingsContent*>(body()->tab(0)); }
};

// Clicks boxes under different CTRLs and compares the bytes sent. The message must carry the slot
// id and not the row: entry 1 is slot 2 and entry 2 is slot 5, although both show the same name.
TEST_F(CtrlTab, EveryTickSendsItsOwnSlotAndTheSelectedCtrl)
{
    VXModelPreset preset = twoDrivesPreset();
    // Five CTRLs with twelve slots each, stored one CTRL after the other, so the index is slot +
    // CTRL * 12. Slot 5 of CTRL 4 is at 53, slot 0 of CTRL 1 at 12.
    QList<int> targets(60, 0);
    targets[5 + 4 * 12] = 1; // Preset CTRL switches the second drive
    targets[0 + 1 * 12] = 1; // CTRL 2 switches the amp
    preset.ctrl.ctrlTargetSlot = targets;
    open(preset);
    ASSERT_NE(tab(), nullptr);

    // Chain order; the empty position and the unknown module give no entry.
    const QList<ChainSlot> entries = tab()->slotEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].slotId, 0);
    EXPECT_EQ(entries[1].slotId, 2);
    EXPECT_EQ(entries[2].slotId, 5);
    EXPECT_EQ(entries[1].name, entries[2].name) << "two slots of one category";

    struct Case {
        int ctrl;
        int entry;
        bool tickedBefore;
        QByteArray bytes;
    };
    using namespace wire::preset;
    // The payload names the CTRL, the slot id and the wanted new state, so a box that was ticked
    // sends 0. For CTRL 4 and entry 2 the target at 53 is set, which gives 4, 5, 0.
    const Case cases[] = {
        {0, 0, false, payload({kCtrl, 0, 0, 1})}, {1, 0, true, payload({kCtrl, 1, 0, 0})},
        {2, 1, false, payload({kCtrl, 2, 2, 1})}, {2, 2, false, payload({kCtrl, 2, 5, 1})},
        {4, 1, false, payload({kCtrl, 4, 2, 1})}, {4, 2, true, payload({kCtrl, 4, 5, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "CTRL " << c.ctrl << " entry " << c.entry);
        QTest::mouseClick(tab()->ctrlButton(c.ctrl), Qt::LeftButton);
        ASSERT_EQ(tab()->selectedCtrl(), c.ctrl);
        AssignmentCheckBox* box = tab()->checkBox(c.entry);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->ticked(), c.tickedBefore);
        // Cleared after the CTRL was selected, so the single message counted below comes from the
        // tick alone.
        device->clear();
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(device->sent().size(), 1);
        EXPECT_EQ(lastSet().toHex(), c.bytes.toHex());
        // As no echo arrives here, the cases do not affect each other and each starts from the
        // preset as opened.
        EXPECT_EQ(box->ticked(), c.tickedBefore) << "unchanged until the pedal's echo";
    }
}

TEST_F(CtrlTab, TheCtrlSwitchesAndTheTicksAnswerThePointer)
{
    open(twoDrivesPreset());
    ASSERT_NE(tab(), nullptr);
    // The colour near the left edge of a control, where no text or tick lies.
    const auto shade = [](QWidget* w) {
        return w->grab().toImage().pixel(QPoint(4, w->height() / 2)) & 0xFFFFFF;
    };
    QWidget* const controls[] = {tab()->ctrlButton(2), tab()->checkBox(0)};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        QTest::mouseMove(body()->window(), QPoint(1, 1));
        ASSERT_TRUE(spinUntil([&] { return !control->underMouse(); }));
        const QRgb plain = shade(control);
        const QPoint centre = control->rect().center();
        QTest::mouseMove(control, centre);
        ASSERT_TRUE(spinUntil([&] { return shade(control) != plain; })) << "no hover shade";
        const QRgb hovered = shade(control);
        QTest::mousePress(control, Qt::LeftButton, {}, centre);
        EXPECT_TRUE(spinUntil([&] { return shade(control) != hovered; })) << "no press shade";
        QTest::mouseRelease(control, Qt::LeftButton, {}, centre);
    }
}

// Preset lists may be shorter than the chain needs, and reading past their end must count as
// nothing set. Slot 9 has no module in a list of four and so gets no entry, which makes slot 1 the
// second one.
TEST_F(CtrlTab, ListsShorterThanTheChainShowUntickedAndNamedSlotsOnly)
{
    VXModelPreset preset;
    preset.slot.effectSlotSequence = QList<int>{3, 9, 1};
    preset.slot.effectSlotModule = QList<int>{0, 8, 0, 10}; // slot 9 is beyond it
    preset.ctrl.ctrlTargetSlot = QList<int>{0, 0, 0, 1};    // only CTRL 1 of slot 3
    open(preset);
    const QList<ChainSlot> entries = tab()->slotEntries();
    // Position 3 onwards reads slot 0 (module 0) when the sequence is short.
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0].slotId, 3);
    EXPECT_EQ(entries[1].slotId, 1);
    EXPECT_TRUE(tab()->checkBox(0)->ticked());
    EXPECT_FALSE(tab()->checkBox(1)->ticked());
    // Slot 3 of CTRL 4 would be at index 51 of a list of four.
    tab()->selectCtrl(4);
    EXPECT_FALSE(tab()->checkBox(0)->ticked()) << "beyond the list reads unticked";
}

// The tick and the picture are independent: the tick tells that the CTRL switches the slot, the
// picture whether the slot is on now. Index 5 is slot 5 of CTRL 0, shown as entry 2.
TEST_F(CtrlTab, AnOffSlotShowsItsOffPictureWhileTicked)
{
    VXModelPreset preset = twoDrivesPreset();
    QList<int> targets(60, 0);
    targets[5] = 1;
    preset.ctrl.ctrlTargetSlot = targets;
    open(preset);
    ASSERT_EQ(tab()->slotEntries().size(), 3);
    EXPECT_TRUE(tab()->checkBox(2)->ticked());
    EXPECT_TRUE(tab()->picture(2)->property("picture").toString().endsWith("_off.png"));
    EXPECT_TRUE(tab()->picture(1)->property("picture").toString().endsWith("_on.png"));
}

// Starts from a filled chain, so the refresh has entries to remove, and does so while another tab
// is selected. The boxes must have gone from the tab as well as from its list.
TEST_F(CtrlTab, AnEmptyChainShowsNoSlotsAndTheSelectedTabSurvivesRefreshes)
{
    VXModelPreset empty;
    empty.slot.effectSlotSequence = QList<int>(12, -1);
    open(twoDrivesPreset());
    body()->selectTab(3);
    body()->refresh(empty);
    EXPECT_EQ(body()->selectedTab(), 3);
    EXPECT_TRUE(tab()->slotEntries().isEmpty());
    EXPECT_TRUE(tab()->findChildren<AssignmentCheckBox*>().isEmpty());
}

// Category numbers run from 0 to 15, so 16 and -1 are the nearest values without a name. They must
// give none both from the fixed list and from the loaded catalogue.
TEST(CategoryNames, TheFixedListStandsInUntilTheCatalogueFits)
{
    WindowRouter router;
    WindowContext context(3, &router);
    VXModelManagerCenter catalogue(context);
    // Holds only before onInit has delivered, so the names checked next come from the fixed list.
    ASSERT_FALSE(catalogueFits(catalogue));
    EXPECT_EQ(categoryName(catalogue, 12), QStringLiteral("FX LOOP"));
    EXPECT_EQ(categoryName(catalogue, 15), QStringLiteral("VOL"));
    EXPECT_FALSE(categoryName(catalogue, 16));
    EXPECT_FALSE(categoryName(catalogue, -1));

    bool loaded = false;
    catalogue.onInit([&](const VXModelManagerCenter::LoadResult&) { loaded = true; });
    ASSERT_TRUE(spinUntil([&] { return loaded; }));
    ASSERT_TRUE(catalogueFits(catalogue)) << "the shipped catalogue has the pedal's categories";
    // Only its presence is checked, as the text now comes from the catalogue.
    EXPECT_TRUE(categoryName(catalogue, 12));
    EXPECT_FALSE(categoryName(catalogue, 16));
}

} // namespace
} // namespace velantro::test
