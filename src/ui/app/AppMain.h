#pragma once

#include <QStringList>

namespace velantro {

class WindowContext;

// The program: builds the application object and the main window (or, with
// the "multi_window" arguments, a secondary window) and runs the event loop.
int appMain(int argc, char** argv);

// The main window's own set-up beyond its root view: the reply decoder and
// the handler of the messages from secondary windows.
void installMainWindowServices(WindowContext& context);

} // namespace velantro
