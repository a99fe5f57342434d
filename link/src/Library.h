#pragma once

#include "Connection.h"
#include "sim/Pedal.h"

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace vxlink {

// What the stand-in pretends to find and how it behaves; changed by the
// test-only exports and, at start, by environment variables.
struct Controls {
    std::vector<std::int32_t> inputs{1};
    std::vector<std::int32_t> outputs{2};
    bool outputsFirst = false; // scan-out results are reported before scan-in results
    bool attached = true;
    bool refuseConnect = false;
    std::int32_t latencyMs = 0;                      // before the pedal answers each message
    std::set<std::uint32_t> withheld;                // replies to these addresses are not sent
    std::map<std::uint32_t, std::int32_t> truncated; // replies cut to this many bytes
};

// The library's process state: live connections by handle, the posting
// interface, the pedal and the controls.
class Library {
public:
    static Library& get();
    ~Library();

    Posting& posting() { return m_posting; }

    // The live connection of a handle, or null: a null, closed or unknown
    // handle names nothing.
    std::shared_ptr<Connection> find(VXLinkHandle handle);
    std::shared_ptr<Connection> open(std::int32_t input, std::int32_t output,
                                     VXReceiveCallback receive, VXStateCallback state,
                                     VXSendCompleteCallback sendComplete);
    // Removes the handle; the caller stops the connection outside the lock.
    std::shared_ptr<Connection> close(VXLinkHandle handle);
    std::vector<std::shared_ptr<Connection>> connections();

    Controls controls();
    void setControls(const Controls& controls);
    void resetControls();

    // The pedal restarts: every live connection is dropped (state 0, no
    // longer usable) and the pedal is not found until the host has closed
    // them all, or a few seconds have passed.
    void restartPedal();
    bool restarting();

    // Runs the pedal for one message; pedal calls never overlap.
    template <class F> auto withPedal(F&& f)
    {
        std::lock_guard lock(m_pedalMutex);
        if (!m_pedal)
            m_pedal = sim::makePedal();
        return f(*m_pedal);
    }

    // Scan results held back until the scan-out call reports first.
    struct DeferredScan {
        VXScanCallback callback = nullptr;
        std::vector<std::int32_t> indexes;
    };
    DeferredScan takeDeferredScan();
    void deferScan(DeferredScan scan);

    std::int32_t connectCount() const;
    void lastConnect(std::int32_t* input, std::int32_t* output) const;

private:
    Library();
    static Controls controlsFromEnvironment();

    mutable std::mutex m_mutex;
    std::map<std::uintptr_t, std::shared_ptr<Connection>> m_connections;
    // Handles are never reused, so a stale handle held as text stays unknown.
    std::uintptr_t m_nextHandle = 0x1000;
    Controls m_controls;
    DeferredScan m_deferred;
    std::int32_t m_connectCount = 0;
    std::int32_t m_lastInput = -1;
    std::int32_t m_lastOutput = -1;
    std::set<std::uintptr_t> m_restartWaiting;
    std::chrono::steady_clock::time_point m_restartUntil{};

    bool restartingLocked();

    Posting m_posting;
    std::mutex m_pedalMutex;
    std::unique_ptr<sim::Pedal> m_pedal;
};

// Adapts a connection to the pedal's output: what the pedal answers is
// posted at `due` (the message's arrival plus the latency), each post after
// the ones before it.
class ConnectionOutput : public sim::PedalOutput {
public:
    explicit ConnectionOutput(Connection& connection,
                              Connection::Clock::time_point due = Connection::Clock::now())
        : m_connection(connection), m_due(due)
    {
    }
    // Withheld and truncated replies are applied here.
    void reply(std::uint32_t address, std::vector<std::uint8_t> bytes) override;
    void progress(std::int32_t kind, std::int32_t current, std::int32_t total) override;
    void state(std::int32_t state) override;
    void restart() override;

private:
    Connection& m_connection;
    Connection::Clock::time_point m_due;
};

} // namespace vxlink
