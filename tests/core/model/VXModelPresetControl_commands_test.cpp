#include "PresetControlFixture.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/model/VXDeviceDimensions.h"

using namespace velantro;
using namespace velantro::test;

namespace {

// One row is used in two ways: with a device the call must return true and produce this message,
// without one the same call must return false.
struct Golden {
    const char* name;
    std::function<bool(VXModelPresetControl&)> call;
    quint32 address;
    // In the table 18 goes with commands that change something and 17 with those that ask for
    // data.
    int type;
    // Hex text with spaces between the fields. Numbers wider than a byte are little-endian, so
    // 1001 (0x3E9) reads E9030000 and -1 reads FFFFFFFF.
    const char* bytes;
};

// Every command with the first message it sends. The fixture selects chain
// position 2 (slot 5).
const std::vector<Golden>& goldenTable()
{
    using C = VXModelPresetControl;
    // Built on the first call and shared afterwards, which keeps the returned reference valid. The
    // lambdas capture nothing, so a row can be run against whichever control is passed in.
    static const std::vector<Golden> table{
        {"presetRename", [](C& c) { return c.presetRename(3, QStringLiteral("Clean")); },
         0x10000001, 18, "01000101 03000000 436C65616E 000000000000000000000000"},
        // Nine two-byte letters: eight fit with the terminating zero.
        {"presetRename cut", [](C& c) { return c.presetRename(0, QString(9, QChar(0xC4))); },
         0x10000001, 18, "01000101 00000000 C384C384C384C384C384C384C384C384 00"},
        {"editPresetStyle", [](C& c) { return c.editPresetStyle(3, QStringLiteral("Rock")); },
         0x10000001, 18, "04000101 03000000 526F636B 000000000000"},
        // Ten letters: nine fit with the terminating zero.
        {"editPresetStyle cut",
         [](C& c) { return c.editPresetStyle(3, QStringLiteral("Rockabilly")); }, 0x10000001, 18,
         "04000101 03000000 526F636B6162696C6C 00"},
        // A three-byte character that would end at byte 10 is left out whole.
        {"editPresetStyle cut at a character",
         [](C& c) { return c.editPresetStyle(3, QStringLiteral("Metal\u97F3\u697D")); }, 0x10000001,
         18, "04000101 03000000 4D6574616C E99FB3 0000"},
        {"setKnobModule", [](C& c) { return c.setKnobModule(1, 5); }, 0x10000001, 18,
         "01000201 01000000 05000000"},
        {"setKnobParam", [](C& c) { return c.setKnobParam(2, -1); }, 0x10000001, 18,
         "02000201 02000000 FFFFFFFF"},
        {"setFSSettings", [](C& c) { return c.setFSSettings(0x01030002, 4, 11); }, 0x10000001, 18,
         "02000301 04000000 0B000000"},
        {"resetFS", [](C& c) { return c.resetFS(); }, 0x10000001, 18, "04000301"},
        {"changeEffectChain add", [](C& c) { return c.changeEffectChain(-1, 3, 4, 1001); },
         0x10000001, 18, "01000401 FF 03 04 E9030000"},
        {"changeEffectChain remove", [](C& c) { return c.changeEffectChain(2, -1, 0, 0); },
         0x10000001, 18, "01000401 02 FF 00 00000000"},
        {"changeAlgro", [](C& c) { return c.changeAlgro(5, 4, 1001); }, 0x10000001, 18,
         "02000401 05 04 E9030000"},
        {"pasteEffectChain",
         [](C& c) {
             // The first three arguments take one byte each, so -1 becomes FF, while 7 takes four.
             // The values follow as 32-bit floats: 1.0 is 0000803F and 0.5 is 0000003F.
             return c.pasteEffectChain(-1, 2, 3, 7, {1.0, 0.5});
         },
         0x10000001, 18, "03000401 FF 02 03 07000000 0000803F 0000003F"},
        {"algKnobChangeValue", [](C& c) { return c.algKnobChangeValue(7, 0.25); }, 0x10000001, 18,
         "01000501 05000000 07000000 0000803E"},
        {"effectSwitch", [](C& c) { return c.effectSwitch(2, true); }, 0x10000001, 18,
         "02000501 05000000 01000000"},
        {"setPresetVol", [](C& c) { return c.setPresetVol(-3); }, 0x10000001, 18,
         "03000501 FDFFFFFF"},
        {"setPresetBPM", [](C& c) { return c.setPresetBPM(120); }, 0x10000001, 18,
         "04000501 78000000"},
        {"setExpTarget none", [](C& c) { return c.setExpTarget(0, 1, -1); }, 0x10000001, 18,
         "02000701 00000000 01000000 FFFFFFFF FFFFFFFF 00000000 0000C842"},
        // Slot 2's model is not in the catalogue.
        {"setExpTarget unknown model", [](C& c) { return c.setExpTarget(0, 1, 2); }, 0x10000001, 18,
         "02000701 00000000 01000000 02000000 00000000 00000000 0000C842"},
        // Slot 1 is the catalogue's Echo: its knob at list position 1 is Time, 1..2000.
        {"setExpTarget known knob", [](C& c) { return c.setExpTarget(2, 0, 1, 1); }, 0x10000001, 18,
         "02000701 02000000 00000000 01000000 01000000 0000803F 0000FA44"},
        {"setExpMinValue", [](C& c) { return c.setExpMinValue(1, 2, 10.0); }, 0x10000001, 18,
         "03000701 01000000 02000000 00002041"},
        {"setExpMaxValue", [](C& c) { return c.setExpMaxValue(1, 2, 90.0); }, 0x10000001, 18,
         "04000701 01000000 02000000 0000B442"},
        {"setCtrlOnOff", [](C& c) { return c.setCtrlOnOff(2, 3, 1); }, 0x10000001, 18,
         "01000801 02000000 03000000 01000000"},
        {"changeCurretIndex", [](C& c) { return c.changeCurretIndex(17); }, 0x10000001, 18,
         "01000A01 11000000"},
        {"savePreset", [](C& c) { return c.savePreset(4, QStringLiteral("Lead")); }, 0x05000001, 18,
         "04000000 4C656164 00000000000000000000000000"},
        {"movePreset", [](C& c) { return c.movePreset(0, 5); }, 0x05000003, 18,
         "05000000 00000000"},
        {"deletePreset", [](C& c) { return c.deletePreset(9); }, 0x05000005, 18, "09000000"},
        {"copyPreset", [](C& c) { return c.copyPreset(7, 2); }, 0x05000006, 18,
         "02000000 07000000"},
        {"renameUserIr", [](C& c) { return c.renameUserIr(4, QStringLiteral("Room")); }, 0x14000002,
         18, "04000000 526F6F6D 000000000000000000000000"},
        {"renameUserClone of 16 characters",
         [](C& c) { return c.renameUserClone(2, QStringLiteral("ABCDEFGHIJKLMNOP")); }, 0x18000002,
         18, "02000000 4142434445464748494A4B4C4D4E4F50"},
        {"renameUserClone cut",
         [](C& c) { return c.renameUserClone(2, QStringLiteral("ABCDEFGHIJKLMNOPQ")); }, 0x18000002,
         18, "02000000 4142434445464748494A4B4C4D4E4F50"},
        {"requestPresetExportWithIndex", [](C& c) { return c.requestPresetExportWithIndex(12); },
         0x10000002, 17, "0C000000"},
        {"startLoadPresetList", [](C& c) { return c.startLoadPresetList(); }, 0x10000001, 17,
         "00000A01"},
        {"requestCurretPerset", [](C& c) { return c.requestCurretPerset(); }, 0x10000001, 17,
         "01000A01"},
        {"checkPresetIfModified", [](C& c) { return c.checkPresetIfModified(); }, 0x11000001, 17,
         "00080000"},
        {"requestUserIrList", [](C& c) { return c.requestUserIrList(); }, 0x14000000, 17, ""},
        {"requestUserCloneList", [](C& c) { return c.requestUserCloneList(); }, 0x18000000, 17, ""},
        {"requestGlobalData", [](C& c) { return c.requestGlobalData(); }, 0x11000000, 17, ""},
        {"requestDrumData", [](C& c) { return c.requestDrumData(); }, 0x13000000, 17, ""},
        {"requestGlobalEQ", [](C& c) { return c.requestGlobalEQ(); }, 0x16000000, 17, ""},
    };
    return table;
}

class CommandTest : public PresetControlFixture {};

TEST_F(CommandTest, EveryCommandSendsItsBytes)
{
    // algKnobChangeValue has no slot argument and takes the slot from the selection. Without this
    // line its row could not expect 05000000 ahead of the knob number.
    select(2);
    for (const Golden& row : goldenTable()) {
        SCOPED_TRACE(row.name);
        // Earlier rows leave their messages behind; without this, front() below would return the
        // message of the first row again.
        device->clear();
        EXPECT_TRUE(row.call(control()));
        ASSERT_FALSE(device->sent().isEmpty());
        // The first message is compared, not the last, because a rename of a user IR or clone is
        // followed by a list request.
        const SentMessage& m = device->sent().front();
        EXPECT_EQ(m.address, row.address);
        EXPECT_EQ(m.type, row.type);
        // Both sides go through the same hex formatting, so spacing and letter case cannot differ
        // and a failure prints readable bytes.
        EXPECT_EQ(m.bytes.toHex(' ').toUpper().toStdString(),
                  hex(row.bytes).toHex(' ').toUpper().toStdString());
    }
}

TEST_F(CommandTest, NothingGoesOutWithoutADevice)
{
    WindowContext bare;
    auto& c = VXModelPresetControl::sharedInstance(bare);
    // The bare control gets the same rows and preset, because commands such as movePreset also
    // refuse when a row is missing. With the rows present, the missing device is what makes them
    // fail.
    c.presetList = control().presetList;
    c.currentPreset = control().currentPreset;
    for (const Golden& row : goldenTable())
        EXPECT_FALSE(row.call(c)) << row.name;

    bool called = false;
    // Starts as a success, so the check for false below can pass only if the completion really
    // stored a result.
    VXCommandResult result{true, {}, {}};
    c.pasteEffectChain(-1, 2, 3, 7, {1.0}, [&](const VXCommandResult& r) {
        called = true;
        result = r;
    });
    // No event loop has run since the call, so the completion must have been run inside
    // pasteEffectChain itself.
    EXPECT_TRUE(called);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(c.pendingWaitCount(), 0);
}

TEST_F(CommandTest, KnobAndSwitchEditsNeedAChainPosition)
{
    struct Case {
        const char* name;
        int selected;
        bool withPreset;
        std::optional<QByteArray> slotBytes; // nullopt: nothing is sent
    };
    // The fixture's chain starts 4, 1, 5, -1, so position 3 is empty yet still sends, with slot id
    // -1 (FFFFFFFF). Without a preset a selection of -1 sends the same id, while with a preset it
    // sends nothing.
    const Case cases[] = {
        {"no selection", -1, true, std::nullopt},
        {"beyond the chain", 12, true, std::nullopt},
        {"empty position", 3, true, hex("FFFFFFFF")},
        {"no preset", -1, false, hex("FFFFFFFF")},
        {"position 1 holds slot 1", 1, true, hex("01000000")},
    };
    // Kept aside because the "no preset" row clears the pointer and the row after it needs the
    // preset back.
    const auto preset = control().currentPreset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection keeps the slot id it finds in the preset.
        control().currentPreset = c.withPreset ? preset : nullptr;
        select(c.selected);
        // Comes after the selection, so the count of two below covers the knob edit and the switch
        // edit alone.
        device->clear();
        EXPECT_EQ(control().algKnobChangeValue(3, 1.0), c.slotBytes.has_value());
        EXPECT_EQ(control().effectSwitch(c.selected, true), c.slotBytes.has_value());
        if (!c.slotBytes) {
            EXPECT_TRUE(device->sent().isEmpty());
            continue;
        }
        ASSERT_EQ(device->sent().size(), 2);
        // Bytes 0 to 3 hold the command code and bytes 4 to 7 the slot id, in the knob message as
        // well as the switch message.
        EXPECT_EQ(device->sent()[0].bytes.mid(4, 4), *c.slotBytes);
        EXPECT_EQ(device->sent()[1].bytes.mid(4, 4), *c.slotBytes);
    }
}

