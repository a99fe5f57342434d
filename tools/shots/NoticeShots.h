#pragma once

#include <QString>

class QWidget;
namespace velantro {
class WindowContext;
}

// Saves the shared notices over the connected main window: the three kinds of
// toast with the preset list's texts, the save question of an edited preset,
// a one-button notice and the waiting spinner. `suffix` names the language.
bool saveNoticeShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                     const QString& suffix);
