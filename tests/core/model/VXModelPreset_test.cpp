#include "PresetFixtures.h"

#include "core/common/WindowContext.h"
#include "core/model/VXModelPreset.h"

#include <gtest/gtest.h>

using namespace velantro;
using namespace velantro::test;
namespace b = velantro::builder;

namespace {

QList<int> ints(const std::vector<int>& v)
{
    return QList<int>(v.begin(), v.end());
}

// Every float fits exactly into a double, so the widened values can be compared for equality with
// what the parser stored.
QList<double> reals(const std::vector<float>& v)
{
    QList<double> out;
    for (float f : v)
        out.append(f);
    return out;
}

// The builder computes the length from the payload it is given, so a shortened payload still makes
// a well-framed block. The extra bits go into the tag, outside the kind.
QByteArray blockBytes(int kind, const b::Bytes& payload, std::uint32_t extraBits = 0)
{
    return qbytes(b::block(kind, payload, extraBits));
}

// A raw header with any length and tag.
QByteArray header(qint64 length, std::uint32_t tag)
{
    b::Bytes out;
    b::appendInt(out, 0, 4);
    b::appendInt(out, length, 4);
    b::appendInt(out, tag, 4);
    return qbytes(out);
}

// A new preset each time means that counts from an earlier case cannot influence the result.
bool parses(const QByteArray& data)
{
    VXModelPreset preset;
    return preset.readData(data);
}

} // namespace

TEST(VXModelPreset, CompletePedalDataFillsEveryRecord)
{
    const b::PresetData p = fullPreset();
    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(qbytes(b::buildPreset(p))));

    EXPECT_EQ(preset.info.presetName, "Clean");
    EXPECT_EQ(preset.info.style, "Rock");
    EXPECT_EQ(preset.qKnob.quickAccessKnobTargetObject, ints(p.quickKnobObject));
    EXPECT_EQ(preset.qKnob.quickAccessKnobTargetAlgorParam, ints(p.quickKnobParam));
    EXPECT_EQ(preset.fs.stompFSClick, ints(p.fsClick));
    EXPECT_EQ(preset.fs.stompFSHold, ints(p.fsHold));
    EXPECT_EQ(preset.fs.stompFSABClick, ints(p.fsABClick));
    EXPECT_EQ(preset.slot.effectSlotSequence, ints(p.slotSequence));
    EXPECT_EQ(preset.slot.effectSlotModule, ints(p.slotModule));
    EXPECT_EQ(preset.slot.effectSlotAlgro, ints(p.slotAlgorithm));
    EXPECT_EQ(preset.slot.effectSlotState, ints(p.slotState));
    // Stored preset data carries no added slot id; it arrives with a pushed chain report.
    EXPECT_FALSE(preset.slot.effectAddedSlotId);
    EXPECT_EQ(preset.scene.paramValues, reals(p.paramValues));
    EXPECT_EQ(preset.scene.presetVol, -3);
    EXPECT_EQ(preset.scene.presetBPM, 133);
    EXPECT_EQ(preset.exp.expABMode, 2);
    EXPECT_EQ(preset.exp.expTargetAlgorObjectList, ints(p.expObject));
    EXPECT_EQ(preset.exp.expTargetAlgorEffectNum, ints(p.expEffectNum));
    EXPECT_EQ(preset.exp.expTargetAlgorMin, reals(p.expMin));
    EXPECT_EQ(preset.exp.expTargetAlgorMax, reals(p.expMax));
    EXPECT_EQ(preset.ctrl.ctrlLED, ints(p.ctrlLED)); // 0xFF stays 255 here
    EXPECT_EQ(preset.ctrl.ctrlTargetSlot, ints(p.ctrlTargetSlot));
    EXPECT_EQ(preset.modified, 0);
}

