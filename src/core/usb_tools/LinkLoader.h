#pragma once

#include <QString>

namespace velantro {

// Loads the device link library into the process so that its functions are
// found by name (RTLD_GLOBAL): the file named by VELANTRO_LINK_LIBRARY when
// set, else libvelantro_link.so in `executableDir`. Without it the editor runs
// without a pedal; a console line says why. True when loaded.
bool loadDeviceLinkLibrary(const QString& executableDir);

} // namespace velantro
