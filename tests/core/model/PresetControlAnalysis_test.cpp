#include "ReplyDecodeFixture.h"

#include "core/model/VXGlobalEQModel.h"
#include "core/model/decode/FactoryResetUi.h"
#include "core/model/decode/VXFactoryReset.h"
#include "support/ConsoleCapture.h"

using namespace velantro;
using namespace velantro::test;

namespace {

constexpr quint32 kPresetSingle = 0x10000001;
// Sub-codes carried in the first four payload bytes under kPresetSingle. Request and answer use
// the same codes, so two messages with the same address are told apart by their payload.
constexpr qint32 kListBlock = 0x010A0000;
constexpr qint32 kSelected = 0x010A0001;

// The number is printed in lowercase hex without leading zeros, so 0x0A0B0C0D appears as a0b0c0d.
QString hexLine(quint32 address)
{
    return QStringLiteral("analysisData：") + QString::number(address, 16);
}

// A preset list block: row i has id 1000 + i, name "P<i>", style "S<i>".
Payload listBlock()
{
    // The block is laid out by column, not by row: 240 ids of 4 bytes fill 0 to 959, 240 names of
    // 17 bytes fill 960 to 5039, and 240 styles of 10 bytes end at 7440. Row i thus has its name
    // at 960 + 17 * i and its style at 5040 + 10 * i.
    Payload p;
    for (int i = 0; i < 240; ++i)
        p.i32(1000 + i);
    for (int i = 0; i < 240; ++i)
        p.text(("P" + std::to_string(i)).c_str(), 17);
    for (int i = 0; i < 240; ++i)
        p.text(("S" + std::to_string(i)).c_str(), 10);
    return p;
}

// Works on its own copy and overwrites without changing the length, so the position plus the
// number of values must stay within the array.
QByteArray withBytes(QByteArray bytes, int at, std::initializer_list<quint8> values)
{
    for (quint8 v : values)
        bytes[at++] = char(v);
    return bytes;
}

// Bytes 0..50 of a global block holding the value i + 1 at byte i.
QByteArray countingGlobalBlock(int size)
{
    // With these contents a decoded number tells its own offset: a field that reads 24 came from
    // byte 23. Bytes 36 and 37 hold 0x25 and 0x26, which read low byte first as 0x2625.
    QByteArray b;
    for (int i = 0; i < size; ++i)
        b.append(char(i + 1));
    return b;
}

using Analysis = ReplyDecodeTest;

} // namespace

TEST_F(Analysis, AddressesWithoutDecodingOnlyPrint)
{
    const struct {
        quint32 address;
        QByteArray payload;
        QStringList lines; // exactly these
    } cases[] = {
        {0x12000000, Payload().i32(1).i32(2), {hexLine(0x12000000)}},
        {0x14000001,
         Payload().i32(5),
         {hexLine(0x14000001), "subAddr:5", "未处理的地址1:0x 14000001"}},
        {0x18000001,
         Payload().i32(5),
         {hexLine(0x18000001), "subAddr:5", "未处理的地址1:0x 18000001"}},
        {0x0A0B0C0D,
         Payload().i32(0x20),
         {hexLine(0x0A0B0C0D), "subAddr:20", "未处理的地址1:0x a0b0c0d"}},
        {0x14000002, Payload().i32(3).text("Room", 17), {hexLine(0x14000002), "subAddr:3"}},
        {0x18000002, Payload().i32(3).text("Amp", 17), {hexLine(0x18000002), "subAddr:3"}},
    };
    for (const auto& c : cases) {
        const QString globalBefore = QString::fromStdString(global().toJson().dump());
        ConsoleCapture console;
        EXPECT_EQ(feed(c.address, c.payload), QList<qint64>{c.address});
        // The complete output is compared, not searched, so an extra line fails as well. The
        // sub-address is printed in hex: 0x20 appears as 20.
        EXPECT_EQ(console.lines(), c.lines);
        EXPECT_TRUE(operations.isEmpty());
        EXPECT_TRUE(exports.isEmpty());
        EXPECT_EQ(control().currentPreset, nullptr);
        EXPECT_TRUE(device.sent().isEmpty());
        EXPECT_EQ(QString::fromStdString(global().toJson().dump()), globalBefore);
    }
}

