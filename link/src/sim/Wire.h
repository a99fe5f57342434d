#pragma once

// The pedal's own table of addresses and sub-types. It is kept apart from the
// editor's on purpose: a slip on either side then shows as a failing
// end-to-end test instead of a shared mistake.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vxlink::sim {

using Bytes = std::vector<std::uint8_t>;

// Message types of sendMidiMessage.
constexpr std::int32_t kTypeRequest = 17;
constexpr std::int32_t kTypeSet = 18;

enum : std::uint32_t {
    kPresetListSave = 0x05000001,
    kPresetListMove = 0x05000003,
    kPresetListDelete = 0x05000005,
    kPresetListCopy = 0x05000006,
    kFactoryResetProgress = 0x05000007,
    kEnterUpdate = 0x0500000E,
    kPresetData = 0x10000000,
    kPresetSingle = 0x10000001,
    kPresetTransfer = 0x10000002, // request: export; set: import
    kGlobalBlock = 0x11000000,
    kGlobalSingle = 0x11000001,
    kUpdateProbe = 0x12000000,
    kDrumBlock = 0x13000000,
    kIrNames = 0x14000000,
    kIrWrite = 0x14000001,
    kIrRename = 0x14000002,
    kIrWritten = 0x14000003,
    kEqBlock = 0x16000000,
    kEqSwitch = 0x16000001,
    kEqValue = 0x16000002,
    kOperationResult = 0x17000000,
    kCloneNames = 0x18000000,
    kCloneWrite = 0x18000001,
    kCloneRename = 0x18000002,
    kCloneWritten = 0x18000003,
};

// Sub-types of kPresetSingle (the first int32 of its payload).
enum : std::int32_t {
    kRename = 0x01010001,
    kStyle = 0x01010004,
    kQuickKnobTarget = 0x01020001,
    kQuickKnobParam = 0x01020002,
    kFsClick = 0x01030001,
    kFsHold = 0x01030002,
    kFsABClick = 0x01030003,
    kFsReset = 0x01030004, // also the pushed footswitch block
    kChainPushed = 0x01040000,
    kChainEdit = 0x01040001,
    kModelChange = 0x01040002,
    kPaste = 0x01040003,
    kAssignmentsPushed = 0x01040004,
    kKnobValue = 0x01050001,
    kSlotSwitch = 0x01050002,
    kVolume = 0x01050003,
    kTempo = 0x01050004,
    kSlotStatesPushed = 0x01050007,
    kThreeKnobs = 0x01050008,
    kExpTarget = 0x01070002,
    kExpMin = 0x01070003,
    kExpMax = 0x01070004,
    kCtrlTarget = 0x01080001,
    kPresetList = 0x010A0000,
    kCurrentIndex = 0x010A0001,
};

// Sub-addresses of kGlobalSingle that are not fields of the global block.
enum : std::int32_t {
    kOverloadSub = 0x700,
    kModifiedSub = 0x800,
    kDrumStateSub = 0x8100,
    kDrumStyleGenreSub = 0x8200, // style in the low 16 bits, genre in the high
    kDrumStyleSub = 0x8300,
    kDrumBpmSub = 0x8400,
    kDrumSyncSub = 0x8500,
    kDrumVolumeSub = 0x8600,
};

// Little-endian int32 values, the shape of most short answers.
Bytes ints(std::initializer_list<std::int64_t> values);
void append(Bytes& out, const Bytes& more);

} // namespace vxlink::sim
