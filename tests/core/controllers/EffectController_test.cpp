#include "ChainFixture.h"

#include "core/EventBus/VXEvents.h"
#include "core/model/VXDeviceDimensions.h"

#include <QSignalSpy>

#include <functional>

namespace velantro::test {
namespace {

class EffectControllerTest : public ChainFixture {};

TEST_F(EffectControllerTest, RenderShowsThePresetsChain)
{
    builder::PresetData p = chainPreset(4);
    // The index is the chain position and the value is the slot held there. Position 0 holds slot
    // 3, position 2 is empty and position 4 holds slot 7 with the unknown module, which leaves the
    // entries at positions 0, 1 and 3.
    p.slotSequence = {3, 0, -1, 2, 7, -1, -1, -1, -1, -1, -1, -1};
    p.slotModule[7] = 99; // no such module: skipped
    setPreset(p);
    ASSERT_EQ(chain().effectList.size(), 3);
    // An empty position is skipped; the entries keep their chain positions.
    const Effect drv{0, QStringLiteral("DRV"), QStringLiteral("Jade Screamer"), false, 1024};
    // The entry is off because chainPreset turns odd slots off, and its algorithm is 256 * (3 + 1)
    // = 1024. Its first field is the chain position, not the slot.
    EXPECT_EQ(chain().effectList[0], drv);
    EXPECT_EQ(chain().effectList[1].categoryName, QStringLiteral("DYN"));
    EXPECT_TRUE(chain().effectList[1].isOn);
    EXPECT_EQ(chain().effectList[2].position, 3);
    EXPECT_EQ(chain().effectList[2].categoryName, QStringLiteral("WAH"));
}

TEST_F(EffectControllerTest, SelectionFollowsTheSlotAcrossRenders)
{
    setChain(6);
    chain().setCurrentIndex(2); // slot 2, WAH
    EXPECT_EQ(chain().currentSlotId(), 2);
    // Selecting an entry also loads the editor: slot 2 holds module 2 with algorithm 256 * (2 + 1)
    // = 768, the first model of its category.
    EXPECT_EQ(editor().moduleId, 2);
    EXPECT_EQ(editor().algorithmNumber, 768);
    EXPECT_EQ(editor().selectedModelIndex, 0);

    struct Case {
        const char* name;
        std::vector<int> sequence;
        int selected;  // expected chain position after the render
        bool hasEntry; // getCurrentEffect
    };
    const Case cases[] = {
        {"slot moved to the front", {2, 0, 1, 3, 4, 5, -1, -1, -1, -1, -1, -1}, 0, true},
        {"slot moved to the end", {0, 1, 3, 4, 5, 2, -1, -1, -1, -1, -1, -1}, 5, true},
        {"slot gone: first position", {0, 1, 3, 4, 5, -1, -1, -1, -1, -1, -1, -1}, 0, true},
        {"empty chain", std::vector<int>(12, -1), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves the selection, so the chain and the selected slot are set up anew every
        // time.
        setChain(6);
        chain().setCurrentIndex(2);
        builder::PresetData p = chainPreset(6);
        p.slotSequence = c.sequence;
        pushChain(p);
        // The index follows the slot and not the position: when slot 2 goes from position 2 to the
        // end, the index becomes 5. An empty chain also reports index 0, so the check on the
        // current entry is what tells it from a chain with its first entry selected.
        EXPECT_EQ(chain().currentIndex(), c.selected);
        EXPECT_EQ(chain().getCurrentEffect().has_value(), c.hasEntry);
    }
}

TEST_F(EffectControllerTest, AJustAddedSlotGetsItsDefaultsOnce)
{
    setChain(3);
    // Read before the push, so that the later comparison can show whether another slot was
    // touched.
    const double otherSlot = control().currentPreset->paramValue(1, 0);
    pushChain(chainPreset(4), 3);
    const VXAlgorithmModelPtr drv = catalogue().getAlgorithm(3, 1024);
    ASSERT_TRUE(drv);
    const VXKnobModelPtr knob = drv->knobList.front();
    EXPECT_EQ(control().currentPreset->paramValue(3, int(knob->ID)), knob->value);
    // The render clears the added slot once its defaults are in place. If the id stayed at 3, the
    // next render would write the defaults over the user's values again.
    EXPECT_EQ(control().currentPreset->slot.effectAddedSlotId, -1);
    EXPECT_EQ(control().currentPreset->paramValue(1, 0), otherSlot); // other slots keep theirs

    // A second render leaves the slot's values alone.
    control().currentPreset->scene.paramValues->replace(3 * 16 + int(knob->ID), 12.0);
    // Parameters lie in one flat list with 16 places per slot, so slot 3 starts at 48. The 12.0
    // put there would be lost if this render applied the defaults again.
    chain().renderEffect();
    EXPECT_EQ(control().currentPreset->paramValue(3, int(knob->ID)), 12.0);
}

TEST_F(EffectControllerTest, StructuralEditsSendAndChangeTheListAtOnce)
{
    struct Case {
        const char* name;
        int length;
        // The controller and fixture come in as arguments, so an edit runs on the chain built for
        // its own row.
        std::function<bool(EffectController&, ChainFixture&)> edit;
        bool result;
        // An old position of -1 means an insertion, a new position of -1 a deletion, and two equal
        // positions a replacement. Appending module 15 to 11 entries sends -1, 11, 15 and 256 * 16
        // = 4096.
        QList<QByteArray> sent;
        QStringList after; // categories of the entries after the edit
        QStringList toasts;
    };
    const Case cases[] = {
        {"append to 11",
         11,
         [](EffectController& c, ChainFixture& f) { return c.addEffect(f.fresh(15)); },
         true,
         {chainBytes(-1, 11, 15, 4096)},
         {"DYN", "FREQ", "WAH", "DRV", "AMP", "CAB", "IR", "EQ", "MOD", "DLY", "RVB", "VOL"},
         {"success:Added Success"}},
        {"append to a full chain",
         12,
         [](EffectController& c, ChainFixture& f) { return c.addEffect(f.fresh(15)); },
         false,
         {},
         {"DYN", "FREQ", "WAH", "DRV", "AMP", "CAB", "IR", "EQ", "MOD", "DLY", "RVB", "CLONE"},
         {"warning:The effects chain supports up to 12 modules"}},
        {"insert at 1",
         3,
         [](EffectController& c, ChainFixture& f) { return c.insertEffect(f.fresh(12), 1); },
         true,
         {chainBytes(-1, 1, 12, 3328)},
         {"DYN", "FX LOOP", "FREQ", "WAH"},
         {"success:Added Success"}},
        {"insert into a full chain",
         12,
         [](EffectController& c, ChainFixture& f) { return c.insertEffect(f.fresh(0), 0); },
         false,
         {},
         {"DYN", "FREQ", "WAH", "DRV", "AMP", "CAB", "IR", "EQ", "MOD", "DLY", "RVB", "CLONE"},
         {"warning:The effects chain supports up to 12 modules"}},
        {"replace at 2 (also on a full chain)",
         12,
         [](EffectController& c, ChainFixture& f) { return c.coverEffect(f.fresh(8), 2); },
         true,
         {chainBytes(2, 2, 8, 2304)},
         {"DYN", "FREQ", "MOD", "DRV", "AMP", "CAB", "IR", "EQ", "MOD", "DLY", "RVB", "CLONE"},
         {}},
        {"delete at 1",
         3,
         [](EffectController& c, ChainFixture&) { return c.removeEffect(c.effectList[1]); },
         true,
         {chainBytes(1, -1, 0, 0)},
         {"DYN", "WAH"},
         {"delete:Selected module has been deleted"}},
        {"move 2 to 5: the list waits for the pedal",
         6,
         [](EffectController& c, ChainFixture&) {
             // The row returns true by itself to fit the shared signature; its real checks are the
             // bytes sent and the unchanged list.
             c.moveTo(2, 5);
             return true;
         },
         true,
         {chainBytes(2, 5, -1, -1)},
         {"DYN", "FREQ", "WAH", "DRV", "AMP", "CAB"},
         {}},
        {"move onto itself",
         6,
         [](EffectController& c, ChainFixture&) {
             // Equal positions would mean a replacement on the wire, so a move onto itself must
             // send nothing.
             c.moveTo(3, 3);
             return true;
         },
         true,
         {},
         {"DYN", "FREQ", "WAH", "DRV", "AMP", "CAB"},
         {}},
        {"a category the catalogue lacks",
         3,
         [](EffectController& c, ChainFixture&) {
             Effect e;
             e.categoryName = QStringLiteral("TALKBOX");
             // The next call runs only if the one before returned false, so a false result shows
             // that all three edits were refused.
             return c.addEffect(e) || c.insertEffect(e, 0) || c.coverEffect(e, 0);
         },
         false,
         {},
         {"DYN", "FREQ", "WAH"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the chain also clears the recorded messages and toasts, so the checks below see
        // this edit alone.
        setChain(c.length);
        EXPECT_EQ(c.edit(chain(), *this), c.result);
        EXPECT_EQ(chainEdits(), c.sent);
        EXPECT_EQ(categories(), c.after);
        EXPECT_EQ(toasts, c.toasts);
        // Entries behind an insertion or deletion must be renumbered, because position is what
        // later edits send.
        for (int i = 0; i < chain().effectList.size(); ++i)
            EXPECT_EQ(chain().effectList[i].position, i);
    }
}

TEST_F(EffectControllerTest, LocalEditsKeepTheSelectedEntrySelected)
{
    setChain(6);
    chain().setCurrentIndex(3); // slot 3, DRV
    chain().insertEffect(fresh(0), 1);
    // Inserting at 1 moves everything from there on by one, so the selection goes from 3 to 4 and
    // stays on DRV.
    EXPECT_EQ(chain().currentIndex(), 4);
    EXPECT_EQ(chain().getCurrentEffect()->categoryName, QStringLiteral("DRV"));

    // A knob turned before the pedal reports the chain reaches slot 3, though
    // the model's sequence still holds slot 4 at position 4.
    device->clear();
    ASSERT_TRUE(control().algKnobChangeValue(2, 0.5));
    // The four bytes after the sub-type hold the slot id. Slot 3 is expected here although the
    // selected position is now 4.
    EXPECT_EQ(device->last().bytes.mid(4, 4), int32Bytes(3));

    chain().removeEffect(chain().effectList[0]);
    EXPECT_EQ(chain().currentIndex(), 3);
    EXPECT_EQ(chain().getCurrentEffect()->categoryName, QStringLiteral("DRV"));
    // Deleting after the selection leaves it where it is.
    chain().removeEffect(chain().effectList[5]);
    // One insertion and one deletion had left six entries, so index 5 was the last one, beyond the
    // selection at 3.
    EXPECT_EQ(chain().currentIndex(), 3);
}

TEST_F(EffectControllerTest, CopyAndPaste)
{
    setChain(6);
    // Nothing copied: nothing sent, false at once.
    std::optional<bool> result;
    // The optional starts empty, so a result equal to false proves that the callback ran within
    // the call; a missing callback would leave it without a value.
    chain().pasteCoverEffect(1, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    EXPECT_TRUE(device->sent().isEmpty());

    // The copy holds the slot's values in the model's knob order.
    const VXAlgorithmModelPtr wah = catalogue().getAlgorithm(2, 768);
    ASSERT_TRUE(wah);
    chain().copyEffect(chain().effectList[2]);
    EXPECT_EQ(toasts, QStringList{"success:Copy Success"});
    ASSERT_TRUE(chain().copiedParams().has_value());
    // The copy has one value per knob of the model, which need not fill the 16 places of a slot.
    ASSERT_EQ(chain().copiedParams()->size(), wah->knobList.size());
    for (int k = 0; k < wah->knobList.size(); ++k)
        EXPECT_EQ(chain().copiedParams()->at(k),
                  control().currentPreset->paramValue(2, int(wah->knobList[k]->ID)));

    result.reset();
    chain().pasteCoverEffect(4, [&](bool ok) { result = ok; });
    ASSERT_EQ(chainEdits().size(), 1);
    // Pasting over position 4 is a replacement, so both positions are 4. The module and algorithm
    // come from the copied slot 2, and the copied values follow.
    QByteArray expected = chainBytes(4, 4, 2, 768);
    for (double v : *chain().copiedParams()) {
        // The message carries 32-bit reals, so each double is narrowed first. The bytes are taken
        // in the machine's own order, which agrees with the little-endian integers on a
        // little-endian host.
        const float f = float(v);
        expected.append(reinterpret_cast<const char*>(&f), 4);
    }
    EXPECT_EQ(chainEdits().front(), expected);
    // chainEdits cuts off the sub-type, so it is checked separately here.
    EXPECT_EQ(device->last().bytes.left(4), int32Bytes(0x01040003));
    EXPECT_FALSE(result.has_value()); // waits for the pedal

    // The pedal applies it: the paste completes and says so.
    QByteArray echo = int32Bytes(0x01040003) + chainBytes(4, 4, 2, 768);
    // The echo carries 16 four-byte values, one for each parameter place of a slot, even though
    // the paste sent one per knob.
    for (int k = 0; k < 16; ++k)
        echo += QByteArray(4, '\0');
    device->reply(0x10000001, echo);
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result, true);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:Paste Success")));

    // The copy stays; a paste insert sends old -1.
    device->clear();
    chain().pasteInsertEffect(0);
    ASSERT_EQ(chainEdits().size(), 1);
    // Seven bytes cover the two positions, the module and the four-byte algorithm; the values
    // behind them were compared in full for the first paste.
    EXPECT_EQ(chainEdits().front().left(7), chainBytes(-1, 0, 2, 768));
}

TEST_F(EffectControllerTest, PasteInsertOnAFullChainWarnsEvenWithNothingCopied)
{
    setChain(12);
    std::optional<bool> result;
    chain().pasteInsertEffect(12, [&](bool ok) { result = ok; });
    EXPECT_EQ(result, false);
    // Both reasons to refuse apply here, and the user must still be told about the full chain.
    EXPECT_EQ(toasts, QStringList{"warning:The effects chain supports up to 12 modules"});
    EXPECT_TRUE(device->sent().isEmpty());
}

TEST_F(EffectControllerTest, TheChainBoundComesFromTheSlotCount)
{
    setChain(6);
    // With the count lowered to 6, the six-entry chain is already full. A bound fixed at 12 would
    // let the next entry in.
    VXDeviceDimensions::instance(context).presetSlotCount = 6;
    EXPECT_FALSE(chain().addEffect(fresh(0)));
    EXPECT_TRUE(device->sent().isEmpty());
    VXDeviceDimensions::instance(context).presetSlotCount = 12;
}

TEST_F(EffectControllerTest, SwitchFlipsTheEntryAndSendsItsSlot)
{
    builder::PresetData p = chainPreset(4);
    // Position 1 holds slot 3 here, so sending the position by mistake would show up in the bytes.
    p.slotSequence = {2, 3, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
    setPreset(p);
    // The spy is created after the preset has been rendered, so the signals of that render are not
    // counted.
    QSignalSpy changed(&chain(), &EffectController::changed);
    chain().switchEffect(chain().effectList[1]); // slot 3, off
    EXPECT_TRUE(chain().effectList[1].isOn);
    ASSERT_EQ(device->sentTo(0x10000001).size(), 1);
    // The message is the sub-type, the slot id 3 and the new state 1, each as four bytes.
    EXPECT_EQ(device->last().bytes, int32Bytes(0x01050002) + int32Bytes(3) + int32Bytes(1));
    EXPECT_EQ(changed.count(), 0); // the view follows the pedal's echo
}

TEST_F(EffectControllerTest, OverloadReports)
{
    struct Case {
        int state;
        bool allOff;
        QStringList toasts;
    };
    // State 1 switches everything off and warns, state 2 warns but leaves the switches alone, and
    // state 0 does neither.
    for (const Case& c : {Case{1, true, {"warning:System Overload"}},
                          Case{2, false, {"warning:System Overload"}}, Case{0, false, {}}}) {
        SCOPED_TRACE(c.state);
        setChain(6);
        untilNotice(0x700,
                    [&] { device->reply(0x11000001, int32Bytes(0x700) + int32Bytes(c.state)); });
        int on = 0;
        for (const Effect& e : chain().effectList)
            on += e.isOn ? 1 : 0;
        // Even slots start on, so a chain of six has three entries on: slots 0, 2 and 4.
        EXPECT_EQ(on, c.allOff ? 0 : 3);
        const QList<int>& states = *control().currentPreset->slot.effectSlotState;
        // An overload marks all 12 slots with -1, including those that were off and those outside
        // the chain.
        EXPECT_EQ(states.count(-1), c.allOff ? 12 : 0);
        EXPECT_EQ(toasts, c.toasts);
    }
}

TEST_F(EffectControllerTest, NoticesThatRenderAndThoseIgnored)
{
    setChain(6);
    QSignalSpy changed(&chain(), &EffectController::changed);
    // 0x800 is fired last and is the one waited for, which gives the others their turn before the
    // signals are counted.
    untilNotice(0x800, [&] {
        for (qint64 ignored : {0x01040001, 0x01040002, 0x01050001, 0x800})
            context.bus().fire(VXMessageNoticeEvent{ignored});
    });
    EXPECT_EQ(changed.count(), 0);

    // A whole preset selects its first position.
    chain().setCurrentIndex(4);
    // This changes the model alone; the controller takes over the new chain when the notice below
    // reaches it.
    ASSERT_TRUE(control().takeCurrentPreset(3, qbytes(builder::buildPreset(chainPreset(5)))));
    untilNotice(0x10000000, [&] { context.bus().fire(VXMessageNoticeEvent{0x10000000}); });
    EXPECT_EQ(chain().effectList.size(), 5);
    // The new chain still holds slot 4 at position 4, so index 0 shows a real reset and not a
    // selection that followed its slot.
    EXPECT_EQ(chain().currentIndex(), 0);
}

TEST_F(EffectControllerTest, DragStateIsAnnounced)
{
    QSignalSpy drag(&chain(), &EffectController::dragChanged);
    chain().setDrag(true);
    EXPECT_TRUE(chain().isDragging());
    chain().setDrag(false);
    EXPECT_FALSE(chain().isDragging());
    // A wrong count ends the test here, before drag[0] could reach into an empty list.
    ASSERT_EQ(drag.count(), 2);
    EXPECT_EQ(drag[0][0].toBool(), true);
}

TEST_F(EffectControllerTest, EditorRedrawsOnKnobAndUserNameNoticesOnly)
{
    QSignalSpy changed(&editor(), &VXAlgorithmController::changed);
    // The rule is checked as a plain function over many addresses; the single notice fired
    // afterwards shows that the editor really listens to the bus.
    const std::pair<qint64, bool> notices[] = {
        {0x01050001, true},  {0x01050008, true},  {0x01050009, true},  {0x14000000, true},
        {0x14000002, true},  {0x18000000, true},  {0x18000002, true},  {0x01050002, false},
        {0x01040000, false}, {0x10000000, false}, {0x14000003, false},
    };
    for (const auto& [notice, redraws] : notices)
        EXPECT_EQ(VXAlgorithmController::redrawsOn(notice), redraws) << std::hex << notice;
    untilNotice(0x01050001, [&] { context.bus().fire(VXMessageNoticeEvent{0x01050001}); });
    EXPECT_EQ(changed.count(), 1);

    changed.clear();
    // An index of -1 is stored without a signal, while choosing a real model announces the change.
    editor().selectItem(-1);
    EXPECT_EQ(editor().selectedModelIndex, -1);
    EXPECT_EQ(changed.count(), 0);
    editor().selectItem(2);
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace velantro::test
