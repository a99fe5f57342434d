#pragma once

#include <QString>

namespace velantro {

class WindowRouter;

// Saves the global EQ window (defaults, bands boosted and cut, a section off)
// and the firmware window (no file, a file chosen) in `language` into `dir`.
bool eqAndFirmwareWindowShots(WindowRouter& router, const QString& language, const QString& dir);

} // namespace velantro
