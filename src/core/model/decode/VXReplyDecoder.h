#pragma once

namespace velantro {

class WindowContext;

// Makes the window's preset control (looked up at each reply, as it is per
// connection) the decoder of every reply its devices receive.
void installReplyDecoder(WindowContext& context);

} // namespace velantro