TEST(VXModelPreset, EmptyBytesLeaveEverythingEmptyAndUnchanged)
{
    WindowContext context;
    // A value other than the default 12 makes it visible if the failed call resets or overwrites
    // the counts.
    VXDeviceDimensions::instance(context).presetSlotCount = 4;
    EXPECT_EQ(VXModelPreset::fromData(context, {}), nullptr);
    EXPECT_EQ(VXDeviceDimensions::instance(context).presetSlotCount, 4);

    VXModelPreset preset;
    EXPECT_FALSE(preset.readData({}));
    EXPECT_EQ(preset.info, VXModelPresetInfo{});
    EXPECT_EQ(preset.scene, VXModelPresetScene{});
    EXPECT_EQ(preset.slot, VXModelPresetSlot{});
    EXPECT_FALSE(preset.fs.stompFSClick);
}

// The blocks must fill the data exactly. A length below 4 cannot cover the tag, and one reaching
// past the end is refused before the payload is touched. A payload may be longer than its layout
// needs, and the surplus is skipped by the length. Kind 6 is passed over, whereas the unknown
// kinds 10 and 255 fail the whole parse.
TEST(VXModelPreset, Framing)
{
    const QByteArray knob = blockBytes(b::kQuickKnobBlock, {1, 2, 3, 4, 5, 6});
    struct Case {
        const char* what;
        QByteArray data;
        bool ok;
    };
    std::vector<Case> cases = {
        {"one block ending exactly", knob, true},
        {"two blocks", knob + knob, true},
        {"header only, length 4", header(4, b::kSkippedBlock << 16), true},
        {"tag bits outside the kind ignored",
         blockBytes(b::kQuickKnobBlock, {1, 2, 3, 4, 5, 6}, 0xFF00FFFFu), true},
        {"kind 6 skipped with its payload", blockBytes(b::kSkippedBlock, b::Bytes(33, 0xEE)) + knob,
         true},
        {"kind 10 fails", blockBytes(10, {}), false},
        {"kind 255 fails", blockBytes(255, b::Bytes(8, 0)), false},
        {"length below 4", header(3, b::kSkippedBlock << 16), false},
        {"negative length", header(-8, b::kSkippedBlock << 16) + QByteArray(16, '\0'), false},
        {"length beyond the data",
         header(0x7FFFFFFF, b::kSkippedBlock << 16) + QByteArray(16, '\0'), false},
        {"payload one byte short of its length", knob.chopped(1), false},
        {"payload longer than its layout", blockBytes(b::kQuickKnobBlock, b::Bytes(40, 1)), true},
    };
    // One to eleven bytes are fewer than the 12-byte header, so no further block can start there
    // and the parse must fail instead of ignoring the rest.
    for (int extra = 1; extra <= 11; ++extra)
        cases.push_back({"bytes left after a block", knob + QByteArray(extra, '\0'), false});
    for (const auto& c : cases)
        EXPECT_EQ(parses(c.data), c.ok) << c.what << " (" << c.data.size() << " bytes)";
}

TEST(VXModelPreset, EachKindFailsOnAPayloadShortOfItsLayout)
{
    const b::PresetData p = fullPreset();
    const std::pair<int, b::Bytes> payloads[] = {
        {b::kCountsBlock, b::countsPayload(p.counts)},
        {b::kInfoBlock, b::infoPayload(p)},
        {b::kQuickKnobBlock, b::quickKnobPayload(p)},
        {b::kFootswitchBlock, b::footswitchPayload(p)},
        {b::kChainBlock, b::chainPayload(p)},
        {b::kValuesBlock, b::valuesPayload(p)},
        {b::kExpressionBlock, b::expressionPayload(p)},
        {b::kCtrlBlock, b::ctrlPayload(p)},
        {b::kVersionBlock, b::versionPayload(p)},
    };
    for (const auto& [kind, payload] : payloads) {
        EXPECT_TRUE(parses(blockBytes(kind, payload))) << "kind " << kind;
        // One byte is dropped before framing, so the block length is still right and the refusal
        // has to come from the reader for that kind.
        const b::Bytes shorter(payload.begin(), payload.end() - 1);
        EXPECT_FALSE(parses(blockBytes(kind, shorter))) << "kind " << kind;
    }
    // Fixes the payload sizes at the default counts, so that a change to the builder cannot
    // quietly move the limit tested above.
    EXPECT_EQ(b::infoPayload(p).size(), 101u);
    EXPECT_EQ(b::expressionPayload(p).size(), 91u);
}

