#pragma once

// What the benchmark programs share: turning the event loop until a
// condition holds, the main window connected to the simulated pedal of the
// stand-in library, a window's core connected to it without widgets, the
// stand-in's pedal-side controls, and the programs' main.
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"

#include <QWidget>

#include <dlfcn.h>

#include <functional>
#include <memory>

namespace velantro {
class MyApp;
}

namespace velantro::bench {

// Turns the event loop until `done` answers true or `timeoutMs` passed;
// gives the last answer.
bool settleUntil(const std::function<bool()>& done, int timeoutMs);

// The main window at its default size, shown, connected to the simulated
// pedal with everything the start-up loads (made once per program: the
// connection is the slow part).
struct ConnectedWindow {
    ConnectedWindow();
    ~ConnectedWindow();
    template <class T> T* find() const { return window ? window->findChild<T*>() : nullptr; }

    WindowRouter router;
    WindowContext context{0, &router};
    std::unique_ptr<QWidget> window;
    bool ok = false;
};

// The program's one connected main window, made at the first call;
// runBenchmarks drops it while the application object is still there (a
// window destroyed after it, as a function's static would be, crashes the
// program's exit).
ConnectedWindow& connectedWindow();

// A window's core (no widgets) connected to the simulated pedal: the reply
// decoder, the per-connection controllers and the preset list read.
struct ConnectedCore {
    ConnectedCore();
    ~ConnectedCore();

    WindowContext context;
    quintptr handle = 0; // the link's handle of the connection
    bool ok = false;
};

// A pedal-side control of the stand-in library (velantro_link_test.h), or
// null when the loaded library has none.
template <class Fn> Fn* pedalControl(const char* name)
{
    return reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
}

// How many messages the simulated pedal took on the connection `handle`; -1
// when that cannot be told.
int pedalMessagesReceived(quintptr handle);

// A program's main: an offscreen application (with widgets unless
// `coreOnly`), the application font, a settings folder of its own, the link
// library beside the program, then the benchmarks.
int runBenchmarks(int argc, char** argv, bool coreOnly = false);

} // namespace velantro::bench