TEST_F(CommandTest, ExpressionTargetWithoutPresetUsesTheWholeRange)
{
    control().currentPreset = nullptr;
    ASSERT_TRUE(control().setExpTarget(0, 0, 1));
    // Skips five four-byte fields to reach the two range floats. With no preset to find a knob in,
    // the range is 0 to 100; 100.0 is 0000C842.
    EXPECT_EQ(device->last().bytes.mid(20), hex("00000000 0000C842"));
}

TEST_F(CommandTest, CatalogueKnobChangeSendsTheKnobId)
{
    select(1); // slot 1: the Echo
    const VXAlgorithmModelPtr echo = catalogue().getAlgorithm(1, 200);
    ASSERT_TRUE(echo);
    const VXKnobModelPtr level = echo->knobList.at(0);
    // The callback must be set before it is called below; an empty one cannot be invoked.
    ASSERT_TRUE(level->onChange);
    level->onChange(KnobValue{0.5});
    ASSERT_EQ(device->sent().size(), 1);
    // The level knob is at list position 0 but has id 3, and the message must carry the id: slot
    // 1, knob 3, then 0.5 as a float.
    EXPECT_EQ(device->last().bytes, hex("01000501 01000000 03000000 0000003F"));
}

TEST_F(CommandTest, RenamedUserNamesAreAnnouncedAndRequestedAgain)
{
    QList<qint64> notices;
    context.bus().on<VXMessageNoticeEvent>(
        nullptr, [&](const VXMessageNoticeEvent& e) { notices << e.address; });
    ASSERT_TRUE(control().renameUserIr(4, QStringLiteral("Room")));
    ASSERT_TRUE(control().renameUserClone(1, QStringLiteral("Amp")));
    // The order is rename, list request, rename, list request, so indexes 1 and 3 are the two list
    // requests.
    ASSERT_EQ(device->sent().size(), 4);
    EXPECT_EQ(device->sent()[1].address, 0x14000000u);
    EXPECT_EQ(device->sent()[3].address, 0x18000000u);
    ASSERT_TRUE(spinUntil([&] { return notices.size() == 2; }));
    // The announced addresses are those of the rename messages, not of the list requests, and they
    // arrive in the order of the calls.
    EXPECT_EQ(notices, (QList<qint64>{0x14000002, 0x18000002}));
}

