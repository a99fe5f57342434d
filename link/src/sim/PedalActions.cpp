/*
 * Changes the pedal's state as a player's hand would and sends the report that belongs to each
 * change. Edits of the current preset work on the copy from edit(), send their own report first
 * and then call markEdited, which adds the modified flag only when it was not yet 1. Global, drum
 * and EQ changes just set the dirty mark for a later flush, while a rename and a factory reset
 * commit at once. Indexes are largely taken as given, so the caller has to check them first.
 */
#include "sim/PedalActions.h"

#include "PresetBlockBuilder.h"
#include "sim/Families.h"
#include "sim/Pedal.h"

#include <algorithm>

namespace vxlink::sim::onPedal {

namespace b = velantro::builder;

namespace {

// The sub-address goes in front of the data, the framing that slot states, assignments,
// footswitches and renames share.
void presetReport(PedalOutput& out, std::int32_t sub, const Bytes& data)
{
    Bytes bytes = ints({sub});
    append(bytes, data);
    out.reply(kPresetSingle, bytes);
}

} // namespace

void selectPreset(PedalCore& pedal, int index, PedalOutput& out)
{
    // Selecting comes first, so after an edited preset the receiver sees the modified flag drop to
    // 0 before it learns the new index.
    pedal.select(index, out);
    out.reply(kPresetSingle, ints({kCurrentIndex, index}));
}

void turnKnob(PedalCore& pedal, int slotId, int paramId, float value, PedalOutput& out)
{
    // For a tempo-sync switch this also moves the partner knob; the report below names just the
    // knob that was turned.
    pedal.storeKnob(slotId, paramId, value);
    Bytes bytes = ints({kKnobValue, slotId, paramId});
    b::appendFloat(bytes, value);
    out.reply(kPresetSingle, bytes);
    pedal.markEdited(out);
}

void turnKnobs(PedalCore& pedal, const std::array<int, 3>& slotIds,
               const std::array<int, 3>& paramIds, const std::array<float, 3>& values,
               PedalOutput& out)
{
    // The order is the three slot ids, the three parameter ids (one byte each), then the three
    // values, so entry i of each group describes the same knob.
    Bytes bytes = ints({kThreeKnobs});
    for (int v : slotIds)
        b::appendInt(bytes, v, 1);
    for (int v : paramIds)
        b::appendInt(bytes, v, 1);
    for (std::size_t i = 0; i < 3; ++i) {
        b::appendFloat(bytes, values[i]);
        pedal.storeKnob(slotIds[i], paramIds[i], values[i]);
    }
    out.reply(kPresetSingle, bytes);
    // Called once after the loop, so three knobs turned together cause at most one modified
    // report.
    pedal.markEdited(out);
}

void reportOverload(PedalCore& pedal, int state, PedalOutput& out)
{
    pedal.overload = state;
    out.reply(kGlobalSingle, ints({kOverloadSub, state}));
}

void factoryReset(PedalCore& pedal, PedalOutput& out)
{
    for (int progress : {0, 25, 50, 75})
        out.reply(kFactoryResetProgress, ints({progress}));
    // The new state is built for the parameter count now in use, so a reset does not undo an
    // earlier setSlotParamCount. Overload is outside the state and has to be cleared separately.
    pedal.state = PedalState::factory(pedal.catalogue(), pedal.slotParamCount);
    pedal.overload = 0;
    // The file is written before 100 is reported, so the end of the progress comes after the
    // attempt to save.
    pedal.commit();
    out.reply(kFactoryResetProgress, ints({100}));
}

void setSlotStates(PedalCore& pedal, const std::vector<int>& states, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    Bytes data;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // A list longer than the preset's own is stored up to that length, yet reported in full.
        if (i < p.slotState.size())
            p.slotState[i] = states[i];
        b::appendInt(data, states[i], 1);
    }
    presetReport(out, kSlotStatesPushed, data);
    pedal.markEdited(out);
}

void switchSlot(PedalCore& pedal, int slotId, int state, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    if (slotId >= 0 && static_cast<std::size_t>(slotId) < p.slotState.size())
        p.slotState[static_cast<std::size_t>(slotId)] = state;
    out.reply(kPresetSingle, ints({kSlotSwitch, slotId, state}));
    pedal.markEdited(out);
}

void setAssignments(PedalCore& pedal, const Assignments& a, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    p.quickKnobObject.assign(a.quickKnobSlot.begin(), a.quickKnobSlot.end());
    p.quickKnobParam.assign(a.quickKnobParam.begin(), a.quickKnobParam.end());
    p.expMode = 0;
    p.expObject.assign(a.expSlot.begin(), a.expSlot.end());
    p.expEffectNum.assign(a.expParam.begin(), a.expParam.end());
    p.expMin.assign(a.expMin.begin(), a.expMin.end());
    p.expMax.assign(a.expMax.begin(), a.expMax.end());
    p.ctrlTargetSlot = a.ctrlTargetSlot;
    // A short list is filled up with 0 and a long one is cut, because the payload and the saved
    // preset rely on one entry per slot and CTRL.
    p.ctrlTargetSlot.resize(static_cast<std::size_t>(p.counts.slotCount * p.counts.ctrlCount), 0);
    // The payload is built from p, so the lists above must all be stored before this call.
    presetReport(out, kAssignmentsPushed, assignmentsPayload(p));
    pedal.markEdited(out);
}

