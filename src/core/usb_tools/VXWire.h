#pragma once

#include <QtGlobal>

// Every address, sub-type and sub-address the editor sends or decodes, each
// named once. Code and comments use these names; a number on the wire is
// written nowhere else in the editor. (The simulated pedal keeps its own
// table on purpose, so that a slip on either side fails the end-to-end tests.)
//
// An address is 32 bits; its top byte names the area. Messages of type 17
// ask for data, type 18 sets it (VXDevice::kRequest, VXDevice::kSet). A
// notice (VXMessageNoticeEvent) carries the address of a reply, or for the
// two single-value addresses the sub-type or sub-address decoded.
namespace velantro::wire {

// ---- 0x05: preset-list operations and update mode --------------------------
inline constexpr quint32 kSavePreset = 0x05000001;   // {pos, name}
inline constexpr quint32 kMovePreset = 0x05000003;   // {oldIndex, newIndex}
inline constexpr quint32 kDeletePreset = 0x05000005; // {index}; answered by kOperationResult
inline constexpr quint32 kCopyPreset = 0x05000006;   // {src, des}
// Sent by the pedal: a factory reset started on the pedal, int32 percent.
inline constexpr quint32 kFactoryResetProgress = 0x05000007;
// Empty payload: the pedal restarts in firmware update mode.
inline constexpr quint32 kEnterUpdate = 0x0500000E;

// ---- 0x10: preset data -----------------------------------------------------
// Request {index}; reply: int32 preset number, then the preset's bytes.
inline constexpr quint32 kCurrentPreset = 0x10000000;
// One preset value, int32 sub-type first (namespace preset below); also the
// preset list and the selected preset.
inline constexpr quint32 kPresetSingle = 0x10000001;
// Set: import {index, data}; request: export {index}, answered with the
// preset number and the exported bytes.
inline constexpr quint32 kPresetTransfer = 0x10000002;

// ---- 0x11: global settings -------------------------------------------------
inline constexpr quint32 kGlobalBlock = 0x11000000;
// One global value: {type: int32 sub-address (namespace global below), value}.
inline constexpr quint32 kGlobalSingle = 0x11000001;

// ---- 0x12: update mode -----------------------------------------------------
// Answered only by a pedal in firmware update mode.
inline constexpr quint32 kUpdateModeProbe = 0x12000000;

// ---- 0x13: drum machine ----------------------------------------------------
// The drum block; single drum values travel as global sub-addresses.
inline constexpr quint32 kDrumBlock = 0x13000000;

// ---- 0x14: user impulse responses ------------------------------------------
inline constexpr quint32 kUserIrNames = 0x14000000;
inline constexpr quint32 kUserIrTransfer = 0x14000001; // writes one IR
inline constexpr quint32 kUserIrRename = 0x14000002;   // {id, name}
inline constexpr quint32 kUserIrWritten = 0x14000003;  // acknowledgement, int32 sub-code first

// ---- 0x16: global EQ -------------------------------------------------------
inline constexpr quint32 kEqBlock = 0x16000000;
// {type: kEqSwitch itself, value: int32 on}; the reply has the value at byte 4.
inline constexpr quint32 kEqSwitch = 0x16000001;
// {type: int32 EQ value index, value: float32}.
inline constexpr quint32 kEqValue = 0x16000002;

// ---- 0x17: operation results -----------------------------------------------
// Result of a preset import or delete; its first four bytes repeat the
// address of the command (kPresetTransfer or kDeletePreset).
inline constexpr quint32 kOperationResult = 0x17000000;

// ---- 0x18: user clones -----------------------------------------------------
inline constexpr quint32 kUserCloneNames = 0x18000000;
inline constexpr quint32 kUserCloneTransfer = 0x18000001; // writes one clone
inline constexpr quint32 kUserCloneRename = 0x18000002;   // {id, name}
inline constexpr quint32 kUserCloneWritten = 0x18000003;  // acknowledgement, int32 sub-code first

// ---- Sub-types of kPresetSingle --------------------------------------------
// 0x01GG00II: GG the group, II the item. Each sub-type is also the notice
// fired once its value has been decoded.
namespace preset {
// Group 0x01: name and style of a preset list row.
inline constexpr qint32 kName = 0x01010001;  // {index, name: 17 bytes}
inline constexpr qint32 kStyle = 0x01010004; // {index, style: 10 bytes}
// Group 0x02: quick-access knob.
inline constexpr qint32 kQuickKnobTarget = 0x01020001; // {index, value}
inline constexpr qint32 kQuickKnobParam = 0x01020002;  // {index, value}
// Group 0x03: footswitches.
inline constexpr qint32 kFootswitchClick = 0x01030001;
inline constexpr qint32 kFootswitchHold = 0x01030002;
inline constexpr qint32 kFootswitchABClick = 0x01030003;
// Sent empty: back to the defaults; the reply carries the whole block.
inline constexpr qint32 kFootswitchBlock = 0x01030004;
// Group 0x04: effect chain.
inline constexpr qint32 kEffectChain = 0x01040000;    // reply: the whole chain
inline constexpr qint32 kChainMove = 0x01040001;      // {old, new, mod, alg}
inline constexpr qint32 kChainAlgorithm = 0x01040002; // {index, moduleId, value}
inline constexpr qint32 kChainPaste = 0x01040003;     // {old, new, mod, alg, para}; echoed
inline constexpr qint32 kAssignments = 0x01040004;
// Group 0x05: knob values, on/off, volume, tempo.
inline constexpr qint32 kKnobValue = 0x01050001;  // {index, paraIndex, value: float32}
inline constexpr qint32 kSlotSwitch = 0x01050002; // {index, value}
inline constexpr qint32 kVolume = 0x01050003;     // {value}
inline constexpr qint32 kTempo = 0x01050004;      // {value}
inline constexpr qint32 kSlotStates = 0x01050007;
inline constexpr qint32 kThreeKnobValues = 0x01050008;
inline constexpr qint32 kThreeKnobValues2 = 0x01050009;
// Group 0x07: expression pedal.
inline constexpr qint32 kExpTarget = 0x01070002; // {index, ctrlIndex, target, param, min, max}
inline constexpr qint32 kExpMin = 0x01070003;    // {index, ctrlIndex, value: float32}
inline constexpr qint32 kExpMax = 0x01070004;    // {index, ctrlIndex, value: float32}
// Group 0x08: CTRL switch.
inline constexpr qint32 kCtrl = 0x01080001; // {index, ctrlIndex, value}
// Group 0x0A: preset list and selection.
inline constexpr qint32 kListBlock = 0x010A0000; // request; reply: the 240 rows
inline constexpr qint32 kSelected = 0x010A0001;  // request, or set {index}
} // namespace preset

// ---- Sub-addresses of kGlobalSingle ----------------------------------------
// group + ((item + 1) << 8) + entry index. Each sub-address is also the
// notice fired once its value has been decoded; entries of a list are the
// base name plus the entry index (kMidiChannel + 2).
namespace global {
inline constexpr int kGroupDevice = 0x0000;
inline constexpr int kGroupDisplay = 0x1000;
inline constexpr int kGroupInputOutput = 0x2000;
inline constexpr int kGroupUsbAudio = 0x3000;
inline constexpr int kGroupExpression = 0x4000;
inline constexpr int kGroupFootswitch = 0x5000;
inline constexpr int kGroupMidi = 0x6000;
inline constexpr int kGroupDrum = 0x8000;

// The sub-address of entry `index` of item `item` in `group`.
constexpr qint64 subAddress(qint64 group, qint64 item, qint64 index = 0)
{
    return (group | ((item + 1) << 8)) + index;
}

inline constexpr qint32 kVersion = 0x0100;
inline constexpr qint32 kRunMode = 0x0200;
inline constexpr qint32 kMasterVolume = 0x0300;
inline constexpr qint32 kFxMoveMute = 0x0400;
inline constexpr qint32 kFxLinkCab = 0x0500;
inline constexpr qint32 kUsbDeviceMode = 0x0600;
inline constexpr qint32 kOverloadState = 0x0700;
inline constexpr qint32 kPresetModified = 0x0800; // the current preset has unsaved edits

inline constexpr qint32 kDisplayLanguage = 0x1100;
inline constexpr qint32 kDisplayTheme = 0x1200;
inline constexpr qint32 kDisplayMode = 0x1300; // a list of int32 values
inline constexpr qint32 kDisplayLight = 0x1400;
inline constexpr qint32 kDisplayTime = 0x1500;

inline constexpr qint32 kInputLevel = 0x2100;
inline constexpr qint32 kInputMode = 0x2200;
inline constexpr qint32 kNoCabModel = 0x2300; // entries 0 and 1
inline constexpr qint32 kOutputAuxInLevel = 0x2400;
inline constexpr qint32 kGlobalTempoSwitch = 0x2500;
inline constexpr qint32 kGlobalBpm = 0x2600;

inline constexpr qint32 kUsbRecLevel = 0x3100;
inline constexpr qint32 kUsbOutLevel = 0x3200;
inline constexpr qint32 kUsbRecAuxIn = 0x3300;
inline constexpr qint32 kUsbRecMode = 0x3400; // entries 0 and 1

inline constexpr qint32 kExp2Mode = 0x4100;  // entries 0 and 1
inline constexpr qint32 kExp2FsFun = 0x4200; // entries 0 to 7

inline constexpr qint32 kFsRecMode = 0x5100; // entries 0 and 1
inline constexpr qint32 kFsGroup = 0x5200;
inline constexpr qint32 kFsItem3 = 0x5300; // known to the pedal, kept by nothing here
inline constexpr qint32 kFsItem4 = 0x5400; // known to the pedal, kept by nothing here

inline constexpr qint32 kMidiChannel = 0x6100; // entries 0 to 3
inline constexpr qint32 kMidiInSource = 0x6200;
inline constexpr qint32 kMidiClockSource = 0x6300;
inline constexpr qint32 kMidiClockOut = 0x6400; // bit 0 TRS, bit 1 USB

inline constexpr qint32 kDrumState = 0x8100;
// Set: (genre << 16) | style; reply: int16 style, then int16 genre.
inline constexpr qint32 kDrumGenreStyle = 0x8200;
inline constexpr qint32 kDrumStyle = 0x8300;
inline constexpr qint32 kDrumBpm = 0x8400;
inline constexpr qint32 kDrumSync = 0x8500;
inline constexpr qint32 kDrumVolume = 0x8600;
} // namespace global

// ---- Algorithm ids of the user slots ---------------------------------------
// A preset's slot algorithm id in [first, first + count) is a user IR or a
// user clone; the offset is the entry of the user IR or clone list.
inline constexpr qint32 kFirstUserIrAlgorithm = 0x0A100000;
inline constexpr int kUserIrCount = 20;
inline constexpr qint32 kFirstUserCloneAlgorithm = 0x0F000000;
inline constexpr int kUserCloneCount = 10;

} // namespace velantro::wire
