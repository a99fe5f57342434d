#include "ReplyDecodeFixture.h"

#include "core/model/decode/VXPresetSingleTable.h"
#include "support/ConsoleCapture.h"

#include <QSet>

#include <functional>

using namespace velantro;
using namespace velantro::test;

namespace {

constexpr quint32 kPresetSingle = 0x10000001;
constexpr int kP = 16; // knob parameters per slot
constexpr int kS = 12; // slots

using Rows = QList<VXPresetListModel>;
using Expect = std::function<void(VXModelPreset&, Rows&)>;

struct PresetCase {
    const char* what;
    qint32 sub;
    QByteArray data; // payload after the sub-type
    Expect expect;   // what changes; empty: nothing
};

void expectSamePreset(const VXModelPreset& a, const VXModelPreset& b, const char* what)
{
    EXPECT_EQ(a.modified, b.modified) << what;
    EXPECT_TRUE(a.info == b.info) << what;
    EXPECT_TRUE(a.scene == b.scene) << what;
    EXPECT_EQ(a.qKnob.toJson().toStdString(), b.qKnob.toJson().toStdString()) << what;
    EXPECT_EQ(a.fs.toJson().toStdString(), b.fs.toJson().toStdString()) << what;
    EXPECT_EQ(a.slot.toJson().toStdString(), b.slot.toJson().toStdString()) << what;
    EXPECT_EQ(a.exp.toJson().toStdString(), b.exp.toJson().toStdString()) << what;
    EXPECT_EQ(a.ctrl.toJson().toStdString(), b.ctrl.toJson().toStdString()) << what;
}

QList<int> toQList(const std::vector<int>& v)
{
    return QList<int>(v.begin(), v.end());
}

QList<double> toReals(const std::vector<float>& v)
{
    QList<double> out;
    for (float f : v)
        out.append(f);
    return out;
}

// Another preset's assignments, for the block messages.
builder::PresetData otherPreset()
{
    builder::PresetData q = fullPreset();
    q.quickKnobObject = {5, 6, 7};
    q.quickKnobParam = {1, 2, -1};
    q.fsClick = {9, 8, 7, 6, 5, 4, 3};
    q.fsHold = {-1, -1, 0, 0, 1, 1, 2};
    q.fsABClick = {3, 2, 1};
    q.slotSequence = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, -1};
    q.slotModule = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
    q.slotAlgorithm = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    q.slotState = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    q.expObject = {8, 7, 6, 5, 4, 3, 2, 1, 0};
    q.expEffectNum = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    q.expMin = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    q.expMax = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    return q;
}

QByteArray ctrlTargets()
{
    QByteArray b;
    for (int i = 0; i < kS * 5; ++i)
        b.append(char((i * 7) & 0xFF));
    return b;
}

QList<int> ctrlTargetList()
{
    QList<int> out;
    for (int i = 0; i < kS * 5; ++i)
        out.append((i * 7) & 0xFF);
    return out;
}