// Three bytes cannot hold the sub-code and yield no operation; four are enough. The operation's id
// is the message address, not the sub-code, and its payload still includes the sub-code bytes.
TEST_F(Analysis, AcknowledgementsNeedTheirSubCode)
{
    feed(0x17000000, QByteArray("\x01\x02\x03", 3));
    EXPECT_TRUE(operations.isEmpty());
    for (quint32 address : {0x17000000u, 0x14000003u, 0x18000003u}) {
        operations.clear();
        const QByteArray payload = Payload().i32(0x17000001).i8(7);
        const QByteArray four = payload.first(4);
        feed(address, four);
        feed(address, payload);
        ASSERT_EQ(operations.size(), 2);
        EXPECT_EQ(operations[0].operationId, address);
        EXPECT_EQ(operations[0].payload, four);
        EXPECT_EQ(operations[1].payload, payload);
    }
}

TEST_F(Analysis, ExportDataIsHandedOnAfterItsNumber)
{
    ConsoleCapture console;
    feed(0x10000002, Payload().i32(9).raw("abc"));
    // A number with nothing after it is still handed on, with empty data.
    feed(0x10000002, Payload().i32(10));
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[0].presetNumber, 9);
    EXPECT_EQ(exports[0].data, QByteArray("abc"));
    EXPECT_EQ(exports[1].presetNumber, 10);
    EXPECT_TRUE(exports[1].data.isEmpty());
    EXPECT_TRUE(console.contains("export presetIndex: 9"));
}

// The payload is the preset number followed by the preset's bytes. If those do not parse, or are
// absent, both the preset and its number must stay, otherwise number 18 would be shown with the
// contents of 17.
TEST_F(Analysis, CurrentPresetOnlyWhenItsBytesParse)
{
    feed(0x10000000, Payload().i32(17) + builder::buildPreset(fullPreset()));
    ASSERT_NE(control().currentPreset, nullptr);
    EXPECT_EQ(control().presetIndex, 17);
    EXPECT_EQ(preset().info.presetName, "Clean");

    const auto kept = control().currentPreset;
    feed(0x10000000, Payload().i32(18).fill(20, 0x33));
    feed(0x10000000, Payload().i32(19));
    // Compares the pointers, so replacing the preset with an equal copy would fail too.
    EXPECT_EQ(control().currentPreset, kept);
    EXPECT_EQ(control().presetIndex, 17);
}

TEST_F(Analysis, GlobalBlockStoresEveryFieldInByteOrder)
{
    QByteArray block = countingGlobalBlock(51);
    // Bytes are overwritten where counting values would prove little: two-byte order at 0 and 48,
    // and signs at 9 and 14, where 0xFF must read as -1 and 0xF6 as -10.
    block = withBytes(block, 0, {0x34, 0x12});
    block = withBytes(block, 9, {0xFF, 0x01});
    block = withBytes(block, 14, {0xF6});
    block = withBytes(block, 46, {2});
    block = withBytes(block, 48, {0x78, 0x00});
    feed(0x11000000, block + QByteArray(9, char(0x7F))); // bytes after 50 are ignored

    const GlobalDataStruct& g = global();
    EXPECT_EQ(g.globalDataDevice, (GlobalDataDevice{0x1234, 3, 4, 5, 6, 7}));
    EXPECT_EQ(g.globalDataDisplay, (GlobalDataDisplay{8, 9, {-1, 1}, 12, 0x0E0D}));
    EXPECT_EQ(g.globalDataIO, (GlobalDataIO{16, -10, {17, 18}, 48}));
    EXPECT_EQ(g.globalDataUSBAudio.recLevel, 19);
    EXPECT_EQ(g.globalDataUSBAudio.outLevel, 20);
    EXPECT_EQ(g.globalDataUSBAudio.recAuxIn, 21);
    EXPECT_EQ(g.globalDataUSBAudio.recMode, (QList<int>{22, 23}));
    // The block has no byte for this field, so it keeps 0.
    EXPECT_EQ(g.globalDataUSBAudio.monitorLevel, 0);
    EXPECT_EQ(g.globalDataEXPs, (GlobalDataEXP{{24, 25}, {26, 27, 28, 29, 30, 31, 32, 33}}));
    EXPECT_EQ(g.globalDataFS.recMode, (QList<int>{34, 35}));
    EXPECT_EQ(g.globalDataFS.group, 36);
    EXPECT_EQ(g.globalDataFS.globalBpm, 120);
    EXPECT_EQ(g.globalDataFS.globalTempoSwitch, 51);
    EXPECT_EQ(g.globalDataMIDI, (GlobalDataMIDI{45, 46, 2, {0x2625, 0x2827, 0x2A29, 0x2C2B}}));
    EXPECT_EQ(g.globalDataDrum, GlobalDataDrum{});
}

