// Edits of the current preset's working copy. Each is echoed with its own
// bytes and marks the preset edited, except where a comment says otherwise.
#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

#include <algorithm>

namespace vxlink::sim {

namespace {

namespace b = velantro::builder;

template <class T> bool setAt(std::vector<T>& list, int index, T value)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return false;
    list[static_cast<std::size_t>(index)] = value;
    return true;
}

void echo(const Message& m, PedalOutput& out, PedalCore& pedal, bool edited)
{
    out.reply(kPresetSingle, m.bytes);
    if (edited)
        pedal.markEdited(out);
}

// Which list of the working copy a two-int edit (index, value) writes.
std::vector<int>* indexedList(PresetData& p, std::int32_t sub)
{
    switch (sub) {
    case kQuickKnobTarget:
        return &p.quickKnobObject;
    case kQuickKnobParam:
        return &p.quickKnobParam;
    case kFsClick:
        return &p.fsClick;
    case kFsHold:
        return &p.fsHold;
    case kFsABClick:
        return &p.fsABClick;
    default:
        return nullptr;
    }
}

void indexedValue(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.i32();
    const int value = m.in.i32();
    std::vector<int>* list = indexedList(pedal.edit(), m.sub);
    echo(m, out, pedal, list && setAt(*list, index, value));
}

// Footswitch reset: the assignments of an empty preset, reported as the block.
void footswitchReset(PedalCore& pedal, const Message&, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    const PresetData fresh = emptyPreset(pedal.slotParamCount);
    p.fsClick = fresh.fsClick;
    p.fsHold = fresh.fsHold;
    p.fsABClick = fresh.fsABClick;
    Bytes bytes = ints({kFsReset});
    append(bytes, b::footswitchPayload(p));
    out.reply(kPresetSingle, bytes);
    pedal.markEdited(out);
}

int chainLength(const PresetData& p)
{
    const auto& seq = p.slotSequence;
    return static_cast<int>(std::find(seq.begin(), seq.end(), -1) - seq.begin());
}

int freeSlot(const PresetData& p)
{
    for (int slot = 0; slot < p.counts.slotCount; ++slot) {
        if (std::find(p.slotSequence.begin(), p.slotSequence.end(), slot) == p.slotSequence.end())
            return slot;
    }
    return -1;
}

void setModel(PedalCore& pedal, int slot, int moduleId, std::int32_t fxid)
{
    PresetData& p = pedal.edit();
    const auto s = static_cast<std::size_t>(slot);
    p.slotModule[s] = moduleId;
    p.slotAlgorithm[s] = fxid;
    applyModelDefaults(p, slot, pedal.catalogue().model(moduleId, fxid));
}

void clearSlot(PedalCore& pedal, int slot)
{
    PresetData& p = pedal.edit();
    const auto s = static_cast<std::size_t>(slot);
    p.slotModule[s] = -1;
    p.slotAlgorithm[s] = 0;
    p.slotState[s] = 0;
    applyModelDefaults(p, slot, nullptr);
}

// Chain edits and pastes: old position, new position, module (int8 each),
// fxid; a paste then carries the values of the model's knobs in knob order.
// Add (old -1), remove (new -1), replace (old == new), move; the sequence
// stays packed, empty positions (-1) only at its end. The chain is pushed
// (with the added or replaced slot id) before the echo.
void chainEdit(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    const int oldPos = m.in.i8();
    const int newPos = m.in.i8();
    const int moduleId = m.in.i8();
    const std::int32_t fxid = m.in.i32();
    const int perSlot = p.counts.slotParamCount;
    std::vector<float> byPosition(static_cast<std::size_t>(perSlot), 0.0f);
    if (m.sub == kPaste) {
        for (std::size_t k = 0; k < byPosition.size() && m.in.has(4); ++k)
            byPosition[k] = m.in.f32();
    }

    auto& seq = p.slotSequence;
    const int length = chainLength(p);
    int added = -1;
    int slot = -1;
    int position = -1;
    if (oldPos == -1 && newPos >= 0) {
        slot = freeSlot(p);
        if (length < p.counts.slotCount && slot >= 0) {
            position = std::min(newPos, length);
            seq.insert(seq.begin() + position, slot);
            seq.pop_back();
            setModel(pedal, slot, moduleId, fxid);
            p.slotState[static_cast<std::size_t>(slot)] = 1;
            added = slot;
        }
    } else if (oldPos >= 0 && oldPos < length && newPos == -1) {
        clearSlot(pedal, seq[static_cast<std::size_t>(oldPos)]);
        seq.erase(seq.begin() + oldPos);
        seq.push_back(-1);
    } else if (oldPos >= 0 && oldPos < length && newPos == oldPos) {
        position = oldPos;
        slot = seq[static_cast<std::size_t>(oldPos)];
        setModel(pedal, slot, moduleId, fxid);
        p.slotState[static_cast<std::size_t>(slot)] = 1;
        added = slot;
    } else if (oldPos >= 0 && oldPos < length && newPos >= 0 && m.sub == kChainEdit) {
        const int moved = seq[static_cast<std::size_t>(oldPos)];
        seq.erase(seq.begin() + oldPos);
        seq.insert(seq.begin() + std::min(newPos, length - 1), moved);
    } else {
        // Nothing to do: the chain as it is, not edited.
        pedal.pushChain(-1, out);
        out.reply(kPresetSingle, m.bytes);
        return;
    }
    if (m.sub == kChainEdit) {
        pedal.pushChain(added, out);
        echo(m, out, pedal, true);
        return;
    }
    if (position < 0) {
        // A paste that removed: the chain only.
        pedal.pushChain(-1, out);
        return;
    }
    // The values by knob position stored by knob id; the echo carries the
    // position the pasted model took.
    if (const Model* model = pedal.catalogue().model(moduleId, fxid)) {
        for (const Knob& knob : model->knobs) {
            if (knob.id >= 0 && knob.id < perSlot && knob.position >= 0 && knob.position < perSlot)
                p.paramValues[static_cast<std::size_t>(slot * perSlot + knob.id)] =
                    byPosition[static_cast<std::size_t>(knob.position)];
        }
    }
    pedal.pushChain(-1, out);
    Bytes bytes = ints({kPaste});
    for (int v : {oldPos, position, moduleId})
        b::appendInt(bytes, v, 1);
    b::appendInt(bytes, fxid, 4);
    for (float v : byPosition)
        b::appendFloat(bytes, v);
    out.reply(kPresetSingle, bytes);
    pedal.markEdited(out);
}

// Slot (int8), module (int8), fxid: the slot takes the model at its defaults.
void modelChange(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int slot = m.in.i8();
    const int moduleId = m.in.i8();
    const std::int32_t fxid = m.in.i32();
    if (slot < 0 || slot >= pedal.edit().counts.slotCount) {
        echo(m, out, pedal, false);
        return;
    }
    setModel(pedal, slot, moduleId, fxid);
    pedal.pushChain(-1, out);
    echo(m, out, pedal, true);
}

void knobValue(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int slot = m.in.i32();
    const int param = m.in.i32();
    const float value = m.in.f32();
    echo(m, out, pedal, pedal.storeKnob(slot, param, value));
}

void slotSwitch(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int slot = m.in.i32();
    const int state = m.in.i32();
    PresetData& p = pedal.edit();
    echo(m, out, pedal, slot < p.counts.slotCount && setAt(p.slotState, slot, state));
}

void volumeOrTempo(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int value = m.in.i32();
    (m.sub == kVolume ? pedal.edit().volume : pedal.edit().bpm) = value;
    echo(m, out, pedal, true);
}

// Expression entries: assignment a and entry e address position e + 3a of
// the four lists.
int expressionPosition(int assignment, int entry)
{
    const int at = entry + 3 * assignment;
    return at >= 0 && at < 9 ? at : -1;
}

// Assignment, entry, target slot, parameter (int32 each), minimum, maximum.
void expressionTarget(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int assignment = m.in.i32();
    const int entry = m.in.i32();
    const int target = m.in.i32();
    const int param = m.in.i32();
    const float min = m.in.f32();
    const float max = m.in.f32();
    const int at = expressionPosition(assignment, entry);
    PresetData& p = pedal.edit();
    if (at >= 0) {
        const auto i = static_cast<std::size_t>(at);
        p.expObject[i] = target;
        p.expEffectNum[i] = param;
        p.expMin[i] = min;
        p.expMax[i] = max;
    }
    echo(m, out, pedal, at >= 0);
}

void expressionBound(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int assignment = m.in.i32();
    const int entry = m.in.i32();
    const float value = m.in.f32();
    PresetData& p = pedal.edit();
    echo(m, out, pedal,
         setAt(m.sub == kExpMin ? p.expMin : p.expMax, expressionPosition(assignment, entry),
               value));
}

// CTRL c, slot s, on/off: stored at s + c * slotCount.
void ctrlTarget(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int ctrl = m.in.i32();
    const int slot = m.in.i32();
    const int value = m.in.i32();
    PresetData& p = pedal.edit();
    const int slots = p.counts.slotCount;
    const bool valid = slot >= 0 && slot < slots && ctrl >= 0 && ctrl < p.counts.ctrlCount;
    echo(m, out, pedal, valid && setAt(p.ctrlTargetSlot, ctrl * slots + slot, value));
}

// The preset index (the current one when absent), then its blocks; an index
// out of range gets the index alone.
void presetData(PedalCore& pedal, const Message& m, PedalOutput& out)
{
    const int index = m.in.has(4) ? m.in.i32() : pedal.state.current;
    Bytes bytes = ints({index});
    if (PedalCore::validPreset(index))
        append(bytes,
               b::buildPreset(index == pedal.state.current ? pedal.edit() : pedal.stored(index)));
    out.reply(kPresetData, bytes);
}

constexpr Route kRoutes[] = {
    {kPresetData, Kind::Request, 0, presetData},
    {kPresetSingle, Kind::Set, kQuickKnobTarget, indexedValue},
    {kPresetSingle, Kind::Set, kQuickKnobParam, indexedValue},
    {kPresetSingle, Kind::Set, kFsClick, indexedValue},
    {kPresetSingle, Kind::Set, kFsHold, indexedValue},
    {kPresetSingle, Kind::Set, kFsABClick, indexedValue},
    {kPresetSingle, Kind::Set, kFsReset, footswitchReset},
    {kPresetSingle, Kind::Set, kChainEdit, chainEdit},
    {kPresetSingle, Kind::Set, kPaste, chainEdit},
    {kPresetSingle, Kind::Set, kModelChange, modelChange},
    {kPresetSingle, Kind::Set, kKnobValue, knobValue},
    {kPresetSingle, Kind::Set, kSlotSwitch, slotSwitch},
    {kPresetSingle, Kind::Set, kVolume, volumeOrTempo},
    {kPresetSingle, Kind::Set, kTempo, volumeOrTempo},
    {kPresetSingle, Kind::Set, kExpTarget, expressionTarget},
    {kPresetSingle, Kind::Set, kExpMin, expressionBound},
    {kPresetSingle, Kind::Set, kExpMax, expressionBound},
    {kPresetSingle, Kind::Set, kCtrlTarget, ctrlTarget},
};

} // namespace

std::span<const Route> presetEditRoutes()
{
    return kRoutes;
}

Bytes assignmentsPayload(const PresetData& p)
{
    Bytes bytes = b::quickKnobPayload(p);
    const Bytes expression = b::expressionPayload(p);
    bytes.insert(bytes.end(), expression.begin() + 1, expression.end()); // without the mode byte
    for (int v : p.ctrlTargetSlot)
        b::appendInt(bytes, v, 1);
    return bytes;
}

} // namespace vxlink::sim