// The counts block comes first because the sizes of the later lists depend on it. With 4 slots the
// sequence has 4 entries, and with 8 parameters per slot there are 4 * 8 = 32 values.
TEST(VXModelPreset, BlockZeroSetsTheCountsForTheBlocksAfterIt)
{
    // Bytes 2, 1, 4, 9, 2, 1, 8: byte 3 (9) is not a count.
    const b::Bytes counts = {2, 1, 4, 9, 2, 1, 8};
    b::PresetData p;
    // The same six counts as in the raw bytes, without the unused fourth one, so the builder makes
    // payloads that match what the parser expects.
    p.counts = {2, 1, 4, 2, 1, 8};
    p.fsClick = {5, 6};
    p.ctrlLED = {7, 8};

    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(blockBytes(b::kCountsBlock, counts) +
                                blockBytes(b::kFootswitchBlock, b::footswitchPayload(p)) +
                                blockBytes(b::kChainBlock, b::chainPayload(p)) +
                                blockBytes(b::kValuesBlock, b::valuesPayload(p)) +
                                blockBytes(b::kCtrlBlock, b::ctrlPayload(p))));
    const VXDeviceDimensions expected{2, 1, 4, 2, 1, 8};
    EXPECT_EQ(preset.dimensions(), expected);
    EXPECT_EQ(preset.fs.stompFSClick, (QList<int>{5, 6}));
    EXPECT_EQ(preset.fs.stompFSABClick->size(), 1);
    EXPECT_EQ(preset.slot.effectSlotSequence, (QList<int>{-1, -1, -1, -1}));
    EXPECT_EQ(preset.scene.paramValues->size(), 4 * 8);
    EXPECT_EQ(preset.ctrl.ctrlTargetSlot->size(), 4 * 2);

    // Data sized for the default counts does not fit these counts.
    EXPECT_FALSE(preset.readData(blockBytes(b::kCountsBlock, counts) +
                                 blockBytes(b::kFootswitchBlock, {1, 2, 3})));
}

TEST(VXModelPreset, AFailedParseChangesNothing)
{
    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(qbytes(b::buildPreset(fullPreset()))));
    const VXModelPreset before = preset;

    b::PresetData other;
    // The fixture has 12 slots, so a slot count of 3 and the new name would both show up if the
    // early blocks were stored before the last one failed.
    other.counts.slotCount = 3;
    other.name = "Other";
    // Counts, a name and a chain that parse, then a block of unknown kind.
    const QByteArray data = qbytes(b::block(b::kCountsBlock, b::countsPayload(other.counts))) +
                            blockBytes(b::kInfoBlock, b::infoPayload(other)) +
                            blockBytes(b::kChainBlock, b::chainPayload(other)) + blockBytes(10, {});
    EXPECT_FALSE(preset.readData(data));
    EXPECT_EQ(preset.info, before.info);
    EXPECT_EQ(preset.slot, before.slot);
    EXPECT_EQ(preset.dimensions(), before.dimensions());
}

// Parsing starts from the counts in the window context but only reads them. becomeCurrent writes
// the counts of the preset back and takes the modified flag from the preset it replaces, or 0 when
// it is given null.
TEST(VXModelPreset, ParsingNeverChangesTheWindowCountsUntilThePresetBecomesCurrent)
{
    WindowContext context;
    b::PresetData p = fullPreset();
    p.counts = {2, 1, 4, 2, 1, 8};
    auto parsed = VXModelPreset::fromData(context, qbytes(b::buildPreset(p)));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(VXDeviceDimensions::instance(context),
              VXDeviceDimensions{}); // still 7, 3, 12, 5, 1, 16

    VXModelPreset replaced;
    // The parsed preset has the flag at 0, so finding 1 afterwards proves that it came from the
    // replaced preset.
    replaced.modified = 1;
    parsed->becomeCurrent(context, &replaced);
    EXPECT_EQ(VXDeviceDimensions::instance(context), (VXDeviceDimensions{2, 1, 4, 2, 1, 8}));
    EXPECT_EQ(parsed->modified, 1);

    // A later parse starts from the committed counts: data without block 0 is read with them.
    b::PresetData small;
    // The builder has to use the committed counts: a chain made for 4 slots would be too short for
    // the default 12, so the parse succeeds only if it starts from the context.
    small.counts = p.counts;
    auto next =
        VXModelPreset::fromData(context, blockBytes(b::kChainBlock, b::chainPayload(small)));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->slot.effectSlotSequence->size(), 4);
    next->becomeCurrent(context, nullptr);
    EXPECT_EQ(next->modified, 0);
}

