#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// Saves the preset list's actions over the connected main window: manage
// mode with marks and its toolbar, the delete question, the export progress
// and a row's menu. `suffix` names the language.
bool savePresetActionShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                           const QString& suffix);
