#pragma once

// Test-only controls of the stand-in device link library. They change what the
// stand-in pretends to find and let a test push what a pedal would push; the
// maker's library has none of them. Environment variables set the same at
// start: VELANTRO_SIM_UNPLUGGED=1 (no pedal attached),
// VELANTRO_SIM_REFUSE_CONNECT=1 (connectDevice fails).

#include "velantro_link.h"

#ifdef __cplusplus
extern "C" {
#endif

// Back to the defaults: attached, connect accepted, one input endpoint 1 and
// one output endpoint 2 reported inputs first; the connect counters cleared.
// Open connections stay open.
VX_LINK_EXPORT void vxTestReset(void);
// The endpoint indexes the scans report for "Velantro Studio", in this order.
// With outputsFirst, scanInDevice reports nothing during its call and its
// results follow the scan-out results at the end of the next scanOutDevice call.
VX_LINK_EXPORT void vxTestSetEndpoints(const int32_t* inputs, int32_t inputCount, const int32_t* outputs,
                                       int32_t outputCount, int32_t outputsFirst);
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
// Posted from the connection's worker thread, after what is already queued.
// Each returns 1 when queued (the handle is live).
VX_LINK_EXPORT int32_t vxTestPushReply(VXLinkHandle handle, uint32_t address, const uint8_t* bytes, int32_t count);
VX_LINK_EXPORT int32_t vxTestPushProgress(VXLinkHandle handle, int32_t kind, int32_t current, int32_t total);
VX_LINK_EXPORT int32_t vxTestPushState(VXLinkHandle handle, int32_t state);
// Any list of integers, unchecked, to the connection's port (malformed messages).
VX_LINK_EXPORT int32_t vxTestPushRaw(VXLinkHandle handle, const int64_t* values, int32_t count);

#ifdef __cplusplus
}
#endif
