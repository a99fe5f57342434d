#pragma once

#include <QtGlobal>

#include <functional>

namespace velantro {
class GlobalEventBus;
}

namespace velantro::test {

// Turns the event loop until `done` holds or `timeoutMs` passes; returns done().
// Once it holds, pending layouts are settled too, so the geometry read next is
// what the screen shows. Tests only: the program itself never spins a local loop.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Turns the event loop for about `ms` milliseconds.
void spinFor(int ms);

// Turns the event loop until everything fired on `bus` so far has been
// delivered (the bus keeps firing order: a marker fired now arrives last).
bool deliverBus(GlobalEventBus& bus, int timeoutMs = 5000);

} // namespace velantro::test
