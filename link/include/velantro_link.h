#pragma once

// C ABI of the device link library. The editor looks every function up by name
// in its own process (dlsym over the whole process) at first use; the stand-in
// library in this folder implements it.
//
// Threads. Every function is called on the editor's UI thread. The library may
// run threads of its own, but it calls the scan callbacks and the send-complete
// callback only directly on the thread that called it (scan results may arrive
// during the scan call). State, receive and progress reports never call the
// editor directly: they are posted as lists of 64-bit integers to the receive
// port registered for the connection, through the posting interface the editor
// installed with vxInitPostingInterface; the editor runs them on its UI thread
// in the order posted.
//
// Handles. A handle is an opaque, pointer-sized value naming one connection.
// The library checks it in every call: a null, closed or unknown handle does
// nothing (and returns 0 / false / null).
//
// Ownership. The caller owns every text and buffer it hands over. Most are
// used only during the call. Three may be used after it returns, and the
// caller keeps them valid and unchanged until the library is done with them:
// the bytes of a message that sendMidiMessage accepted, until its
// send-complete callback (which may come during the call itself); the path of
// a firmware update that started, until its last progress report (kind 1,
// current equal to total); the texts, output buffer and length cell of a clone
// conversion that started, until its completion report (kind 3). A call that
// fails keeps nothing. Once disConnectDevice has returned, the library uses
// nothing handed over on that connection any more, reported or not. A text
// returned by the library stays the library's (valid until the next call of
// the same function).

#include <stdbool.h>
#include <stdint.h>

#if defined(VELANTRO_LINK_BUILDING)
#define VX_LINK_EXPORT __attribute__((visibility("default")))
#else
#define VX_LINK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void* VXLinkHandle;

// Output buffer size of the compression tools and of the clone conversion.
#define VX_LINK_TOOL_BUFFER_SIZE 50000

// Callbacks the editor hands to the library.
typedef void (*VXScanCallback)(const int32_t* indexes, int32_t count);
typedef void (*VXReceiveCallback)(VXLinkHandle handle, uint32_t address, const uint8_t* bytes,
                                  uint32_t count, int32_t unused);
typedef void (*VXStateCallback)(VXLinkHandle handle, int32_t state);
typedef void (*VXSendCompleteCallback)(VXLinkHandle handle, int32_t messageId, int32_t unused1,
                                       int32_t unused2);
typedef void (*VXProgressCallback)(VXLinkHandle handle, int32_t kind, int32_t current,
                                   int32_t total, int32_t unused);

// Port messages: the list the library posts, element by element.
//   kind 0 (state):    0, entry point, handle, state
//   kind 1 (receive):  1, entry point, handle, message address, address of the bytes, byte count,
//   last integer kind 2 (progress): 2, entry point, handle, kind, current, total, last integer
// The posting function copies the list, and for a kind 1 list also the bytes it
// points to, before it returns; the library may free them afterwards.
enum { VX_PORT_STATE = 0, VX_PORT_RECEIVE = 1, VX_PORT_PROGRESS = 2 };

// Posts `count` integers to receive port `port`; any thread. Returns nonzero
// when the message was queued (the port is open).
typedef int32_t (*VXPostFunction)(void* context, int64_t port, const int64_t* values,
                                  int32_t count);

typedef struct VXPostingInterface {
    int32_t version; // VX_POSTING_INTERFACE_VERSION
    void* context;   // handed back to `post` unchanged
    VXPostFunction post;
} VXPostingInterface;

#define VX_POSTING_INTERFACE_VERSION 1

// Installs the editor's posting interface (copied); null uninstalls it. Once it
// returns, no post through the previous interface is running or will start.
// Returns 1 when installed, 0 when uninstalled or refused (wrong version).
VX_LINK_EXPORT intptr_t vxInitPostingInterface(const VXPostingInterface* postingInterface);
// The context of the installed posting interface, or null: the editor's entry
// points that the library calls directly (scan, send-complete) use it to find
// their receiver, so the editor keeps no process-wide variable of its own.
VX_LINK_EXPORT void* vxPostingContext(void);

// Finds endpoints by device name and reports their indexes through the callback.
VX_LINK_EXPORT void scanInDevice(const char* deviceName, VXScanCallback callback);
VX_LINK_EXPORT void scanOutDevice(const char* deviceName, VXScanCallback callback);

// Opens a connection; null when it fails. `text` is an opaque setting of the
// maker's library (the editor passes "97").
VX_LINK_EXPORT VXLinkHandle connectDevice(int32_t inputIndex, int32_t outputIndex, const char* text,
                                          VXReceiveCallback receive, VXStateCallback state,
                                          VXSendCompleteCallback sendComplete);
// State, receive and progress reports of this connection go to `port`.
VX_LINK_EXPORT void registerSendPort(VXLinkHandle handle, int64_t port);
VX_LINK_EXPORT int32_t deviceProcessCallback(VXLinkHandle handle, VXProgressCallback progress);

// Sends one message (type 17 request, 18 set). Returns the message id that the
// send-complete callback reports once the bytes are no longer needed, or -1
// when nothing was sent. The library reports every message it accepted.
VX_LINK_EXPORT int32_t sendMidiMessage(VXLinkHandle handle, int32_t address, const uint8_t* bytes,
                                       int32_t count, int32_t type);
// True while the pedal is attached and the connection usable.
VX_LINK_EXPORT bool checkDeviceConnecting(VXLinkHandle handle);
// Closes the connection; a second call, or a call with an unknown handle, does nothing.
VX_LINK_EXPORT void disConnectDevice(VXLinkHandle handle);

// Starts a firmware update; 0 when it started (progress is then reported as
// kind 1, up to current equal to total), nonzero when it did not.
VX_LINK_EXPORT int32_t deviceStartUpdate(VXLinkHandle handle, const char* path);

// Write at most VX_LINK_TOOL_BUFFER_SIZE bytes to `output` and return their
// number; 0 on malformed or oversized input.
VX_LINK_EXPORT int32_t toolStartCompress(const uint8_t* input, int32_t length, uint8_t* output);
VX_LINK_EXPORT int32_t toolStartDecompress(const uint8_t* input, int32_t length, uint8_t* output);

// Files the two converters refuse to read.
#define VX_LINK_TOOL_MAX_FILE_SIZE (16 * 1024 * 1024)

// Writes a copy of a WAV file in 24-bit PCM, 44100 Hz, one channel (the
// first of the file's), to a new file that only the user can read, and
// returns its path; null on failure. The caller deletes the copy.
VX_LINK_EXPORT const char* getNormalWav(const char* path);
// Starts converting a clone model file into clone data. Returns a positive
// number when the conversion started, 0 or less when it did not (then it
// reports nothing). The conversion runs on the connection's thread: progress
// is reported as kind 2 (current, total) and the end as kind 3. `output`
// (VX_LINK_TOOL_BUFFER_SIZE bytes) and `lengthCell` are written after the
// call returns, up to the kind 3 report (see Ownership). After kind 3 the
// cell holds the number of clone data bytes written (0 when the model file
// was not a model).
VX_LINK_EXPORT int32_t namConvertCloData(VXLinkHandle handle, const char* inputWav,
                                         const char* outputWav, const char* modelFile,
                                         uint8_t* output, uint64_t* lengthCell);

VX_LINK_EXPORT const char* vxLinkVersion(void);

#ifdef __cplusplus
}
#endif
