#pragma once

// C ABI of the device link library. The editor looks every function up by name
// in its own process; the stand-in library in this folder implements it.

#if defined(VELANTRO_LINK_BUILDING)
#define VX_LINK_EXPORT __attribute__((visibility("default")))
#else
#define VX_LINK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

VX_LINK_EXPORT const char* vxLinkVersion(void);

#ifdef __cplusplus
}
#endif