TEST_F(Analysis, ShortGlobalBlockKeepsTheFieldsItHolds)
{
    const GlobalDataStruct before = global();
    ConsoleCapture console;
    // Thirty bytes end inside the footswitch list, which occupies bytes 25 to 32. The list is kept
    // whole as it was rather than filled with five new entries, while the two modes at bytes 23
    // and 24 are stored.
    feed(0x11000000, countingGlobalBlock(30));
    const GlobalDataStruct& g = global();
    EXPECT_EQ(g.globalDataEXPs.exp2Mode, (QList<int>{24, 25}));
    EXPECT_EQ(g.globalDataUSBAudio.recMode, (QList<int>{22, 23}));
    EXPECT_EQ(g.globalDataEXPs.exp2FsFun, before.globalDataEXPs.exp2FsFun);
    EXPECT_EQ(g.globalDataFS, before.globalDataFS);
    EXPECT_EQ(g.globalDataMIDI, before.globalDataMIDI);
    // This field sits at byte 47, far from the other input and output fields, so the short block
    // does not reach it.
    EXPECT_EQ(g.globalDataIO.outputAuxInLevel, before.globalDataIO.outputAuxInLevel);
    EXPECT_EQ(console.lines().filter("analysisData 0x11000000").size(), 1);
}

// Unlike the global block, a drum block that is too short stores nothing. It takes ten bytes: four
// 16-bit numbers, then the sync flag at byte 8 and the signed volume at byte 9.
TEST_F(Analysis, DrumBlockIsWholeOrNothing)
{
    makeCurrentPreset();
    const std::optional<int> tempo = preset().scene.presetBPM;
    const QByteArray unsynced = Payload().i16(1).i16(2).i16(3).i16(100).i8(0).i8(-5);
    feed(0x13000000, unsynced);
    EXPECT_EQ(global().globalDataDrum, (GlobalDataDrum{1, 100, -5, 0, 2, 3}));
    EXPECT_EQ(preset().scene.presetBPM, tempo);

    // Nine bytes with the sync flag set; had any of them been stored, drumSync would now be 1.
    feed(0x13000000, withBytes(unsynced, 8, {1}).chopped(1));
    EXPECT_EQ(global().globalDataDrum, (GlobalDataDrum{1, 100, -5, 0, 2, 3}));

    // Sync is switched on by the same block that brings the tempo 101 (0x65). The preset must
    // follow, although the flag comes after the tempo in the bytes.
    feed(0x13000000, withBytes(withBytes(unsynced, 8, {1}), 6, {0x65, 0x00}) + QByteArray(3, 1));
    EXPECT_EQ(global().globalDataDrum.drumBPM, 101);
    EXPECT_EQ(global().globalDataDrum.drumSync, 1);
    EXPECT_EQ(preset().scene.presetBPM, 101);
}

