#pragma once

class QApplication;

namespace velantro {

// Measurement hooks for bench/startup.sh, inert unless their variable is set:
//  - VELANTRO_EXIT_AFTER_FIRST_FRAME=1: once the first window has painted,
//    prints "first frame: <CLOCK_REALTIME in ns>" on stderr and quits;
//  - VELANTRO_EXIT_AFTER_MS=<n>: quits n milliseconds after start (the script
//    reads the peak memory of the whole run).
void installStartupProbe(QApplication& app);

} // namespace velantro
