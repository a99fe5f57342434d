#pragma once

namespace velantro::fuzz {

// For targets that build real windows: the one QApplication of the process,
// on the offscreen platform, set up as ensureApplication() sets up its
// application (which then finds this one).
void ensureWidgetApplication();

} // namespace velantro::fuzz