TEST_F(CommandTest, PasteCompletesOnItsEchoNotice)
{
    std::optional<VXCommandResult> result;
    ASSERT_TRUE(control().pasteEffectChain(-1, 2, 1, 200, {1.0},
                                           [&](const VXCommandResult& r) { result = r; }));
    // This is the address the paste was sent to. It must not complete the wait, since many other
    // commands use the same address.
    context.bus().fire(VXMessageNoticeEvent{0x10000001});
    // Lets the first notice get through before the check, otherwise an empty result would prove
    // nothing.
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_FALSE(result);
    // The paste message begins with the bytes 03000401, which read as a little-endian number give
    // 0x01040003, the notice that the wait is for.
    context.bus().fire(VXMessageNoticeEvent{0x01040003});
    ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->notice.address, 0x01040003);
}

// ---- Local list edits ------------------------------------------------------

TEST_F(CommandTest, MoveFollowsTheCurrentPreset)
{
    struct Case {
        int to, from, indexBefore, indexAfter;
    };
    // Moving row 5 to 0 takes the current preset along (5 to 0) and pushes row 2 to 3. Moving row
    // 0 to 5 pulls row 3 down to 2, and row 7 lies outside the moved range and stays.
    for (const Case& c : {Case{0, 5, 5, 0}, Case{0, 5, 2, 3}, Case{5, 0, 3, 2}, Case{5, 0, 7, 7}}) {
        resetState();
        control().presetIndex = c.indexBefore;
        ASSERT_TRUE(control().movePreset(c.to, c.from));
        EXPECT_EQ(control().presetIndex, c.indexAfter)
            << c.to << " " << c.from << " " << c.indexBefore;
        // Fixture ids are 1000 plus the row number, so after moving 5 to 0 the first row must have
        // id 1005.
        EXPECT_EQ(control().presetList[c.to].id, 1000 + c.from);
    }
}

