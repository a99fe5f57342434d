#pragma once

// What a player does on the pedal itself, and the report the pedal pushes
// for it. An edit of the current preset's working copy also pushes the
// modified flag when it turns to 1. Arguments are checked by the caller.
#include "sim/PedalCore.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vxlink::sim {

class PedalOutput;

namespace onPedal {

constexpr int kExpEntries = 9;

// A footswitch chose preset `index`: the current index, then its preset.
void selectPreset(PedalCore& pedal, int index, PedalOutput& out);
void turnKnob(PedalCore& pedal, int slotId, int paramId, float value, PedalOutput& out);
void turnKnobs(PedalCore& pedal, const std::array<int, 3>& slotIds,
               const std::array<int, 3>& paramIds, const std::array<float, 3>& values,
               PedalOutput& out);
void reportOverload(PedalCore& pedal, int state, PedalOutput& out);
// Progress 0, 25, 50, 75, the state back to factory, then 100.
void factoryReset(PedalCore& pedal, PedalOutput& out);

// One signed byte per slot, all at once.
void setSlotStates(PedalCore& pedal, const std::vector<int>& states, PedalOutput& out);
void switchSlot(PedalCore& pedal, int slotId, int state, PedalOutput& out);

struct Assignments {
    std::array<int, 3> quickKnobSlot{};
    std::array<int, 3> quickKnobParam{};
    // Entry e of expression assignment a at e + 3a.
    std::array<int, kExpEntries> expSlot{};
    std::array<int, kExpEntries> expParam{};
    std::array<float, kExpEntries> expMin{};
    std::array<float, kExpEntries> expMax{};
    // Slot s of CTRL c at s + c * slotCount.
    std::vector<int> ctrlTargetSlot;
};
// Quick knobs, expression and CTRL assignments in one report; the
// expression mode becomes 0, as the editor reads that report.
void setAssignments(PedalCore& pedal, const Assignments& assignments, PedalOutput& out);
void setFootswitches(PedalCore& pedal, const std::vector<int>& click, const std::vector<int>& hold,
                     const std::vector<int>& abClick, PedalOutput& out);
void setVolume(PedalCore& pedal, int volume, PedalOutput& out);
void setTempo(PedalCore& pedal, int bpm, PedalOutput& out);
// A preset's name (16 characters kept) or style (9) changed.
void renamePreset(PedalCore& pedal, int index, const std::optional<std::string>& name,
                  const std::optional<std::string>& style, PedalOutput& out);
// Reports as the pedal sends them unasked for: the current preset whole, the
// preset list, the chain (with the slot id just added or -1).
void pushCurrentPreset(PedalCore& pedal, PedalOutput& out);
void pushPresetList(PedalCore& pedal, PedalOutput& out);
void pushChain(PedalCore& pedal, int addedSlotId, PedalOutput& out);

// True for a sub-address that setGlobal stores (a field of the global
// block or a drum value).
bool isGlobalValue(std::int32_t sub);
void setGlobal(PedalCore& pedal, std::int32_t sub, std::int32_t value, PedalOutput& out);
void setDrum(PedalCore& pedal, const DrumState& drum, PedalOutput& out);
void setEqValue(PedalCore& pedal, int index, float value, PedalOutput& out);
void setEqSwitch(PedalCore& pedal, int on, PedalOutput& out);

} // namespace onPedal

} // namespace vxlink::sim
