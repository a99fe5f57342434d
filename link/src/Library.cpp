/*
 * Holds the one process-wide Library object and lets a simulated pedal answer over its
 * connections. Callers look a handle up, get a shared pointer and work on the connection after
 * m_mutex is released. A connection's worker then runs the pedal under m_pedalMutex, and
 * ConnectionOutput schedules the answers back on that connection. Answers read the controls while
 * the pedal lock is held, so the order is m_pedalMutex first, then m_mutex; the other way round
 * can deadlock.
 */
#include "Library.h"

#include "ToolControls.h"
#include "sim/PedalCore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vxlink {

namespace {
bool envFlag(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

// "0x10000000,285212672": addresses in hexadecimal or decimal.
std::vector<std::string> envList(const char* name)
{
    std::vector<std::string> items;
    const char* value = std::getenv(name);
    std::string item;
    // The ending NUL is handled like a last comma, so the final item is stored by the same branch.
    // Spaces are dropped and empty items skipped: "0x10, ,20" gives "0x10" and "20".
    for (const char* c = value ? value : "";; ++c) {
        if (*c == ',' || *c == '\0') {
            if (!item.empty())
                items.push_back(item);
            item.clear();
            if (!*c)
                break;
        } else if (*c != ' ') {
            item.push_back(*c);
        }
    }
    return items;
}

bool envNumber(const std::string& text, long long& value)
{
    char* end = nullptr;
    // Base 0 takes the base from the prefix: "0x10" is 16, "16" is 16, and "010" is octal 8.
    // Trailing text fails, as in "12ms", though value has then been overwritten.
    value = std::strtoll(text.c_str(), &end, 0);
    return !text.empty() && end && *end == '\0';
}

constexpr auto kRestartGrace = std::chrono::seconds(5);
} // namespace

Library& Library::get()
{
    static Library library;
    return library;
}

Library::Library() : m_controls(controlsFromEnvironment()) {}

Library::~Library()
{
    // Connections still open at exit: their workers are joined here.
    for (auto& connection : connections())
        connection->stop();
    // Taken only after the workers are joined, since their queued work may need this lock to
    // finish; the flush then includes what they changed.
    std::lock_guard lock(m_pedalMutex);
    if (m_pedal)
        m_pedal->core().flush();
}

Controls Library::controlsFromEnvironment()
{
    Controls controls;
    controls.attached = !envFlag("VELANTRO_SIM_UNPLUGGED");
    controls.refuseConnect = envFlag("VELANTRO_SIM_REFUSE_CONNECT");
    long long number = 0;
    if (const char* latency = std::getenv("VELANTRO_SIM_LATENCY_MS");
        latency && envNumber(latency, number))
        controls.latencyMs = static_cast<std::int32_t>(std::clamp(number, 0LL, 60000LL));
    for (const std::string& item : envList("VELANTRO_SIM_WITHHOLD")) {
        if (envNumber(item, number))
            controls.withheld.insert(static_cast<std::uint32_t>(number));
    }
    for (const std::string& item : envList("VELANTRO_SIM_TRUNCATE")) {
        const auto colon = item.find(':');
        long long count = 0;
        // "0x10:4" stores 4 for address 16. An item without a colon, with a bad number or with a
        // negative count is skipped.
        if (colon != std::string::npos && envNumber(item.substr(0, colon), number) &&
            envNumber(item.substr(colon + 1), count) && count >= 0)
            controls.truncated[static_cast<std::uint32_t>(number)] =
                static_cast<std::int32_t>(count);
    }
    return controls;
}

std::shared_ptr<Connection> Library::find(VXLinkHandle handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == m_connections.end() ? nullptr : it->second;
}

std::shared_ptr<Connection> Library::open(std::int32_t input, std::int32_t output,
                                          VXReceiveCallback receive, VXStateCallback state,
                                          VXSendCompleteCallback sendComplete)
{
    std::lock_guard lock(m_mutex);
    // Counted before the checks, so refused attempts show up in connectCount and lastConnect too.
    ++m_connectCount;
    m_lastInput = input;
    m_lastOutput = output;
    const bool known = std::find(m_controls.inputs.begin(), m_controls.inputs.end(), input) !=
                           m_controls.inputs.end() &&
                       std::find(m_controls.outputs.begin(), m_controls.outputs.end(), output) !=
                           m_controls.outputs.end();
    if (!m_controls.attached || m_controls.refuseConnect || !known || restartingLocked())
        return nullptr;
    const std::uintptr_t value = m_nextHandle;
    m_nextHandle += 0x10;
    auto connection = std::make_shared<Connection>(reinterpret_cast<VXLinkHandle>(value), m_posting,
                                                   receive, state, sendComplete);
    m_connections.emplace(value, connection);
    return connection;
}

std::shared_ptr<Connection> Library::close(VXLinkHandle handle)
{
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_connections.end())
        return nullptr;
    // Moved out before the erase so the connection outlives its map entry and the caller can join
    // the worker without m_mutex, which queued work may need.
    auto connection = std::move(it->second);
    m_connections.erase(it);
    m_restartWaiting.erase(reinterpret_cast<std::uintptr_t>(handle));
    return connection;
}

