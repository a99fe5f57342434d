#pragma once

namespace velantro {

// The program: builds the application object and the main window (or, with the
// "multi_window" arguments, a secondary window) and runs the event loop.
int appMain(int argc, char** argv);

} // namespace velantro