const QList<PresetCase>& valueCases()
{
    static const builder::PresetData q = otherPreset();
    static const QList<PresetCase> cases = {
        {"row name", 0x01010001, Payload().i32(5).text("Lead", 17),
         [](VXModelPreset&, Rows& rows) { rows[5].name = "Lead"; }},
        {"row style, empty stays empty", 0x01010004, Payload().i32(239).fill(10, 0),
         [](VXModelPreset&, Rows& rows) { rows[239].style = ""; }},
        {"row style", 0x01010004, Payload().i32(0).text("Jazz", 10),
         [](VXModelPreset&, Rows& rows) { rows[0].style = "Jazz"; }},
        {"quick knob target", 0x01020001, Payload().i32(1).i32(7),
         [](VXModelPreset& p, Rows&) { (*p.qKnob.quickAccessKnobTargetObject)[1] = 7; }},
        {"quick knob parameter", 0x01020002, Payload().i32(2).i32(9),
         [](VXModelPreset& p, Rows&) { (*p.qKnob.quickAccessKnobTargetAlgorParam)[2] = 9; }},
        {"footswitch click", 0x01030001, Payload().i32(6).i32(4),
         [](VXModelPreset& p, Rows&) { (*p.fs.stompFSClick)[6] = 4; }},
        {"footswitch hold", 0x01030002, Payload().i32(0).i32(2),
         [](VXModelPreset& p, Rows&) { (*p.fs.stompFSHold)[0] = 2; }},
        {"A/B footswitch", 0x01030003, Payload().i32(2).i32(5),
         [](VXModelPreset& p, Rows&) { (*p.fs.stompFSABClick)[2] = 5; }},
        {"footswitch block", 0x01030004, qbytes(builder::footswitchPayload(q)),
         [](VXModelPreset& p, Rows&) {
             p.fs.stompFSClick = toQList(q.fsClick);
             p.fs.stompFSHold = toQList(q.fsHold);
             p.fs.stompFSABClick = toQList(q.fsABClick);
         }},
        {"effect chain", 0x01040000, qbytes(builder::pushedChainPayload(q, 4)),
         [](VXModelPreset& p, Rows&) {
             p.slot.effectSlotSequence = toQList(q.slotSequence);
             p.slot.effectSlotModule = toQList(q.slotModule);
             p.slot.effectSlotAlgro = toQList(q.slotAlgorithm);
             p.slot.effectSlotState = toQList(q.slotState) << 4;
             p.slot.effectAddedSlotId = 4;
         }},
        {"assignments", 0x01040004,
         qbytes(builder::quickKnobPayload(q)) + qbytes(builder::expressionPayload(q)).sliced(1) +
             ctrlTargets(),
         [](VXModelPreset& p, Rows&) {
             p.qKnob.quickAccessKnobTargetObject = toQList(q.quickKnobObject);
             p.qKnob.quickAccessKnobTargetAlgorParam = toQList(q.quickKnobParam);
             p.exp.expABMode = 0; // whatever it was
             p.exp.expTargetAlgorObjectList = toQList(q.expObject);
             p.exp.expTargetAlgorEffectNum = toQList(q.expEffectNum);
             p.exp.expTargetAlgorMin = toReals(q.expMin);
             p.exp.expTargetAlgorMax = toReals(q.expMax);
             p.ctrl.ctrlTargetSlot = ctrlTargetList();
         }},
        {"knob value", 0x01050001, Payload().i32(2).i32(5).f32(0.75f),
         [](VXModelPreset& p, Rows&) { (*p.scene.paramValues)[2 * kP + 5] = 0.75; }},
        {"knob value of a slot outside", 0x01050001, Payload().i32(-1).i32(5).f32(0.75f), {}},
        {"knob value of slot 12", 0x01050001, Payload().i32(kS).i32(0).f32(0.75f), {}},
        {"knob value of parameter 16", 0x01050001, Payload().i32(0).i32(kP).f32(0.75f), {}},
        {"knob value of a negative parameter", 0x01050001, Payload().i32(1).i32(-1).f32(0.75f), {}},
        {"slot state", 0x01050002, Payload().i32(3).i32(1),
         [](VXModelPreset& p, Rows&) { (*p.slot.effectSlotState)[3] = 1; }},
        {"volume", 0x01050003, Payload().i32(-7),
         [](VXModelPreset& p, Rows&) { p.scene.presetVol = -7; }},
        {"tempo", 0x01050004, Payload().i32(90),
         [](VXModelPreset& p, Rows&) { p.scene.presetBPM = 90; }},
        {"all slot states", 0x01050007, Payload().i8(1).i8(1).i8(0).i8(-1).fill(8, 0),
         [](VXModelPreset& p, Rows&) {
             p.slot.effectSlotState = QList<int>{1, 1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
         }},
        {"three knob values, middle slot -1", 0x01050008,
         Payload().i8(0).i8(-1).i8(2).i8(1).i8(2).i8(3).f32(1.5f).f32(2.5f).f32(3.5f),
         [](VXModelPreset& p, Rows&) {
             (*p.scene.paramValues)[0 * kP + 1] = 1.5;
             (*p.scene.paramValues)[2 * kP + 3] = 3.5;
         }},
        {"three knob values, parameter out of range", 0x01050009,
         Payload().i8(11).i8(4).i8(5).i8(15).i8(16).i8(-2).f32(-1.0f).f32(2.0f).f32(3.0f),
         [](VXModelPreset& p, Rows&) { (*p.scene.paramValues)[11 * kP + 15] = -1.0; }},
        {"expression target", 0x01070002, Payload().i32(1).i32(2).i32(3).i32(4).f32(0.5f).f32(9.5f),
         [](VXModelPreset& p, Rows&) {
             (*p.exp.expTargetAlgorObjectList)[5] = 3;
             (*p.exp.expTargetAlgorEffectNum)[5] = 4;
             (*p.exp.expTargetAlgorMin)[5] = 0.5;
             (*p.exp.expTargetAlgorMax)[5] = 9.5;
         }},
        {"expression minimum", 0x01070003, Payload().i32(2).i32(0).f32(12.25f),
         [](VXModelPreset& p, Rows&) { (*p.exp.expTargetAlgorMin)[6] = 12.25; }},
        {"expression maximum", 0x01070004, Payload().i32(0).i32(0).f32(77.0f),
         [](VXModelPreset& p, Rows&) { (*p.exp.expTargetAlgorMax)[0] = 77.0; }},
        {"CTRL target", 0x01080001, Payload().i32(4).i32(11).i32(200),
         [](VXModelPreset& p, Rows&) { (*p.ctrl.ctrlTargetSlot)[4 * kS + 11] = 200; }},
    };
    return cases;
}

class PresetSingleDecode : public ReplyDecodeTest {
protected:
    void SetUp() override
    {
        makeCurrentPreset();
        control().presetList = Rows(240);
    }
    QList<qint64> feedPreset(qint32 sub, const QByteArray& data)
    {
        return feed(kPresetSingle, Payload().i32(sub).raw(data));
    }
    // A copy of the current preset's records.
    VXModelPreset snapshot() { return preset(); }
};

} // namespace

