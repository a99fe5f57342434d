#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velantro {

class WindowContext;

// Asks the user for a firmware image through the window's FileChooser (one
// ".bin" file) and checks it (file_select::checkFirmwareFile). The answer, in
// a later turn: the path of an image for this pedal, or nothing when the user
// cancelled or the file is not one. Callers tell the user why.
void selectFirmware(WindowContext& context, QWidget* parent,
                    std::function<void(std::optional<QString> path)> chosen);

} // namespace velantro