TEST_F(CommandTest, MoveAndCopyNeedRowsInTheList)
{
    const auto rows = control().presetList;
    // The list has rows 0 to 239, so 240 is the first index past its end. The destination comes
    // first in the arguments.
    EXPECT_FALSE(control().movePreset(240, 0));
    EXPECT_FALSE(control().movePreset(0, -1));
    EXPECT_FALSE(control().copyPreset(0, 240));
    EXPECT_EQ(control().presetList, rows);
    // A refused move or copy must stop before sending, otherwise the device and the local list
    // would disagree.
    EXPECT_TRUE(device->sent().isEmpty());
}

TEST_F(CommandTest, CopyTakesNameAndStyleAndKeepsTheId)
{
    control().presetList[2].style = QStringLiteral("Jazz");
    // The whole list is compared with this copy, so a changed id in row 7 or a change to another
    // row also fails the test.
    auto expected = control().presetList;
    expected[7].name = QStringLiteral("P2");
    expected[7].style = QStringLiteral("Jazz");
    ASSERT_TRUE(control().copyPreset(7, 2));
    EXPECT_EQ(control().presetList, expected);
}

TEST_F(CommandTest, SaveRenamesOnlyTheCurrentPresetAndOnlyOnceSent)
{
    // Row 4 is current, so saving to row 5 leaves the current name alone and saving to row 4
    // changes it.
    control().presetIndex = 4;
    ASSERT_TRUE(control().savePreset(5, QStringLiteral("Other")));
    EXPECT_EQ(control().currentPreset->info.presetName, QStringLiteral("Clean"));
    ASSERT_TRUE(control().savePreset(4, QStringLiteral("Lead")));
    EXPECT_EQ(control().currentPreset->info.presetName, QStringLiteral("Lead"));
    // The device now refuses messages. The save must return false and keep "Lead", because the
    // local name follows only a message that went out.
    device->setAccepting(false);
    EXPECT_FALSE(control().savePreset(4, QStringLiteral("Lost")));
    EXPECT_EQ(control().currentPreset->info.presetName, QStringLiteral("Lead"));
}