TEST_F(PresetSingleDecode, EverySubTypeStoresItsValueAndFiresItsNotice)
{
    for (const PresetCase& c : valueCases()) {
        VXModelPreset expected = snapshot();
        Rows rows = control().presetList;
        if (c.expect)
            c.expect(expected, rows);
        EXPECT_EQ(feedPreset(c.sub, c.data), (QList<qint64>{c.sub, kPresetSingle})) << c.what;
        expectSamePreset(preset(), expected, c.what);
        EXPECT_EQ(control().presetList, rows) << c.what;
    }
}

TEST_F(PresetSingleDecode, EveryDecodedSubTypeHasACase)
{
    // The paste echo, the list block and the selection have tests of their own.
    QSet<qint32> tested{0x01040003, 0x010A0000, 0x010A0001};
    for (const PresetCase& c : valueCases())
        tested.insert(c.sub);
    for (const decode::PresetSingleRow& row : decode::presetSingleRows())
        EXPECT_TRUE(tested.contains(row.subType)) << std::hex << row.subType;
}

TEST_F(PresetSingleDecode, WithoutACurrentPresetOnlyTheRowsChange)
{
    control().currentPreset.reset();
    for (const PresetCase& c : valueCases()) {
        Rows rows = control().presetList;
        if (c.expect && QByteArray(c.what).startsWith("row")) {
            VXModelPreset unused;
            c.expect(unused, rows);
        }
        EXPECT_EQ(feedPreset(c.sub, c.data), (QList<qint64>{c.sub, kPresetSingle})) << c.what;
        EXPECT_EQ(control().currentPreset, nullptr) << c.what;
        EXPECT_EQ(control().presetList, rows) << c.what;
    }
}