void setFootswitches(PedalCore& pedal, const std::vector<int>& click, const std::vector<int>& hold,
                     const std::vector<int>& abClick, PedalOutput& out)
{
    PresetData& p = pedal.edit();
    p.fsClick = click;
    p.fsHold = hold;
    p.fsABClick = abClick;
    // All three lists are brought to the pedal's counts before the payload is built from them;
    // missing entries become 0.
    p.fsClick.resize(static_cast<std::size_t>(p.counts.fsCount), 0);
    p.fsHold.resize(static_cast<std::size_t>(p.counts.fsCount), 0);
    p.fsABClick.resize(static_cast<std::size_t>(p.counts.fsABCount), 0);
    presetReport(out, kFsReset, b::footswitchPayload(p));
    pedal.markEdited(out);
}

void setVolume(PedalCore& pedal, int volume, PedalOutput& out)
{
    pedal.edit().volume = volume;
    out.reply(kPresetSingle, ints({kVolume, volume}));
    pedal.markEdited(out);
}

void setTempo(PedalCore& pedal, int bpm, PedalOutput& out)
{
    pedal.edit().bpm = bpm;
    out.reply(kPresetSingle, ints({kTempo, bpm}));
    pedal.markEdited(out);
}

void renamePreset(PedalCore& pedal, int index, const std::optional<std::string>& name,
                  const std::optional<std::string>& style, PedalOutput& out)
{
    const std::pair<std::int32_t, const std::optional<std::string>*> changes[] = {{kRename, &name},
                                                                                  {kStyle, &style}};
    for (auto [sub, text] : changes) {
        if (!*text)
            continue;
        // The widths include the closing zero: 17 bytes for 16 characters, 10 bytes for 9.
        const int width = sub == kRename ? 17 : 10;
        Bytes field;
        b::appendText(field, **text, width);
        // The kept text is read back from the padded field, so the pedal stores exactly what it
        // reports, cut included.
        const std::string kept(field.begin(), std::find(field.begin(), field.end(), 0));
        // The current preset exists twice, stored and as the working copy. Renaming both keeps the
        // new name when the edits are later discarded, and leaves the other edits as they are.
        for (PresetData* target :
             {&pedal.stored(index), index == pedal.state.current ? &pedal.edit() : nullptr}) {
            if (target)
                (sub == kRename ? target->name : target->style) = kept;
        }
        Bytes data = ints({index});
        append(data, field);
        presetReport(out, sub, data);
    }
    // One commit after the loop, so changing name and style together writes the file once.
    pedal.commit();
}

void pushCurrentPreset(PedalCore& pedal, PedalOutput& out)
{
    Bytes bytes = ints({pedal.state.current});
    // The working copy is sent, so edits that are not yet stored are included.
    append(bytes, b::buildPreset(pedal.edit()));
    out.reply(kPresetData, bytes);
}

void pushPresetList(PedalCore& pedal, PedalOutput& out)
{
    out.reply(kPresetSingle, presetListBlock(pedal));
}

void pushChain(PedalCore& pedal, int addedSlotId, PedalOutput& out)
{
    pedal.pushChain(addedSlotId, out);
}

bool isGlobalValue(std::int32_t sub)
{
    // The default DrumState serves only to ask whether the address is a drum value; the value it
    // returns is ignored.
    return drumValue(DrumState{}, sub).has_value() || isGlobalField(sub);
}

void setGlobal(PedalCore& pedal, std::int32_t sub, std::int32_t value, PedalOutput& out)
{
    // Drum addresses are tried first, and the block is touched only when the drum does not take
    // the address.
    if (!storeDrumValue(pedal, sub, value))
        storeGlobalField(pedal, sub, value);
    pedal.changed();
    out.reply(kGlobalSingle, ints({sub, value}));
}

void setDrum(PedalCore& pedal, const DrumState& drum, PedalOutput& out)
{
    pedal.state.drum = drum;
    pedal.changed();
    out.reply(kDrumBlock, drumBlock(drum));
}

void setEqValue(PedalCore& pedal, int index, float value, PedalOutput& out)
{
    // The index is used as it comes and must lie between 0 and kEqValueCount - 1.
    pedal.state.eq[static_cast<std::size_t>(index)] = value;
    pedal.changed();
    Bytes bytes = ints({index});
    b::appendFloat(bytes, value);
    out.reply(kEqValue, bytes);
}

void setEqSwitch(PedalCore& pedal, int on, PedalOutput& out)
{
    pedal.state.eqSwitch = on;
    pedal.changed();
    out.reply(kEqSwitch, ints({kEqSwitch, on}));
}

} // namespace vxlink::sim::onPedal
