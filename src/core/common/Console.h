#pragma once

#include <QString>

namespace velantro {

// Diagnostics for developers: one plain line on the console. The program has no
// log file and no level; tests read these lines through Qt's message handler.
void consoleLine(const QString& line);

} // namespace velantro
