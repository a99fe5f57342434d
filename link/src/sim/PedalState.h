#pragma once

#include "PresetBlockBuilder.h"
#include "sim/Catalogue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vxlink::sim {

using velantro::builder::Bytes;
using velantro::builder::PresetData;

constexpr int kPresetCount = 240;
constexpr int kUserIrCount = 20;
constexpr int kUserCloneCount = 10;
constexpr int kEqValueCount = 31;
constexpr int kGlobalBlockSize = 51;
// The pedal's counts: 7 footswitches, 3 A/B entries, 12 slots, 5 CTRLs, one
// scene, and by default 15 parameters per slot. Firmware differs in the last
// one only (a test control sets it), so that one is a range.
constexpr velantro::builder::PresetCounts kPedalCounts{7, 3, 12, 5, 1, 15};
constexpr int kMinSlotParamCount = 1;
constexpr int kMaxSlotParamCount = 64;
velantro::builder::PresetCounts pedalCounts(int slotParamCount);
bool validSlotParamCount(int count);
// What a deleted preset is called.
constexpr const char* kEmptyPresetName = "Velantro Studio";

struct StoredPreset {
    std::int32_t id = 0; // stays with the preset when the list is reordered
    PresetData data;
};

struct DrumState {
    int state = 0;
    int genre = 0;
    int style = 0;
    int bpm = 120;
    int sync = 0;
    int volume = 80;
};

struct UserSlot {
    std::string name; // at most 16 characters
    Bytes data;       // what the last write carried
};

// Everything the pedal keeps. The current preset is edited in a working copy
// (`edit`); saving writes it back, choosing another preset discards it.
struct PedalState {
    std::vector<StoredPreset> presets;
    PresetData edit;
    int current = 0;
    int modified = 0;
    std::array<std::uint8_t, kGlobalBlockSize> global{};
    DrumState drum;
    std::array<float, kEqValueCount> eq{};
    int eqSwitch = 0;
    std::array<UserSlot, kUserIrCount> userIrs;
    std::array<UserSlot, kUserCloneCount> userClones;

    // The state of a new pedal, its presets built from the catalogue.
    static PedalState factory(const Catalogue& catalogue, int slotParamCount);

    // Whole state as JSON text and back; nullopt when the text is not a
    // state. A state kept with another parameter count is laid out for
    // `slotParamCount` (see setSlotParamCount).
    std::string toJson() const;
    static std::optional<PedalState> fromJson(const std::string& text, int slotParamCount);

    // Every preset laid out for another parameter count.
    void setSlotParamCount(int count);
};

PresetData emptyPreset(int slotParamCount);
// The knob values laid out for another parameter count: each slot keeps its
// first values, new ones are 0.
void setSlotParamCount(PresetData& preset, int count);
// The knob values of a model's defaults written into a slot of a preset.
void applyModelDefaults(PresetData& preset, int slotId, const Model* model);

// Reads the block form back into the struct (every block bounds-checked);
// false on malformed data, other fixed counts than the pedal's or a
// parameter count out of range.
bool parsePreset(const Bytes& bytes, PresetData& out);

} // namespace vxlink::sim