TEST_F(Analysis, UserNamesReplaceTheirListsWhole)
{
    // Before the catalogue is loaded: the lists change all the same.
    QByteArray ir = Payload().fill(500, 0);
    // Names of 17 bytes start at byte 160, so entry 3 lies at 160 + 3 * 17 = 211, and twenty of
    // them end exactly at 500.
    ir = withBytes(ir, 211, {'R', 'o', 'o', 'm'});
    feed(0x14000000, ir.chopped(1));
    EXPECT_TRUE(VXModelManagerCenter::sharedInstance(ctx).userIRList.isEmpty());
    feed(0x14000000, ir);
    QList<VXUserIR> irs = VXModelManagerCenter::sharedInstance(ctx).userIRList;
    ASSERT_EQ(irs.size(), 20);
    EXPECT_EQ(irs[3].name, "Room");
    EXPECT_EQ(irs[0].name, "");

    QByteArray clone = Payload().fill(250, 0);
    // Here the names start at byte 80; entry 9 is the last of ten, and 80 + 10 * 17 gives the 250
    // bytes required.
    clone = withBytes(clone, 80 + 17 * 9, {'A', 'm', 'p'});
    feed(0x18000000, clone.chopped(1));
    EXPECT_TRUE(VXModelManagerCenter::sharedInstance(ctx).userCloneList.isEmpty());
    feed(0x18000000, clone + QByteArray(5, 'x'));
    const QList<VXUserClone> clones = VXModelManagerCenter::sharedInstance(ctx).userCloneList;
    ASSERT_EQ(clones.size(), 10);
    EXPECT_EQ(clones[9].name, "Amp");

    // With the catalogue: the IR and clone models take the names.
    loadCatalogue();
    VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(ctx);
    feed(0x14000000, ir);
    feed(0x18000000, clone);
    ASSERT_GT(catalogue.categoryList.size(), VXModelManagerCenter::kCloneCategoryPosition);
    const auto& irModels =
        catalogue.categoryList[VXModelManagerCenter::kIRCategoryPosition]->algList;
    const auto& cloneModels =
        catalogue.categoryList[VXModelManagerCenter::kCloneCategoryPosition]->algList;
    // These stop the test before the indexing below could run past the end of a short model list.
    ASSERT_GT(irModels.size(), 3);
    ASSERT_GT(cloneModels.size(), 9);
    EXPECT_EQ(irModels[3]->name, "Room");
    EXPECT_EQ(cloneModels[9]->name, "Amp");
}