TEST(VXModelPreset, FieldValueRules)
{
    b::PresetData p = fullPreset();
    p.name = std::string(20, 'N'); // cut to 16 by the builder; force a full field below
    b::Bytes info = b::infoPayload(p);
    // The name field takes bytes 4 to 20 of the info payload. Without a zero in these 17 bytes the
    // name reads as empty instead of running on into the next field, and the style is still read.
    std::fill(info.begin() + 4, info.begin() + 21, 'N'); // 17 printable bytes, no zero
    p.paramValues.clear();
    b::Bytes values = b::valuesPayload(p);
    // Four bytes of 0xFF form a float that is NaN. It is stored as -1.0, the same value paramValue
    // returns when there is nothing to read.
    std::fill(values.begin() + 4, values.begin() + 8, 0xFF); // value 1 of slot 0
    b::Bytes chain = b::chainPayload(p);
    chain[0] = 0xFF;

    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(blockBytes(b::kInfoBlock, info) +
                                blockBytes(b::kValuesBlock, values) +
                                blockBytes(b::kChainBlock, chain)));
    EXPECT_EQ(preset.info.presetName, "");
    EXPECT_EQ(preset.info.style, "Rock");
    EXPECT_EQ(preset.scene.paramValues->at(1), -1.0);
    EXPECT_EQ(preset.slot.effectSlotSequence->at(0), -1); // int8 here, unlike the CTRL block
}

// A pushed report is a chain payload followed by at least one further byte. With true as second
// argument everything after the fixed lists goes into the states, and the last byte becomes the
// added slot id: 12 states and the id 5 give 13 entries, with the 5 at index 12.
TEST(VXModelPreset, PushedChainReport)
{
    b::PresetData p = fullPreset();
    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(qbytes(b::buildPreset(p))));

    // Shorter lists than the 12 slots are enough: the rest of the sequence reads as -1, which the
    // sixth entry checked below shows.
    p.slotSequence = {3, 2, 1, 0, -1};
    p.slotState = {0, 0, 0, 1};
    const b::Bytes pushed = b::pushedChainPayload(p, 5);
    ASSERT_TRUE(preset.readEffectData(qbytes(pushed), true));
    EXPECT_EQ(preset.slot.effectSlotSequence->mid(0, 6), (QList<int>{3, 2, 1, 0, -1, -1}));
    EXPECT_EQ(preset.slot.effectAddedSlotId, 5);
    // The states hold the slot states followed by the further bytes.
    EXPECT_EQ(preset.slot.effectSlotState->size(), 13);
    EXPECT_EQ(preset.slot.effectSlotState->at(3), 1);
    EXPECT_EQ(preset.slot.effectSlotState->at(12), 5);

    // A remainder of S bytes or fewer fails and stores nothing.
    const VXModelPresetSlot before = preset.slot;
    // Without the last byte exactly 12 bytes remain, the states alone, so there is no added id to
    // take and the pushed reading must refuse them.
    const b::Bytes noAdded(pushed.begin(), pushed.end() - 1);
    EXPECT_FALSE(preset.readEffectData(qbytes(noAdded), true));
    EXPECT_EQ(preset.slot, before);
    // The plain reading of the same bytes keeps states and added id.
    EXPECT_TRUE(preset.readEffectData(qbytes(noAdded)));
    EXPECT_EQ(preset.slot.effectSlotState, before.effectSlotState);
    EXPECT_EQ(preset.slot.effectAddedSlotId, 5);
}

