#pragma once

namespace velantro::test {

// Gives this test process a fresh home of its own (HOME and the XDG folders in
// a temporary folder, removed at exit) so no test touches the user's real
// settings or data, and points the link library and screenshot settings at the
// build tree unless the caller set them. Call first thing in main().
void prepareTestEnvironment();

} // namespace velantro::test
