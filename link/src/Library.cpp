#include "Library.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vxlink {

namespace {
bool envFlag(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}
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
}

Controls Library::controlsFromEnvironment()
{
    Controls controls;
    controls.attached = !envFlag("VELANTRO_SIM_UNPLUGGED");
    controls.refuseConnect = envFlag("VELANTRO_SIM_REFUSE_CONNECT");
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

std::shared_ptr<Connection> Library::open(std::int32_t input, std::int32_t output, VXReceiveCallback receive,
                                          VXStateCallback state, VXSendCompleteCallback sendComplete)
{
    std::lock_guard lock(m_mutex);
    ++m_connectCount;
    m_lastInput = input;
    m_lastOutput = output;
    const bool known = std::find(m_controls.inputs.begin(), m_controls.inputs.end(), input) != m_controls.inputs.end()
                       && std::find(m_controls.outputs.begin(), m_controls.outputs.end(), output)
                              != m_controls.outputs.end();
    if (!m_controls.attached || m_controls.refuseConnect || !known)
        return nullptr;
    const std::uintptr_t value = m_nextHandle;
    m_nextHandle += 0x10;
    auto connection = std::make_shared<Connection>(reinterpret_cast<VXLinkHandle>(value), m_posting, receive, state,
                                                   sendComplete);
    m_connections.emplace(value, connection);
    return connection;
}

std::shared_ptr<Connection> Library::close(VXLinkHandle handle)
{
    std::lock_guard lock(m_mutex);
    auto it = m_connections.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == m_connections.end())
        return nullptr;
    auto connection = std::move(it->second);
    m_connections.erase(it);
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
    m_controls = Controls{};
    m_deferred = {};
    m_connectCount = 0;
    m_lastInput = -1;
    m_lastOutput = -1;
}

Library::DeferredScan Library::takeDeferredScan()
{
    std::lock_guard lock(m_mutex);
    DeferredScan scan = std::move(m_deferred);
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
