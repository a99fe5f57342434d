#pragma once

#include <QtGlobal>

#include <functional>

namespace velantro::test {

// Turns the event loop until `done` holds or `timeoutMs` passes; returns done().
// Tests only: the program itself never spins a local loop.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Turns the event loop for about `ms` milliseconds.
void spinFor(int ms);

} // namespace velantro::test
