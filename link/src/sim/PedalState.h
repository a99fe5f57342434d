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
// scene, 15 parameters per slot.
constexpr velantro::builder::PresetCounts kPedalCounts{7, 3, 12, 5, 1, 15};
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
    static PedalState factory(const Catalogue& catalogue);

    // Whole state as JSON text and back; nullopt when the text is not a state.
    std::string toJson() const;
    static std::optional<PedalState> fromJson(const std::string& text);
};

PresetData emptyPreset();
// The knob values of a model's defaults written into a slot of a preset.
void applyModelDefaults(PresetData& preset, int slotId, const Model* model);

// Reads the block form back into the struct (every block bounds-checked);
// false on malformed data or other counts than the pedal's.
bool parsePreset(const Bytes& bytes, PresetData& out);

} // namespace vxlink::sim