TEST_F(Analysis, PresetListBlockReplacesTheRowsOnlyWhenWhole)
{
    QByteArray block = listBlock();
    // Overwrites the name of row 0, with zeros to end the text.
    block = withBytes(block, 960, {'C', 'l', 'e', 'a', 'n', 0, 0});
    // Byte 5040 + 50 begins the style of row 5. Ten 0xFF bytes are not text and must come out as
    // "-".
    block =
        withBytes(block, 5040 + 50, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(feed(kPresetSingle, Payload().i32(kListBlock).raw(block)),
              (QList<qint64>{kListBlock, kPresetSingle}));
    const QList<VXPresetListModel>* rows = &control().presetList;
    ASSERT_EQ(rows->size(), 240);
    EXPECT_EQ((*rows)[0], (VXPresetListModel{"Clean", 1000, "S0"}));
    EXPECT_EQ((*rows)[5].style, "-");
    EXPECT_EQ((*rows)[239], (VXPresetListModel{"P239", 1239, "S239"}));

    const QList<VXPresetListModel> kept = control().presetList;
    // The replacement has the same length, so all offsets stay valid, and one stored row would be
    // enough to make the list differ from the kept copy.
    const QByteArray other = listBlock().bytes().replace("P1", "Q1");
    EXPECT_EQ(feed(kPresetSingle, Payload().i32(kListBlock).raw(other.chopped(1))),
              QList<qint64>{kPresetSingle});
    EXPECT_EQ(control().presetList, kept);
    // Cut exactly after the names: all ids and names are there, but without styles the block is
    // still refused.
    EXPECT_EQ(feed(kPresetSingle, Payload().i32(kListBlock).raw(other.first(5040))),
              QList<qint64>{kPresetSingle});
    EXPECT_EQ(control().presetList, kept);

    feed(kPresetSingle, Payload().i32(kListBlock).raw(other + QByteArray(60, 'z')));
    EXPECT_EQ(control().presetList[1].name, "Q1");
    // The rows are replaced inside the same list object, so a pointer to the list stays usable.
    EXPECT_EQ(&control().presetList, rows);
}

TEST_F(Analysis, EqBlockStoresWholeValuesAndAsksForTheSwitch)
{
    VXGlobalEQModel& eq = VXGlobalEQModel::sharedInstance(ctx);
    // Two whole four-byte values and two stray bytes. The stray bytes do not form a third value,
    // so the Q keeps its 0.7.
    feed(0x16000000, Payload().f32(0).f32(250).i16(7));
    EXPECT_EQ(eq.globalEQLowCutSwitch, 0);
    EXPECT_EQ(eq.globalEQLowCutFreq, 250);
    EXPECT_EQ(eq.globalEQLowCutQ, 0.7);
    const QList<SentMessage> sent = device.sent();
    // The block does not carry the EQ's main switch, so storing it triggers one request for that
    // value. The request repeats its own address as the payload.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].address, 0x16000001u);
    EXPECT_EQ(sent[0].type, 17);
    EXPECT_EQ(sent[0].bytes, Payload().i32(0x16000001).bytes());

    feed(0x16000001, Payload().i32(0x16000001).i32(1));
    EXPECT_EQ(eq.globalEQSwitch, 1);
    feed(0x16000001, Payload().i32(0x16000001)); // no value: unchanged
    EXPECT_EQ(eq.globalEQSwitch, 1);

    ConsoleCapture console;
    // Index 2 addresses the third value of the block, counting from zero. 1.5 is exact in binary,
    // so the comparison needs no tolerance.
    feed(0x16000002, Payload().i32(2).f32(1.5f));
    EXPECT_EQ(eq.globalEQLowCutQ, 1.5);
    EXPECT_TRUE(console.contains("eq 单数据"));
    // Still the one request from the block: single values do not ask for the switch again.
    EXPECT_EQ(device.sent().size(), 1);
}

// ---- Factory reset ---------------------------------------------------------

namespace {

// Keeps the dialog calls in one list, so tests can check their order across the three methods.
class RecordingUi : public FactoryResetUi {
public:
    void showLoading(const QString& textKey) override { calls.append("show " + textKey); }
    void dismiss() override { calls.append("dismiss"); }
    void reloadFailed() override { calls.append("failed"); }
    QStringList calls;
};

class FactoryReset : public ReplyDecodeTest {
protected:
    void SetUp() override { FactoryResetUi::install(ctx, ui); }

    void progress(qint32 percent) { feed(0x05000007, Payload().i32(percent)); }
    // Looks the reset object up without creating it; before the first reset, or after the
    // connection is lost, there is none and this counts as not reloading.
    bool reloading() const
    {
        const VXFactoryReset* reset = ctx.findConnection<VXFactoryReset>();
        return reset && reset->reloading();
    }
    QList<quint32> sentAddresses() const
    {
        QList<quint32> out;
        for (const SentMessage& m : device.sent())
            out.append(m.address);
        return out;
    }

    // The fixture's reference keeps the dialog side alive; dropping it is how the last test takes
    // the dialog away.
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
};

} // namespace

TEST_F(FactoryReset, OtherProgressOnlyPrints)
{
    ConsoleCapture console;
    progress(50);
    EXPECT_TRUE(console.contains("prog int:50"));
    EXPECT_TRUE(ui->calls.isEmpty());
    EXPECT_TRUE(device.sent().isEmpty());
}

// Progress 0 opens the dialog; 100 closes it and starts the reload, which goes on without it.
TEST_F(FactoryReset, ReloadsEachListAfterThePreviousAnswer)
{
    progress(0);
    EXPECT_EQ(ui->calls, QStringList{"show 恢复出厂设置"});
    progress(100);
    EXPECT_EQ(ui->calls, (QStringList{"show 恢复出厂设置", "dismiss"}));
    EXPECT_TRUE(reloading());

    const struct {
        quint32 request;
        quint32 replyAddress;
        QByteArray reply;
    } steps[] = {
        {kPresetSingle, kPresetSingle, Payload().i32(kListBlock).raw(listBlock())},
        // The pedal names its current preset, which is then asked for.
        {kPresetSingle, kPresetSingle, Payload().i32(kSelected).i32(7)},
        {0x10000000, 0x10000000, Payload().i32(7) + builder::buildPreset(fullPreset())},
        {0x11000001, 0x11000001, Payload().i32(0x800).i32(1)},
        {0x14000000, 0x14000000, Payload().fill(500, 0)},
        {0x18000000, 0x18000000, Payload().fill(250, 0)},
        {0x11000000, 0x11000000, countingGlobalBlock(51)},
        {0x13000000, 0x13000000, Payload().fill(10, 0)},
        {0x16000000, 0x16000000, Payload().f32(1).f32(2)},
    };
    QList<quint32> expected;
    for (const auto& s : steps) {
        expected.append(s.request);
        // Compares the whole history of requests, so one that is repeated, skipped or out of order
        // fails here and not at a later step.
        ASSERT_TRUE(spinUntil([&] { return sentAddresses() == expected; }))
            << std::hex << s.request;
        ASSERT_TRUE(deliverBus(ctx.bus())); // nothing further goes out before the answer
        EXPECT_EQ(sentAddresses(), expected);
        if (s.request == 0x16000000) {
            progress(100); // a second end while reloading starts nothing
            EXPECT_EQ(sentAddresses(), expected);
        }
        feed(s.replyAddress, s.reply);
    }
    EXPECT_EQ(device.sent().at(0).bytes, Payload().i32(kListBlock).bytes());
    EXPECT_EQ(device.sent().at(1).bytes, Payload().i32(kSelected).bytes());
    EXPECT_EQ(device.sent().at(2).bytes, Payload().i32(7).bytes());
    EXPECT_EQ(device.sent().at(3).bytes, Payload().i32(0x800).bytes());
    // The EQ block's own follow-up.
    expected.append(0x16000001);
    // Checked without waiting: the follow-up request and the end of the reload both happen while
    // the last answer is being fed.
    EXPECT_EQ(sentAddresses(), expected);
    EXPECT_FALSE(reloading());
    EXPECT_EQ(control().presetList.size(), 240);
    EXPECT_EQ(control().presetIndex, 7);
    ASSERT_TRUE(control().currentPreset);
    EXPECT_EQ(control().currentPreset->modified, 1);
}

// No answer is fed, so the first wait runs out after 30 ms. The failure must clear the reloading
// state, or the next reset would be ignored like the second 100 in the test above.
TEST_F(FactoryReset, AWaitThatFailsEndsTheReloadAndFreesTheNext)
{
    control().setWaitTimeoutMs(30);
    ConsoleCapture console;
    progress(100);
    ASSERT_TRUE(spinUntil([&] { return !reloading(); }));
    EXPECT_FALSE(console.lines().filter("reload stopped at preset list").isEmpty());
    EXPECT_EQ(ui->calls, (QStringList{"dismiss", "failed"}));

    // Empties the record of sent messages, so the check below sees the new run alone, which starts
    // again from the first list.
    device.clear();
    progress(100);
    EXPECT_TRUE(reloading());
    EXPECT_EQ(sentAddresses(), QList<quint32>{kPresetSingle});

    // Loss of the connection ends it too; the next connection starts afresh.
    ctx.dropConnectionState();
    EXPECT_EQ(ctx.findConnection<VXFactoryReset>(), nullptr);
    device.clear();
    progress(100);
    EXPECT_EQ(sentAddresses(), QList<quint32>{kPresetSingle});
}

// The dialog side is needed for the reload itself, not just for display: without it, progress 100
// sends no request.
TEST_F(FactoryReset, WithoutTheDialogSideNothingHappens)
{
    ui.reset();
    progress(0);
    progress(100);
    EXPECT_FALSE(reloading());
    EXPECT_TRUE(device.sent().isEmpty());
}
