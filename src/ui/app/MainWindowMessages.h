#pragma once

#include "ui/widgets/VXMenuButton.h"

#include <QString>

namespace velantro {

class WindowContext;

// Handles a message sent to the main window by secondary window `fromWindowId`.
// "fw_update" (the firmware file's path), taken only from the open firmware
// window: the file is checked again as a firmware image of this pedal (a file
// that fails is logged, the user is told and nothing is sent); then the
// enter-update command goes to the current device and VXJumpFirmwareEvent is
// fired with the path, so that the update starts when the pedal comes back in
// update mode. False when the message was not handled or the command could
// not be sent. "Know_More" (from the about window): opens the home page of the
// current language through `opener`; a failed opening is reported as "Could
// not launch " + address and gives false.
bool handleMainWindowMessage(WindowContext& context, int fromWindowId, const QString& method,
                             const QString& text, const UrlOpener& opener = UrlOpener::system());

// The firmware image check of a chosen path: a ".bin" file (case as written)
// whose bytes carry this pedal's model string.
bool isFirmwareImageFile(const QString& path);

} // namespace velantro