std::vector<std::shared_ptr<Connection>> Library::connections()
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Connection>> list;
    for (auto& [handle, connection] : m_connections)
        list.push_back(connection);
    return list;
}

Controls Library::controls()
{
    std::lock_guard lock(m_mutex);
    return m_controls;
}

void Library::setControls(const Controls& controls)
{
    std::lock_guard lock(m_mutex);
    m_controls = controls;
}

void Library::resetControls()
{
    std::lock_guard lock(m_mutex);
    // Back to the built-in defaults; the environment is not read again. Connections stay open, and
    // those already dropped stay dropped.
    m_controls = Controls{};
    m_deferred = {};
    m_connectCount = 0;
    m_lastInput = -1;
    m_lastOutput = -1;
    m_restartWaiting.clear();
    resetToolControls();
}

void Library::restartPedal()
{
    std::vector<std::shared_ptr<Connection>> dropped;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [handle, connection] : m_connections) {
            // exchange lets only the first restart report and register a connection; a second one
            // still moves the deadline for those already waiting.
            if (!connection->dropped.exchange(true)) {
                m_restartWaiting.insert(handle);
                dropped.push_back(connection);
            }
        }
        m_restartUntil = std::chrono::steady_clock::now() + kRestartGrace;
    }
    for (auto& connection : dropped) {
        Connection* c = connection.get();
        connection->enqueue([c] { c->postState(0); });
    }
}

bool Library::restarting()
{
    std::lock_guard lock(m_mutex);
    return restartingLocked();
}

// The caller holds m_mutex. An expired wait is cleared here, so asking also changes state.
bool Library::restartingLocked()
{
    if (m_restartWaiting.empty())
        return false;
    if (std::chrono::steady_clock::now() < m_restartUntil)
        return true;
    m_restartWaiting.clear();
    return false;
}

void ConnectionOutput::reply(std::uint32_t address, std::vector<std::uint8_t> bytes)
{
    const Controls controls = Library::get().controls();
    if (controls.withheld.count(address))
        return;
    // A limit only shortens: with 4, ten bytes become four and three stay three; with 0 an empty
    // reply is still posted.
    if (auto it = controls.truncated.find(address);
        it != controls.truncated.end() && static_cast<std::size_t>(it->second) < bytes.size())
        bytes.resize(static_cast<std::size_t>(it->second));
    // The post captures the connection, not this object, which is a local of the queued work and
    // may be gone when the post falls due.
    Connection* c = &m_connection;
    m_connection.schedule(m_due,
                          [c, address, bytes = std::move(bytes)] { c->postReply(address, bytes); });
}

void ConnectionOutput::progress(std::int32_t kind, std::int32_t current, std::int32_t total)
{
    Connection* c = &m_connection;
    m_connection.schedule(m_due, [=] { c->postProgress(kind, current, total); });
}

void ConnectionOutput::state(std::int32_t state)
{
    Connection* c = &m_connection;
    m_connection.schedule(m_due, [=] { c->postState(state); });
}

void ConnectionOutput::restart()
{
    Library::get().restartPedal();
}

Library::DeferredScan Library::takeDeferredScan()
{
    std::lock_guard lock(m_mutex);
    DeferredScan scan = std::move(m_deferred);
    // Moving leaves a plain callback pointer in place, so without this line the next scan-out
    // would report the same scan again.
    m_deferred = {};
    return scan;
}

void Library::deferScan(DeferredScan scan)
{
    std::lock_guard lock(m_mutex);
    m_deferred = std::move(scan);
}

std::int32_t Library::connectCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connectCount;
}

void Library::lastConnect(std::int32_t* input, std::int32_t* output) const
{
    std::lock_guard lock(m_mutex);
    if (input)
        *input = m_lastInput;
    if (output)
        *output = m_lastOutput;
}

} // namespace vxlink
