#include "VXPresetSingleTable.h"

#include "DecodeCheck.h"
#include "VXBlockDecoders.h"
#include "core/common/Console.h"
#include "core/model/VXBaseDefine.h"
#include "core/model/VXDeviceDimensions.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"

namespace velantro::decode {

namespace {

using T = PresetSingleTarget;
using Data = QByteArrayView;

// The expression lists are flat, with three neighbouring entries for each assignment.
constexpr int kExpEntriesPerAssignment = 3;

const VXDeviceDimensions& dims(const T& t)
{
    // Falls back to the dimensions found through the control's context, so that a message can be
    // measured and range-checked without a current preset.
    return t.preset ? t.preset->dimensions() : VXDeviceDimensions::instance(t.control.context());
}

// The preset's own read methods report failure as false; this turns it into the exception the
// other decoders throw.
void requireRead(bool stored, const char* what)
{
    if (!stored)
        throw ShortDataError(std::string(what) + " shorter than its layout");
}

// Only checks and does not write, so a handler can test several lists before changing the first.
// The null test has to come before size() is reached through the list.
template <class L> void requireEntry(const L& list, qint64 index, const char* what)
{
    if (!list)
        throw BadReplyError(std::string(what) + ": the list is not filled");
    requireIndex(index, list->size(), what);
}

QString bytesText(Data data)
{
    QStringList parts;
    // The cast makes bytes print as 0 to 255: the bytes 01 FF give "[1, 255]", and empty data
    // gives "[]".
    for (char c : data)
        parts.append(QString::number(quint8(c)));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// ---- Name and style of a list row ----------------------------------------

void listRowName(T& t, Data data)
{
    ByteReader r(data);
    const qint64 row = r.readInt32();
    // QList's operator[] needs an index inside the list, so the row is checked against the present
    // size; while the list is empty no row is accepted. The text is whatever follows the four
    // index bytes.
    requireIndex(row, t.control.presetList.size(), "preset row");
    t.control.presetList[row].name = getDataString(r.rest());
}

void listRowStyle(T& t, Data data)
{
    ByteReader r(data);
    const qint64 row = r.readInt32();
    requireIndex(row, t.control.presetList.size(), "preset row");
    // An empty style stays empty here, unlike in the list block.
    t.control.presetList[row].style = getDataString(r.rest());
}

// ---- index + value stores ------------------------------------------------

// The int32 pair (index, value) at data bytes 0-7 into the list `pick` gives.
template <class Pick> void indexValue(T& t, Data data, Pick pick, const char* what)
{
    ByteReader r(data);
    const qint64 index = r.readInt32();
    const int value = r.readInt32();
    // Both values are read by now, so short data throws even without a preset. `pick` runs only
    // when there is a preset to pick from.
    if (t.preset)
        storeEntry(pick(*t.preset), index, value, what);
}

// ---- Chain, pasted effect, assignments -----------------------------------

void effectChain(T& t, Data data)
{
    // Logged before decoding, so the bytes can be seen even when the chain is then rejected.
    consoleLine(QStringLiteral("eff:") + bytesText(data));
    if (t.preset)
        requireRead(t.preset->readEffectData(data, true), "effect chain");
}

// Data byte 0 not used; 1 int8 chain position; 2 int8 module id; 3-6 int32
// algorithm id; from 7, slotParamCount reals in the algorithm's knob order,
// stored by knob ID.
void pastedEffect(T& t, Data data)
{
    ByteReader r(data);
    r.skip(1);
    const int position = qint8(r.readByte());
    const int moduleId = qint8(r.readByte());
    const qint64 fxid = r.readInt32();
    const VXDeviceDimensions& d = dims(t);
    // The number of reals is the device's slot size, not the knob count of the algorithm, which is
    // looked up only later.
    const QList<double> values = r.readFloatList(d.slotParamCount);
    if (!t.preset)
        throw BadReplyError("pasted effect without a current preset");
    VXModelPreset& preset = *t.preset;
    requireEntry(preset.slot.effectSlotSequence, position, "pasted chain position");
    // Translates the chain position into a slot id, since knob values are stored by slot and not
    // by place in the chain. With the sequence 3, 0, 1, position 0 means slot 3.
    const int slotId = preset.slot.effectSlotSequence->at(position);
    requireIndex(slotId, d.presetSlotCount, "pasted slot id");
    const VXAlgorithmModelPtr model =
        VXModelManagerCenter::sharedInstance(t.control.context()).getAlgorithm(moduleId, fxid);
    if (!model)
        throw BadReplyError("pasted effect: no algorithm " + std::to_string(fxid) + " in module " +
                            std::to_string(moduleId));
    if (!preset.scene.paramValues)
        throw BadReplyError("pasted effect: the preset has no knob values");
    // All knobs or none.
    QList<double> params = *preset.scene.paramValues;
    for (const VXKnobModelPtr& knob : model->knobList) {
        // Keeps the entry inside its own slot. With 8 parameters per slot, ID 9 in slot 0 would
        // give entry 9, which belongs to slot 1.
        requireIndex(knob->ID, d.slotParamCount, "pasted knob ID");
        requireIndex(knob->position, values.size(), "pasted knob position");
        // Values arrive by knob position but are stored by knob ID. With 8 parameters per slot, a
        // knob in slot 2 with position 1 and ID 5 puts the second value into entry 2 * 8 + 5 = 21.
        storeEntry(params, qint64(slotId) * d.slotParamCount + knob->ID, values.at(knob->position),
                   "pasted knob value");
    }
    // The edited copy replaces the list only after the last knob has passed its checks. Entries of
    // the slot for which the algorithm has no knob keep their old values.
    preset.scene.paramValues = std::move(params);
}

// Bytes 0-5 quick knobs; 6-95 the expression block without its mode byte (a
// 0 is put in front, so the mode becomes 0); then presetCtrlCount *
// presetSlotCount raw CTRL target bytes.
void assignments(T& t, Data data)
{
    // Returns before reading anything, so without a preset the length of the data is not checked
    // either.
    if (!t.preset)
        return;
    VXModelPreset& preset = *t.preset;
    requireRead(preset.readKnobData(data), "quick knob block");
    constexpr qint64 kExpFrom = 6;
    constexpr qint64 kExpBytes = 90;
    // sliced() requires its range to lie within the data, so the 96 bytes must be confirmed first.
    if (data.size() < kExpFrom + kExpBytes)
        throw ShortDataError("expression block shorter than its layout");
    // Builds the layout readExpData takes, with the mode byte in front: 1 + 90 = 91 bytes.
    QByteArray exp(1, '\0');
    exp.append(data.sliced(kExpFrom, kExpBytes));
    requireRead(preset.readExpData(exp), "expression block");
    // The CTRL targets start at byte 6 + 90 = 96, and their number comes from the preset's own
    // dimensions.
    ByteReader ctrl = readerAt(data, kExpFrom + kExpBytes);
    preset.ctrl.ctrlTargetSlot = ctrl.readUInt8List(preset.dimensions().ctrlTargetCount());
}

// ---- Knob values, on/off, volume, tempo ----------------------------------

void knobValue(T& t, Data data)
{
    ByteReader r(data);
    const int slotId = r.readInt32();
    const int paramId = r.readInt32();
    const double value = r.readFloat();
    const VXDeviceDimensions& d = dims(t);
    // An unknown slot or parameter is not an error here; it only keeps the value out of the
    // preset.
    const bool inRange =
        slotId >= 0 && slotId < d.presetSlotCount && paramId >= 0 && paramId < d.slotParamCount;
    if (t.preset && inRange)
        storeEntry(t.preset->scene.paramValues, qint64(slotId) * d.slotParamCount + paramId, value,
                   "knob value");
    // Called even without a preset or with a position out of range, and after the store, so the
    // preset already holds the new value at this point.
    t.control.searchSync(slotId, paramId, value, true);
}

void slotStates(T& t, Data data)
{
    ByteReader r(data);
    QList<int> states = r.readInt8List(r.remaining());
    // The list is replaced whole and takes the length of the message, one signed state per byte.
    if (t.preset)
        t.preset->slot.effectSlotState = std::move(states);
}

// Slot ids at data bytes 0-2, parameter IDs at 3-5, reals at 6-17; a triple
// whose slot or parameter is out of range is skipped.
void threeKnobValues(T& t, Data data)
{
    const VXDeviceDimensions& d = dims(t);
    for (int i = 0; i < 3; ++i) {
        // The message is grouped by kind, so each value gets its own reader at a computed offset.
        // For i = 1 the slot is byte 1, the parameter byte 4 and the real bytes 10-13.
        const int slotId = qint8(readerAt(data, i).readByte());
        const int paramId = qint8(readerAt(data, 3 + i).readByte());
        const double value = readerAt(data, 6 + 4 * i).readFloat();
        consoleLine(QStringLiteral("slotId:%1 --- algId:%2 --- value:%3")
                        .arg(slotId)
                        .arg(paramId)
                        .arg(value));
        // The casts above turn 0xFF into -1, so a triple marked that way is passed over while the
        // remaining ones are still stored.
        if (slotId < 0 || slotId >= d.presetSlotCount || paramId < 0 || paramId >= d.slotParamCount)
            continue;
        if (t.preset)
            storeEntry(t.preset->scene.paramValues, qint64(slotId) * d.slotParamCount + paramId,
                       value, "knob value");
    }
}

// ---- Expression pedal ----------------------------------------------------

// Entry `entry` (0..2) of assignment `assignment`, or BadReplyError.
qint64 expPosition(qint64 assignment, qint64 entry)
{
    // The entry needs its own check: entry 4 of assignment 0 would otherwise give position 4,
    // which is entry 1 of assignment 1. The upper limit of the assignment is left to the caller's
    // check against the list size.
    requireIndex(entry, kExpEntriesPerAssignment, "expression entry");
    if (assignment < 0)
        throw BadReplyError("expression assignment " + std::to_string(assignment));
    return entry + kExpEntriesPerAssignment * assignment;
}

void expTarget(T& t, Data data)
{
    // All six values, 24 bytes, are read before the preset is tested, so a short message throws in
    // either case.
    ByteReader r(data);
    const qint64 assignment = r.readInt32();
    const qint64 entry = r.readInt32();
    const int target = r.readInt32();
    const int param = r.readInt32();
    const double min = r.readFloat();
    const double max = r.readFloat();
    if (!t.preset)
        return;
    VXModelPresetExp& exp = t.preset->exp;
    const qint64 p = expPosition(assignment, entry);
    // All four lists or none.
    requireEntry(exp.expTargetAlgorObjectList, p, "expression target");
    requireEntry(exp.expTargetAlgorEffectNum, p, "expression parameter");
    requireEntry(exp.expTargetAlgorMin, p, "expression minimum");
    requireEntry(exp.expTargetAlgorMax, p, "expression maximum");
    (*exp.expTargetAlgorObjectList)[p] = target;
    (*exp.expTargetAlgorEffectNum)[p] = param;
    (*exp.expTargetAlgorMin)[p] = min;
    (*exp.expTargetAlgorMax)[p] = max;
}

// The list is a template argument, so the minimum and the maximum each get a plain function with
// the signature a table row needs.
template <RealList VXModelPresetExp::*List> void expBound(T& t, Data data)
{
    ByteReader r(data);
    const qint64 assignment = r.readInt32();
    const qint64 entry = r.readInt32();
    const double value = r.readFloat();
    if (t.preset)
        storeEntry(t.preset->exp.*List, expPosition(assignment, entry), value, "expression bound");
}

// ---- CTRL ----------------------------------------------------------------

void ctrlTarget(T& t, Data data)
{
    ByteReader r(data);
    const qint64 ctrl = r.readInt32();
    const qint64 slotId = r.readInt32();
    const int target = r.readInt32();
    if (!t.preset)
        return;
    const VXDeviceDimensions& d = t.preset->dimensions();
    // Both indices are checked before they are combined into one entry. With 12 slots, CTRL 1 and
    // slot 3 give entry 15, while an unchecked slot 12 of CTRL 0 would land on the first target of
    // CTRL 1.
    requireIndex(ctrl, d.presetCtrlCount, "CTRL");
    requireIndex(slotId, d.presetSlotCount, "CTRL slot");
    storeEntry(t.preset->ctrl.ctrlTargetSlot, ctrl * d.presetSlotCount + slotId, target,
               "CTRL target");
}

// ---- List and selection --------------------------------------------------

void listBlock(T& t, Data data)
{
    // Decoded whole before the rows are replaced; the list object stays.
    t.control.presetList = readPresetListBlock(data);
}

void selected(T& t, Data data)
{
    const qint64 index = ByteReader(data).readInt32();
    // Checked against the fixed preset count and not the size of presetList, so a selection does
    // not depend on the list being loaded.
    requireIndex(index, VXModelPresetControl::kPresetCount, "selected preset");
    // Stores nothing itself; the control is asked for the preset at that index.
    t.control.requestPresetWithIndex(int(index));
}

const PresetSingleRow kRows[] = {
    {wire::preset::kName, listRowName},
    {wire::preset::kStyle, listRowStyle},
    {wire::preset::kQuickKnobTarget,
     [](T& t, Data d) {
         // The explicit IntList& return type matters: a lambda with a deduced type would return a
         // copy of the list, not the preset's own. The same holds for the other pick lambdas.
         indexValue(
             t, d, [](VXModelPreset& p) -> IntList& { return p.qKnob.quickAccessKnobTargetObject; },
             "quick knob target");
     }},
    {wire::preset::kQuickKnobParam,
     [](T& t, Data d) {
         indexValue(
             t, d,
             [](VXModelPreset& p) -> IntList& { return p.qKnob.quickAccessKnobTargetAlgorParam; },
             "quick knob parameter");
     }},
    {wire::preset::kFootswitchClick,
     [](T& t, Data d) {
         indexValue(
             t, d, [](VXModelPreset& p) -> IntList& { return p.fs.stompFSClick; },
             "footswitch click");
     }},
    {wire::preset::kFootswitchHold,
     [](T& t, Data d) {
         indexValue(
             t, d, [](VXModelPreset& p) -> IntList& { return p.fs.stompFSHold; },
             "footswitch hold");
     }},
    {wire::preset::kFootswitchABClick,
     [](T& t, Data d) {
         indexValue(
             t, d, [](VXModelPreset& p) -> IntList& { return p.fs.stompFSABClick; },
             "A/B footswitch");
     }},
    {wire::preset::kFootswitchBlock,
     [](T& t, Data d) {
         if (t.preset)
             requireRead(t.preset->readFSData(d), "footswitch block");
     }},
    {wire::preset::kEffectChain, effectChain},
    {wire::preset::kChainPaste, pastedEffect},
    {wire::preset::kAssignments, assignments},
    {wire::preset::kKnobValue, knobValue},
    {wire::preset::kSlotSwitch,
     [](T& t, Data d) {
         // Changes the state of one slot, while slotStates replaces the whole list.
         indexValue(
             t, d, [](VXModelPreset& p) -> IntList& { return p.slot.effectSlotState; },
             "slot state");
     }},
    {wire::preset::kVolume,
     [](T& t, Data d) {
         const int volume = ByteReader(d).readInt32();
         if (t.preset)
             t.preset->scene.presetVol = volume;
     }},
    {wire::preset::kTempo,
     [](T& t, Data d) {
         // Writes the same presetBPM that a drum BPM overwrites while drum sync is 1.
         const int tempo = ByteReader(d).readInt32();
         if (t.preset)
             t.preset->scene.presetBPM = tempo;
     }},
    {wire::preset::kSlotStates, slotStates},
    {wire::preset::kThreeKnobValues, threeKnobValues},
    {wire::preset::kThreeKnobValues2, threeKnobValues},
    {wire::preset::kExpTarget, expTarget},
    {wire::preset::kExpMin, expBound<&VXModelPresetExp::expTargetAlgorMin>},
    {wire::preset::kExpMax, expBound<&VXModelPresetExp::expTargetAlgorMax>},
    {wire::preset::kCtrl, ctrlTarget},
    {wire::preset::kListBlock, listBlock},
    {wire::preset::kSelected, selected},
};

} // namespace

std::span<const PresetSingleRow> presetSingleRows()
{
    return kRows;
}

const PresetSingleRow* findPresetSingleRow(qint32 subType)
{
    // Searches the same rows that presetSingleRows hands out, so a sub-type added to kRows is
    // found without further registration.
    return findRow(presetSingleRows(), &PresetSingleRow::subType, subType);
}

} // namespace velantro::decode
