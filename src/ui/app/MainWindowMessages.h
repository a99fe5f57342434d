#pragma once

#include "widgets/VXMenuButton.h"

#include <QString>

namespace velantro {

class WindowContext;

// Handles a message sent to the main window by a secondary window. "fw_update"
// (the firmware file's path): sends the enter-update command to the current
// device and fires VXJumpFirmwareEvent with the path, so that the update
// starts when the pedal comes back in update mode. False when the message was
// not handled or the command could not be sent. "Know_More" (from the about
// window): opens the home page of the current language through `opener`; a
// failed opening is reported as "Could not launch " + address and gives false.
bool handleMainWindowMessage(WindowContext& context, const QString& method, const QString& text,
                             const UrlOpener& opener = UrlOpener::system());

} // namespace velantro