// Calls the readers directly, without the framing of readData. Each has to check the size before
// it stores anything, or a short payload would leave a record half replaced.
TEST(VXModelPreset, BlockReadersStoreNothingFromAShortPayload)
{
    VXModelPreset preset;
    ASSERT_TRUE(preset.readData(qbytes(b::buildPreset(fullPreset()))));
    const VXModelPreset before = preset;
    const QByteArray two(2, '\x01');
    EXPECT_FALSE(preset.readInfoData(two));
    EXPECT_FALSE(preset.readKnobData(two));
    EXPECT_FALSE(preset.readFSData(two));
    EXPECT_FALSE(preset.readEffectData(two));
    EXPECT_FALSE(preset.readSlotAlgroData(two));
    EXPECT_FALSE(preset.readExpData(two));
    EXPECT_FALSE(preset.readCtrlData(two));
    EXPECT_FALSE(preset.readVersionInfoData(two));
    EXPECT_EQ(preset.info, before.info);
    EXPECT_EQ(preset.qKnob, before.qKnob);
    EXPECT_EQ(preset.fs, before.fs);
    EXPECT_EQ(preset.slot, before.slot);
    EXPECT_EQ(preset.scene, before.scene);
    EXPECT_EQ(preset.exp, before.exp);
    EXPECT_EQ(preset.ctrl, before.ctrl);
}

TEST(VXModelPreset, ExpressionReaderTakesItsFirstByteAsTheMode)
{
    b::PresetData p = fullPreset();
    b::Bytes withoutMode = b::expressionPayload(p);
    // This leaves 90 bytes, one short of the 91 the layout needs, so the reader must refuse them
    // and not assume a missing mode. Putting a zero byte in front restores the length and is read
    // as mode 0.
    withoutMode.erase(withoutMode.begin());
    VXModelPreset preset;
    EXPECT_FALSE(preset.readExpData(qbytes(withoutMode)));
    ASSERT_TRUE(preset.readExpData(QByteArray(1, '\0') + withoutMode));
    EXPECT_EQ(preset.exp.expABMode, 0);
    EXPECT_EQ(preset.exp.expTargetAlgorMax->at(0), 100.0);
}

TEST(VXModelPreset, OversizedCountsFailWithoutAllocating)
{
    // The largest counts with small blocks after them: every list size is
    // checked against the payload before anything is reserved.
    const b::Bytes huge = {255, 255, 255, 0, 255, 255, 255};
    for (int kind : {b::kFootswitchBlock, b::kChainBlock, b::kValuesBlock, b::kCtrlBlock})
        EXPECT_FALSE(parses(blockBytes(b::kCountsBlock, huge) + blockBytes(kind, b::Bytes(64, 1))))
            << kind;
    // A values block with no scenes has no volume to read.
    EXPECT_FALSE(parses(blockBytes(b::kCountsBlock, {7, 3, 12, 0, 5, 0, 16}) +
                        blockBytes(b::kValuesBlock, {})));
}

// Values lie slot by slot with 16 parameters each, so slot 1, parameter 2 is index 1 * 16 + 2 =
// 18. The fixture stores a quarter of the index there, 4.5. The last valid pair, 11 and 15, is
// index 191. A slot of 12, a parameter of 16 or a negative number gives -1.0.
TEST(VXModelPreset, ParamValueIsRangeChecked)
{
    VXModelPreset preset;
    EXPECT_EQ(preset.paramValue(0, 0), -1.0); // no values
    ASSERT_TRUE(preset.readData(qbytes(b::buildPreset(fullPreset()))));
    const std::tuple<int, int, double> cases[] = {
        {0, 0, 0.0},   {1, 2, (16 + 2) / 4.0}, {11, 15, 191 / 4.0}, {-1, 0, -1.0},
        {12, 0, -1.0}, {0, 16, -1.0},          {0, -1, -1.0},
    };
    for (const auto& [slot, param, expected] : cases)
        EXPECT_EQ(preset.paramValue(slot, param), expected) << slot << "," << param;
    // Values shorter than the counts say (a JSON preset, a pushed report) are not read past.
    preset.scene.paramValues = QList<double>{1.0, 2.0};
    EXPECT_EQ(preset.paramValue(1, 0), -1.0);
}