TEST_F(PresetSingleDecode, BadIndexOrShortDataStopsWithoutTheSubCodeNotice)
{
    const PresetCase cases[] = {
        {"row 240", 0x01010001, Payload().i32(240).text("X", 17), {}},
        {"row -1", 0x01010004, Payload().i32(-1).text("X", 10), {}},
        {"quick knob 3", 0x01020001, Payload().i32(3).i32(1), {}},
        {"footswitch 7", 0x01030001, Payload().i32(7).i32(1), {}},
        {"A/B footswitch -1", 0x01030003, Payload().i32(-1).i32(1), {}},
        {"slot state of slot 12", 0x01050002, Payload().i32(kS).i32(1), {}},
        {"expression entry 3", 0x01070002, Payload().i32(0).i32(3).i32(1).i32(1).f32(0).f32(1), {}},
        {"expression assignment 3", 0x01070003, Payload().i32(3).i32(0).f32(1), {}},
        {"expression assignment -1", 0x01070004, Payload().i32(-1).i32(2).f32(1), {}},
        {"CTRL 5", 0x01080001, Payload().i32(5).i32(0).i32(1), {}},
        {"CTRL slot 12", 0x01080001, Payload().i32(0).i32(kS).i32(1), {}},
        {"selected preset 240", 0x010A0001, Payload().i32(240), {}},
        {"value missing", 0x01020001, Payload().i32(1).i16(1), {}},
        {"knob value real missing", 0x01050001, Payload().i32(1).i32(1), {}},
        {"volume missing", 0x01050003, {}, {}},
        {"footswitch block short", 0x01030004, Payload().fill(16, 1), {}},
        {"chain without the added slot", 0x01040000, Payload().fill(6 * kS + kS, 0), {}},
        {"assignments short of the CTRL bytes", 0x01040004,
         qbytes(builder::quickKnobPayload(otherPreset())) +
             qbytes(builder::expressionPayload(otherPreset())).sliced(1) + ctrlTargets().first(59),
         [](VXModelPreset& p, Rows&) {
             // The quick knob and expression parts before the missing byte stay.
             const builder::PresetData q = otherPreset();
             p.qKnob.quickAccessKnobTargetObject = toQList(q.quickKnobObject);
             p.qKnob.quickAccessKnobTargetAlgorParam = toQList(q.quickKnobParam);
             p.exp.expABMode = 0;
             p.exp.expTargetAlgorObjectList = toQList(q.expObject);
             p.exp.expTargetAlgorEffectNum = toQList(q.expEffectNum);
             p.exp.expTargetAlgorMin = toReals(q.expMin);
             p.exp.expTargetAlgorMax = toReals(q.expMax);
         }},
        {"second knob triple short", 0x01050008,
         Payload().i8(0).i8(1).i8(2).i8(3).i8(4).i8(5).f32(8.0f),
         [](VXModelPreset& p, Rows&) { (*p.scene.paramValues)[0 * kP + 3] = 8.0; }},
    };
    for (const PresetCase& c : cases) {
        VXModelPreset expected = snapshot();
        Rows rows = control().presetList;
        if (c.expect)
            c.expect(expected, rows);
        ConsoleCapture console;
        EXPECT_EQ(feedPreset(c.sub, c.data), QList<qint64>{kPresetSingle}) << c.what;
        expectSamePreset(preset(), expected, c.what);
        EXPECT_EQ(control().presetList, rows) << c.what;
        EXPECT_EQ(console.lines().filter("analysisPersetSingleData").size(), 1) << c.what;
    }
    ASSERT_TRUE(deliverBus(ctx.bus()));
    EXPECT_FALSE(control().requestTimer && control().requestTimer->isActive());
    EXPECT_TRUE(device.sentTo(0x10000000).isEmpty());
}

