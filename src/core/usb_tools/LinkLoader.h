#pragma once

#include <QString>

namespace velantro {

// Loads the device link library into the process so that its functions are
// found by name (RTLD_GLOBAL): the file named by VELANTRO_LINK_LIBRARY when
// set, else libvelantro_link.so in `executableDir`. Without it the editor runs
// without a pedal; a console line says why. True when loaded.
bool loadDeviceLinkLibrary(const QString& executableDir);

// The same, put off until the library is first needed: remembers
// `executableDir`, and ensureDeviceLinkLibrary loads from there once.
void loadDeviceLinkLibraryOnFirstUse(const QString& executableDir);
// Loads the library that loadDeviceLinkLibraryOnFirstUse put off, the first
// time it is called after it; nothing otherwise. DeviceManager::sharedInstance
// calls it before it makes a window's manager, which looks up the functions.
void ensureDeviceLinkLibrary();

} // namespace velantro
