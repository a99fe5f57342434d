#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// Saves the connected main window's top bar with the drum panel stopped and
// playing and with a style submenu open and scrolled, and the preset bar with
// the global tempo off and on. Each state is set on the simulated pedal and
// shot after the pedal's report.
bool saveTopBarShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                     const QString& suffix);