// ---- Local edits of the current preset ---------------------------------------

TEST_F(CommandTest, ModelChoiceStoresTheIdAndTheModelsValues)
{
    // Slot 1 is module 1: the Echo's knob values go to IDs 3 and 2 (and 5).
    ASSERT_TRUE(control().setCurretAlgID(1, 200));
    EXPECT_EQ(control().currentPreset->slot.effectSlotAlgro->at(1), 200);
    EXPECT_EQ(value(1, 3), 10.0);
    EXPECT_EQ(value(1, 2), 400.0);
    EXPECT_EQ(value(1, 5), 0.0);
    // The fixture fills knob k of slot s with (16 s + k) / 4, here 20 / 4 = 5.0. The model has no
    // value for ID 4, so the old one must survive.
    EXPECT_EQ(value(1, 4), (1 * 16 + 4) / 4.0);

    // A model the catalogue lacks: the id is stored, the values stay.
    ASSERT_TRUE(control().setCurretAlgID(2, 4242));
    EXPECT_EQ(control().currentPreset->slot.effectSlotAlgro->at(2), 4242);
    EXPECT_EQ(value(2, 3), (2 * 16 + 3) / 4.0);

    // A copy of the preset itself, not of the pointer, so that later edits would show up as a
    // difference.
    const auto before = *control().currentPreset;
    // Slot 12 is past the last slot. This call returns nothing to check, so the comparison below
    // shows that it wrote nothing.
    control().setSelectAlgor(12, 1, 200);
    EXPECT_FALSE(control().setCurretAlgID(-1, 200));
    EXPECT_EQ(control().currentPreset->slot, before.slot);
    EXPECT_EQ(control().currentPreset->scene, before.scene);
    control().currentPreset = nullptr;
    EXPECT_FALSE(control().setCurretAlgID(1, 200));
}

