#pragma once

#include <QString>

#include <functional>

class QWidget;

// Turns of the event loop for the screenshot tool (it is the program, so it
// may run its own loop).
void shotWait(int ms);
// Turns the loop until `done` or the time-out; gives `done()`.
bool shotWaitFor(const std::function<bool()>& done, int timeoutMs = 5000);
// Lets animations and a route's entry finish, then saves `widget` as
// `dir`/`name`.png and says so on standard error.
bool shotGrab(QWidget& widget, const QString& dir, const QString& name);
