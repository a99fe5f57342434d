#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// Saves every transfer window over the connected main window, empty and
// filled: progress, preset save, preset rename, import destination (and its
// prompt), the IR and clone import windows, the user IR and clone rename
// window and the clone rows' menu. `suffix` names the language.
bool saveTransferWindowShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                             const QString& suffix);
