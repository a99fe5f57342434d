#pragma once

// Test-only controls of the stand-in device link library. They change what the
// stand-in pretends to find and let a test push what a pedal would push; the
// maker's library has none of them. Environment variables set the same at
// start:
//   VELANTRO_SIM_UNPLUGGED=1          no pedal attached
//   VELANTRO_SIM_REFUSE_CONNECT=1     connectDevice fails
//   VELANTRO_SIM_LATENCY_MS=<ms>      each answer comes this long after its message
//   VELANTRO_SIM_WITHHOLD=<a>[,<a>]   replies to these addresses are never sent
//   VELANTRO_SIM_TRUNCATE=<a>:<n>[,]  replies to address a are cut to n bytes
//   VELANTRO_SIM_UPDATE_MODE=1        the pedal starts in firmware update mode
//   VELANTRO_SIM_STATE=<file>         the pedal keeps its state in this file
//   VELANTRO_SIM_SLOT_PARAMS=<n>      knob parameters per slot (15 unless set)
// Addresses are written in hexadecimal (0x...) or decimal.

#include "velantro_link.h"

#ifdef __cplusplus
extern "C" {
#endif

// Back to the defaults: attached, connect accepted, one input endpoint 1 and
// one output endpoint 2 reported inputs first; the connect counters cleared;
// no latency, nothing withheld or truncated; a new pedal in normal mode
// (factory state; a state file only when VELANTRO_SIM_STATE names one).
// Open connections stay open.
VX_LINK_EXPORT void vxTestReset(void);
// The endpoint indexes the scans report for "Velantro Studio", in this order.
// With outputsFirst, scanInDevice reports nothing during its call and its
// results follow the scan-out results at the end of the next scanOutDevice call.
VX_LINK_EXPORT void vxTestSetEndpoints(const int32_t* inputs, int32_t inputCount,
                                       const int32_t* outputs, int32_t outputCount,
                                       int32_t outputsFirst);
// Unplugging (0) makes checkDeviceConnecting false for every connection, posts
// state 0 to each, and empties the scans; plugging in (1) undoes it for scans
// and new connections.
VX_LINK_EXPORT void vxTestSetAttached(int32_t attached);
VX_LINK_EXPORT void vxTestSetRefuseConnect(int32_t refuse);
// How many connectDevice calls were made since the reset, and the indexes of the last.
VX_LINK_EXPORT int32_t vxTestConnectCount(int32_t* lastInput, int32_t* lastOutput);
VX_LINK_EXPORT int32_t vxTestLiveConnections(void);
// How many messages sendMidiMessage accepted on this connection; -1 for a handle not live.
VX_LINK_EXPORT int32_t vxTestMessagesReceived(VXLinkHandle handle);
// Blocks until the connection's worker has done all that was queued (replies posted).
VX_LINK_EXPORT void vxTestWaitIdle(VXLinkHandle handle);
// Posted from the connection's worker thread, after what is already queued
// (answers still delayed by the latency included). Each returns 1 when
// queued (the handle is live).
VX_LINK_EXPORT int32_t vxTestPushReply(VXLinkHandle handle, uint32_t address, const uint8_t* bytes,
                                       int32_t count);
VX_LINK_EXPORT int32_t vxTestPushProgress(VXLinkHandle handle, int32_t kind, int32_t current,
                                          int32_t total);
VX_LINK_EXPORT int32_t vxTestPushState(VXLinkHandle handle, int32_t state);
// Any list of integers, unchecked, to the connection's port (malformed messages).
VX_LINK_EXPORT int32_t vxTestPushRaw(VXLinkHandle handle, const int64_t* values, int32_t count);

// How the pedal answers, from the next message on. Latency delays each answer
// from the moment its message arrived, as a wire would: a message that gets
// no answer delays nothing, and answers keep the order of their messages.
VX_LINK_EXPORT void vxTestSetLatency(int32_t milliseconds);
// Withhold (1) or send again (0) every reply to `address`.
VX_LINK_EXPORT void vxTestWithholdReply(uint32_t address, int32_t withhold);
// Cut every reply to `address` to `count` bytes; a negative count sends them whole again.
VX_LINK_EXPORT void vxTestTruncateReply(uint32_t address, int32_t count);
// Puts the pedal into firmware update mode (1) or out of it (0) at once,
// without a restart: in update mode it answers only the probe 0x12000000.
VX_LINK_EXPORT void vxTestSetUpdateMode(int32_t on);
// The pedal's knob parameters per slot (1 to 64; 15 after a reset unless
// VELANTRO_SIM_SLOT_PARAMS says otherwise): every preset is laid out anew at
// once, each slot keeping its first values. 1 when accepted.
VX_LINK_EXPORT int32_t vxTestSetSlotParamCount(int32_t count);
// Keeps the pedal's state in `path`: loaded from it when it holds a state;
// a file that holds none is renamed to "<path>.unreadable-<time>" (with a
// line on standard error) and the current state is written to `path`. Null
// stops keeping it. A failed write is reported on standard error.
VX_LINK_EXPORT void vxTestSetStateFile(const char* path);
// The pedal's whole state as JSON text, in the state file's form (presets as
// hexadecimal block bytes). Writes at most `capacity` - 1 characters and a
// terminating zero into `buffer` (null with capacity 0 to ask the size);
// returns the text's full length.
VX_LINK_EXPORT int32_t vxTestPedalState(char* buffer, int32_t capacity);

// What the pedal pushes on its own, posted from the connection's worker after
// what is already queued. Each returns 1 when queued (the handle is live).
// A footswitch chose preset `index` (0x10000001, 0x010A0001).
VX_LINK_EXPORT int32_t vxTestPedalSelectPreset(VXLinkHandle handle, int32_t index);
// A knob turned on the pedal (0x01050001), or three at once (0x01050008).
VX_LINK_EXPORT int32_t vxTestPedalTurnKnob(VXLinkHandle handle, int32_t slotId, int32_t paramId,
                                           float value);
VX_LINK_EXPORT int32_t vxTestPedalTurnKnobs(VXLinkHandle handle, const int32_t slotIds[3],
                                            const int32_t paramIds[3], const float values[3]);
// The processing overload state (global single value 0x700).
VX_LINK_EXPORT int32_t vxTestPedalOverload(VXLinkHandle handle, int32_t state);
// A factory reset started on the pedal: 0x05000007 with 0, 25, 50, 75, then
// the state back to factory, then 100.
VX_LINK_EXPORT int32_t vxTestPedalFactoryReset(VXLinkHandle handle);

// Changes a player makes on the pedal, each stored and then reported as the
// pedal reports it. An edit of the current preset (slot states, assignments,
// footswitches, volume, tempo) also pushes the modified flag (0x11000001,
// 0x800) when it turns to 1. Each returns 0 without doing anything for
// arguments out of range.
// Every slot state of the current preset, one signed byte per slot
// (0x01050007); `count` is the slot count, 12.
VX_LINK_EXPORT int32_t vxTestPedalSetSlotStates(VXLinkHandle handle, const int8_t* states,
                                                int32_t count);
// One slot on (1) or off (0) (0x01050002); slotId 0 to 11.
VX_LINK_EXPORT int32_t vxTestPedalSwitchSlot(VXLinkHandle handle, int32_t slotId, int32_t state);
// The current preset's quick knob, expression and CTRL assignments.
typedef struct VXTestAssignments {
    int32_t quickKnobSlot[3];
    int32_t quickKnobParam[3];
    // Entry e of expression assignment a at e + 3a.
    int32_t expSlot[9];
    int32_t expParam[9];
    float expMin[9];
    float expMax[9];
    // Slot s of CTRL c at s + 12c.
    int32_t ctrlTargetSlot[60];
} VXTestAssignments;
// All of them in one report (0x01040004); the expression mode becomes 0.
VX_LINK_EXPORT int32_t vxTestPedalSetAssignments(VXLinkHandle handle,
                                                 const VXTestAssignments* assignments);
// The current preset's footswitch functions, 7 press, 7 hold and 3 A/B
// entries, reported as the footswitch block (0x01030004).
VX_LINK_EXPORT int32_t vxTestPedalSetFootswitches(VXLinkHandle handle, const int32_t click[7],
                                                  const int32_t hold[7], const int32_t abClick[3]);
// The current preset's volume (0x01050003) or tempo (0x01050004).
VX_LINK_EXPORT int32_t vxTestPedalSetVolume(VXLinkHandle handle, int32_t volume);
VX_LINK_EXPORT int32_t vxTestPedalSetTempo(VXLinkHandle handle, int32_t bpm);
// A preset's name (0x01010001, 16 characters kept) and/or style
// (0x01010004, 9 kept) changed; null leaves one as it is.
VX_LINK_EXPORT int32_t vxTestPedalRenamePreset(VXLinkHandle handle, int32_t index, const char* name,
                                               const char* style);
// Reports sent unasked for: the current preset whole, its working copy as
// the pedal holds it (0x10000000); the preset list block (0x10000001,
// 0x010A0000); the chain block (0x01040000) with the slot id just added, or -1.
VX_LINK_EXPORT int32_t vxTestPedalPushCurrentPreset(VXLinkHandle handle);
VX_LINK_EXPORT int32_t vxTestPedalPushPresetList(VXLinkHandle handle);
VX_LINK_EXPORT int32_t vxTestPedalPushChain(VXLinkHandle handle, int32_t addedSlotId);
// A global value changed on the pedal (0x11000001: sub-address, value): a
// field of the global block or a drum value (0x8100 to 0x8600).
VX_LINK_EXPORT int32_t vxTestPedalSetGlobal(VXLinkHandle handle, int32_t subAddress, int32_t value);
// The whole drum record (0x13000000).
VX_LINK_EXPORT int32_t vxTestPedalSetDrum(VXLinkHandle handle, int32_t state, int32_t genre,
                                          int32_t style, int32_t bpm, int32_t sync, int32_t volume);
// One global EQ value (0x16000002; index 0 to 30) or the EQ switch (0x16000001).
VX_LINK_EXPORT int32_t vxTestPedalSetEqValue(VXLinkHandle handle, int32_t index, float value);
VX_LINK_EXPORT int32_t vxTestPedalSetEqSwitch(VXLinkHandle handle, int32_t on);

// The WAV converter (getNormalWav) and the clone converter (namConvertCloData).
// Reset by vxTestReset.
enum {
    VX_TEST_TOOL_NORMAL_WAV = 0,
    VX_TEST_TOOL_CLONE = 1,
};
enum {
    VX_TEST_TOOL_OK = 0,
    // getNormalWav gives null; namConvertCloData gives -1 and converts nothing.
    VX_TEST_TOOL_FAIL = 1,
    // getNormalWav gives a copy that stays empty; namConvertCloData starts and
    // never reports progress or completion, nor writes anything.
    VX_TEST_TOOL_SILENT = 2,
    // The copy holds only its first `value` bytes; the clone data only `value`
    // bytes (the length cell says so).
    VX_TEST_TOOL_SHORT = 3,
    // The clone converter reports its progress with a total of 0.
    VX_TEST_TOOL_ZERO_TOTAL = 4,
};
VX_LINK_EXPORT void vxTestSetToolBehaviour(int32_t tool, int32_t behaviour, int32_t value);
// getNormalWav returns this much later; the clone converter reports its
// completion this much later.
VX_LINK_EXPORT void vxTestSetToolDelay(int32_t tool, int32_t milliseconds);
// What the pedal holds in user IR slot `slot` (clone 0) or user clone slot
// `slot` (clone 1): its name (at most nameCapacity - 1 bytes and a zero) and
// its data (at most dataCapacity bytes). Returns the data's length (0 for a
// slot never written), -1 for a slot that does not exist.
VX_LINK_EXPORT int32_t vxTestPedalUserSlot(int32_t clone, int32_t slot, char* name,
                                           int32_t nameCapacity, uint8_t* data,
                                           int32_t dataCapacity);

#ifdef __cplusplus
}
#endif