TEST_F(PresetSingleDecode, KnobValuesOfAListTooShortStop)
{
    preset().scene.paramValues = QList<double>(kP, 0.0); // one slot's values only
    EXPECT_EQ(feedPreset(0x01050001, Payload().i32(1).i32(0).f32(2.0f)),
              QList<qint64>{kPresetSingle});
    EXPECT_EQ(*preset().scene.paramValues, QList<double>(kP, 0.0));
}

TEST_F(PresetSingleDecode, SelectionRequestsThatPresetOnce)
{
    feedPreset(0x010A0001, Payload().i32(7));
    ASSERT_TRUE(spinUntil([&] { return !device.sentTo(0x10000000).isEmpty(); }));
    ASSERT_TRUE(deliverBus(ctx.bus()));
    EXPECT_FALSE(control().requestTimer && control().requestTimer->isActive());
    const QList<SentMessage> sent = device.sentTo(0x10000000);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, 17);
    EXPECT_EQ(sent[0].bytes, Payload().i32(7).bytes());
}

TEST_F(PresetSingleDecode, UnknownSubTypePrintsAndNotifies)
{
    const VXModelPreset before = snapshot();
    ConsoleCapture console;
    EXPECT_EQ(feedPreset(0x01990001, Payload().i32(1)), (QList<qint64>{0x01990001, kPresetSingle}));
    EXPECT_TRUE(console.contains("预设数据单参数子命令为处理"));
    EXPECT_TRUE(console.contains("未处理的地址2:0x1990001"));
    expectSamePreset(preset(), before, "unknown");
}

// ---- The paste echo --------------------------------------------------------

class PasteEcho : public PresetSingleDecode {
protected:
    void SetUp() override
    {
        PresetSingleDecode::SetUp();
        loadCatalogue();
        model = VXModelManagerCenter::sharedInstance(ctx).getAlgorithmWithIndex(1);
        ASSERT_NE(model, nullptr);
        ASSERT_FALSE(model->knobList.isEmpty());
    }
    // Data byte 0 unused, position, module, algorithm, then 16 reals 100 + i.
    static QByteArray echo(int position, int module, qint64 fxid)
    {
        Payload p;
        p.i8(0).i8(position).i8(module).i32(fxid);
        for (int i = 0; i < kP; ++i)
            p.f32(100.0f + i);
        return p;
    }
    VXAlgorithmModelPtr model;
};

TEST_F(PasteEcho, StoresTheRealsByKnobIntoTheSlotAtThatPosition)
{
    // Chain position 2 holds slot 2 in the full preset.
    VXModelPreset expected = snapshot();
    for (const VXKnobModelPtr& knob : model->knobList)
        (*expected.scene.paramValues)[2 * kP + knob->ID] = 100.0 + knob->position;
    EXPECT_EQ(feedPreset(0x01040003, echo(2, 1, model->fxid)),
              (QList<qint64>{0x01040003, kPresetSingle}));
    expectSamePreset(preset(), expected, "paste");
}

TEST_F(PasteEcho, StopsWithoutNoticeWhenNothingCanBeStored)
{
    builder::PresetData emptyAtEnd = fullPreset();
    emptyAtEnd.slotSequence = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1};
    makeCurrentPreset(emptyAtEnd);
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"no such algorithm", echo(2, 1, 987654)},
        {"position beyond the chain", echo(kS, 1, model->fxid)},
        {"negative position", echo(-1, 1, model->fxid)},
        {"empty chain position", echo(11, 1, model->fxid)},
        {"reals missing", echo(2, 1, model->fxid).chopped(4)},
    };
    for (const auto& c : cases) {
        const VXModelPreset before = snapshot();
        EXPECT_EQ(feedPreset(0x01040003, c.data), QList<qint64>{kPresetSingle}) << c.what;
        expectSamePreset(preset(), before, c.what);
    }
    control().currentPreset.reset();
    EXPECT_EQ(feedPreset(0x01040003, echo(2, 1, model->fxid)), QList<qint64>{kPresetSingle});
}
