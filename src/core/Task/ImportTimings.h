#pragma once

namespace velantro {

class WindowContext;

// Every wait of the IR and clone imports, in one place so that tests can
// shorten them (a window service; the defaults are the pedal's).
struct ImportTimings {
    // From pressing Import to the start of the batch.
    int startDelayMs = 400;
    // A file's write message goes out again this often while unacknowledged...
    int resendIntervalMs = 5000;
    // ... this many times; the next tick gives up (20 s after the first send).
    int resendCount = 3;
    // How long a clone conversion may take.
    int conversionGuardMs = 180000;
    // How long the refreshed names may take once the last file is written.
    int namesTimeoutMs = 20000;

    static ImportTimings& of(WindowContext& context);
};

} // namespace velantro
