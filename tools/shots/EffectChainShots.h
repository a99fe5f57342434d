#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// Saves the connected main window's effect chain with 6, 0 and 12 modules, a
// hover preview, the item menu, the empty-half menu with its Add submenu, and
// the chain band with its palette alone. `suffix` names the language. The
// chain is edited on the simulated pedal, each edit after the pedal's report.
bool saveEffectChainShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                          const QString& suffix);
