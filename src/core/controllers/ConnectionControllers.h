#pragma once

namespace velantro {

class WindowContext;

// Registers the four per-connection controllers (effect chain, preset list
// source, list tab, effect model editor) for creation on first lookup, and
// their removal order with the context. Types already registered keep their
// registration and controller. Then views attach
// (WindowContext::connectionStateReady).
void lazyPutControllers(WindowContext& context);

// Clears the per-connection state: views detach first
// (WindowContext::connectionStateDropped), the four controllers are removed
// (close steps run), then it drops every per-connection object (preset control, global data,
// global EQ, ...), so the next lookup of each starts from its defaults. The
// device manager, a floor below, does the same through
// WindowContext::dropConnectionState, which runs the removal order registered here.
void cleanCache(WindowContext& context);

} // namespace velantro
