#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vxlink::sim {

class PedalCore;

// Where the pedal's answers go: the transport posts each call, in call order,
// to the receive port of the connection the message came from.
class PedalOutput {
public:
    virtual ~PedalOutput() = default;
    virtual void reply(std::uint32_t address, std::vector<std::uint8_t> bytes) = 0;
    virtual void progress(std::int32_t kind, std::int32_t current, std::int32_t total) = 0;
    virtual void state(std::int32_t state) = 0;
    // The pedal restarts: every open connection goes dead (state 0), and the
    // pedal is found again once the host has closed them.
    virtual void restart() = 0;
};

// The pedal behind the link. The transport calls it on a connection's worker
// thread (or a test control's thread), one call at a time (never two at once,
// whatever the connection), so an implementation needs no lock of its own.
class Pedal {
public:
    virtual ~Pedal() = default;
    // A request (type 17) or set (type 18) message arrived.
    virtual void onMessage(std::uint32_t address, std::int32_t type,
                           const std::vector<std::uint8_t>& payload, PedalOutput& out) = 0;
    // deviceStartUpdate; the result is handed back to the caller.
    virtual std::int32_t onStartUpdate(const std::string& path, PedalOutput& out) = 0;
    // Its state and controls, and what a player does on it (PedalActions.h).
    virtual PedalCore& core() = 0;
};

// The pedal of this library (one per process: it outlives connections, as a
// real pedal does).
std::unique_ptr<Pedal> makePedal();

} // namespace vxlink::sim
