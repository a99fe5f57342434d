#pragma once

#include <QString>

namespace velantro {

class WindowRouter;

// Saves the preset control assignments window's six tabs in `language` into
// `dir`: with a full chain (every slot used, assignments on each tab) and
// with an empty chain, and the footswitch tab with a function list open.
bool saveAssignmentShots(WindowRouter& router, const QString& language, const QString& dir);

} // namespace velantro