TEST_F(CommandTest, TempoSyncSwitchReshapesItsPartnerAndModelChoiceUndoesIt)
{
    // The pointer is kept for the whole test because the sync switch changes this catalogue knob
    // in place, not a copy of it.
    const VXKnobModelPtr time = catalogue().getAlgorithm(1, 200)->knobList.at(1);
    // The switch of slot 1 reported on, with write: the partner takes its
    // tempo-division form and its value is stored for the slot.
    control().searchSync(1, 5, 1.0, true);
    EXPECT_EQ(time->codeing, QStringLiteral("0x99999999"));
    EXPECT_EQ(value(1, 2), time->value);

    // Choosing the same model again must restore both the knob's form and its value of 400, in the
    // catalogue and in the slot.
    control().setSelectAlgor(1, 1, 200);
    EXPECT_EQ(time->codeing, QStringLiteral("ValToStr_030"));
    EXPECT_EQ(time->value, 400.0);
    EXPECT_EQ(value(1, 2), 400.0);

    // A knob that is not a switch, and a slot of another model, change nothing.
    control().searchSync(1, 3, 1.0, true);
    control().searchSync(2, 5, 1.0, true);
    EXPECT_EQ(time->codeing, QStringLiteral("ValToStr_030"));
}

TEST_F(CommandTest, StoredValuesNeedASlotInRange)
{
    struct Case {
        const char* name;
        int selected;
        qint64 slot; // where the value would land
        bool stored;
    };
    for (const Case& c : {Case{"selected slot 1", 1, 1, true}, Case{"no selection", -1, 1, false},
                          Case{"empty position", 3, 1, false}}) {
        // Without a fresh state, the 99.0 stored by the first row would still be there as the
        // starting value of the later rows.
        resetState();
        select(c.selected);
        // For slot 1 this is (16 + 6) / 4 = 5.5, which the rows with no usable slot must leave in
        // place.
        const double before = value(int(c.slot), 6);
        control().algKnobChangeSyncValue(6, 99.0);
        EXPECT_EQ(value(int(c.slot), 6), c.stored ? 99.0 : before) << c.name;
    }
    const auto scene = control().currentPreset->scene;
    control().algKnobChangeSyncValueWithSlotID(12, 0, 1.0);
    control().algKnobChangeSyncValueWithSlotID(-1, 0, 1.0);
    // A slot's list has 16 values, 0 to 15, so index 16 is one past the end and must be ignored
    // like the bad slots above.
    control().algKnobChangeSyncValueWithSlotID(0, 16, 1.0);
    EXPECT_EQ(control().currentPreset->scene, scene);
}

} // namespace
