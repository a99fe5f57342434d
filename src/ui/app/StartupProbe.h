#pragma once

class QApplication;

namespace velantro {

class WindowContext;

// Measurement hooks for bench/startup.sh, inert unless their variable is set.
// Each "prints" line goes to stderr with the CLOCK_REALTIME in ns:
//  - VELANTRO_EXIT_AFTER_FIRST_FRAME=1: once the first window has painted,
//    prints "first frame: <ns>" and quits;
//  - VELANTRO_EXIT_AFTER_MS=<n>: quits n milliseconds after start (the script
//    reads the peak memory of the whole run).
void installStartupProbe(QApplication& app);

// The same for the main window of `context`, once it shows a connected pedal:
//  - VELANTRO_EXIT_AFTER_LOADED=1: once the main page (built after the
//    start-up load) has painted, prints "loaded main window: <ns>" and quits;
//  - VELANTRO_EXIT_AFTER_ALL_WINDOWS=1: once the main page has painted, opens
//    every kind of secondary window once, each with the data its menu entry
//    or button hands it, and when all of them have painted prints
//    "all windows: <ns>" and quits.
void installLoadedWindowProbe(QApplication& app, WindowContext& context);

} // namespace velantro
