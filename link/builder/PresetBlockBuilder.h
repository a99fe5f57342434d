#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds preset data in the pedal's binary block form from a plain struct.
// Standard C++ only: the simulated pedal inside the link library produces its
// presets with it, and the tests their fixtures, so both stay in step.
//
// Block: 4 bytes unused (zero) | int32 length L = payload + 4 | int32 tag =
// kind << 16 | payload. Integers little-endian, reals IEEE single precision.
namespace velantro::builder {

using Bytes = std::vector<std::uint8_t>;

enum BlockKind : int {
    kCountsBlock = 0,
    kInfoBlock = 1,
    kQuickKnobBlock = 2,
    kFootswitchBlock = 3,
    kChainBlock = 4,
    kValuesBlock = 5,
    kSkippedBlock = 6,
    kExpressionBlock = 7,
    kCtrlBlock = 8,
    kVersionBlock = 9,
};

// The six dimension counts of block 0 (each written as one unsigned byte).
struct PresetCounts {
    int fsCount = 7;
    int fsABCount = 3;
    int slotCount = 12;
    int ctrlCount = 5;
    int sceneCount = 1;
    int slotParamCount = 16;
};

// One preset. Lists may be left short or empty: the builder pads them to the
// length the counts give (the chain sequence with -1, an empty position;
// everything else with 0) and cuts longer ones, so its output always parses.
struct PresetData {
    PresetCounts counts;
    std::string name;  // ASCII, at most 16 characters kept
    std::string style; // ASCII, at most 9 characters kept

    std::vector<int> quickKnobObject; // 3
    std::vector<int> quickKnobParam;  // 3

    std::vector<int> fsClick;   // fsCount
    std::vector<int> fsHold;    // fsCount
    std::vector<int> fsABClick; // fsABCount

    std::vector<int> slotSequence;  // slotCount: slot id per chain position
    std::vector<int> slotModule;    // slotCount: module id per slot id
    std::vector<int> slotAlgorithm; // slotCount: algorithm id per slot id (int32)
    std::vector<int> slotState;     // sceneCount * slotCount

    // sceneCount * slotCount * slotParamCount; slot s, parameter k of scene 0
    // at s * slotParamCount + k.
    std::vector<float> paramValues;
    int volume = 0; // int16
    int bpm = 120;  // int16

    int expMode = 0;               // unsigned byte
    std::vector<int> expObject;    // 9
    std::vector<int> expEffectNum; // 9
    std::vector<float> expMin;     // 9
    std::vector<float> expMax;     // 9

    std::vector<int> ctrlLED;        // ctrlCount, unsigned bytes
    std::vector<int> ctrlTargetSlot; // slotCount * ctrlCount: slot s of CTRL c at s + c * slotCount

    float version = 1.0f;
    std::int32_t versionNumber = 0;
};

// Little-endian writers for hand-made (also malformed) data.
void appendInt(Bytes& out, std::int64_t value, int width);
void appendFloat(Bytes& out, float value);
// A fixed-width text field: the text cut to width - 1 bytes, zero-filled.
void appendText(Bytes& out, const std::string& text, int width);

// Frames one block; `extraTagBits` sets tag bits outside 16..23, which the
// reader ignores.
Bytes block(int kind, const Bytes& payload, std::uint32_t extraTagBits = 0);

// Payloads of each kind.
Bytes countsPayload(const PresetCounts& counts);
Bytes infoPayload(const PresetData& preset);
Bytes quickKnobPayload(const PresetData& preset);
Bytes footswitchPayload(const PresetData& preset);
Bytes chainPayload(const PresetData& preset);
Bytes valuesPayload(const PresetData& preset);
Bytes expressionPayload(const PresetData& preset);
Bytes ctrlPayload(const PresetData& preset);
Bytes versionPayload(const PresetData& preset);

// The whole preset, blocks in the pedal's order 0, 1, 2, 3, 4, 5, 7, 8, 9.
Bytes buildPreset(const PresetData& preset);

// The pedal's report that the chain changed or a module was added: the three
// chain lists, the slotCount slot states, then the added slot id (int8).
Bytes pushedChainPayload(const PresetData& preset, int addedSlotId);

} // namespace velantro::builder
