#include "LinkHub.h"

#include "DeviceManager.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"

#include <QMetaObject>

#include <limits>

namespace velantro {

namespace {
// List lengths by kind; anything else is not a message of the link.
constexpr int kReceiveListLength = 7;
} // namespace

LinkHub::LinkHub() : m_interface{VX_POSTING_INTERFACE_VERSION, this, &LinkHub::postEntry} {}

LinkHub::~LinkHub()
{
    // Take the interface back first: once the library's init returns, no post
    // into this hub is running or can start.
    if (m_init && m_context && m_context() == this)
        m_init(nullptr);
}

std::shared_ptr<LinkHub> LinkHub::forContext(WindowContext& context)
{
    // All contexts with the same router share one hub, held by an owner that is a direct child of
    // the router and made on the first call.
    if (WindowRouter* router = context.router()) {
        auto* owner = router->findChild<LinkHubOwner*>(QString(), Qt::FindDirectChildrenOnly);
        if (!owner)
            owner = new LinkHubOwner(router);
        return owner->hub;
    }
    return context.service<LinkHubOwner>().hub;
}

int32_t LinkHub::postEntry(void* context, int64_t port, const int64_t* values, int32_t count)
{
    auto* hub = static_cast<LinkHub*>(context);
    // A null context and a refused message both come back to the library as 0.
    return hub && hub->post(port, reinterpret_cast<const qint64*>(values), count) ? 1 : 0;
}

bool LinkHub::post(qint64 port, const qint64* values, int count)
{
    if (!values || count <= 0)
        return false;
    PortMessage message;
    message.values = QList<qint64>(values, values + count);
    // The library may free the reply bytes as soon as this returns: copy them now.
    if (count == kReceiveListLength && values[0] == VX_PORT_RECEIVE) {
        const auto* bytes = reinterpret_cast<const char*>(static_cast<quintptr>(values[4]));
        const qint64 length = values[5];
        // A length of 0 is accepted even with a null pointer and leaves the bytes empty; a length
        // of 5 with a null pointer is refused, as is a negative length.
        if (length < 0 || length > std::numeric_limits<qsizetype>::max() || (length > 0 && !bytes))
            return false;
        if (length > 0)
            message.bytes = QByteArray(bytes, static_cast<qsizetype>(length));
    }
    QMutexLocker lock(&m_mutex);
    auto it = m_ports.find(port);
    if (it == m_ports.end())
        return false;
    ReceivePort* receiver = it->second;
    // Queued under the lock: a port unregisters under the same lock before it is
    // destroyed, and Qt drops the queued calls of a destroyed object.
    QMetaObject::invokeMethod(
        receiver, [receiver, message = std::move(message)] { receiver->deliver(message); },
        Qt::QueuedConnection);
    return true;
}

void LinkHub::setInstalled(intptr_t (*init)(const VXPostingInterface*), void* (*context)())
{
    m_init = init;
    m_context = context;
}

qint64 LinkHub::registerPort(ReceivePort* port)
{
    QMutexLocker lock(&m_mutex);
    // Ids start at 1 and only grow, so a late post to a closed port finds no entry instead of
    // reaching a newer port.
    const qint64 id = m_nextPortId++;
    m_ports.emplace(id, port);
    return id;
}

void LinkHub::unregisterPort(qint64 id)
{
    QMutexLocker lock(&m_mutex);
    m_ports.erase(id);
}

void LinkHub::addLiveHandle(quintptr handle)
{
    QMutexLocker lock(&m_mutex);
    m_liveHandles.insert(handle);
}

void LinkHub::removeLiveHandle(quintptr handle)
{
    QMutexLocker lock(&m_mutex);
    m_liveHandles.erase(handle);
}

bool LinkHub::isLive(quintptr handle) const
{
    QMutexLocker lock(&m_mutex);
    // Zero is refused before the lookup, so a null handle does not count as live even if it was
    // added.
    return handle != 0 && m_liveHandles.count(handle) > 0;
}

void LinkHub::setScanReceiver(DeviceManager* manager)
{
    QMutexLocker lock(&m_mutex);
    m_scanReceiver = manager;
}

DeviceManager* LinkHub::scanReceiver() const
{
    QMutexLocker lock(&m_mutex);
    // The QPointer turns null when the manager is destroyed, so callers must expect nullptr then
    // as well as before a receiver is set.
    return m_scanReceiver.data();
}

void LinkHub::setSendCompleteReceiver(DeviceManager* manager)
{
    QMutexLocker lock(&m_mutex);
    m_sendCompleteReceiver = manager;
}

DeviceManager* LinkHub::sendCompleteReceiver() const
{
    QMutexLocker lock(&m_mutex);
    return m_sendCompleteReceiver.data();
}

ReceivePort::ReceivePort(std::shared_ptr<LinkHub> hub, QObject* parent)
    : QObject(parent), m_hub(std::move(hub))
{
    m_id = m_hub->registerPort(this);
}

ReceivePort::~ReceivePort()
{
    close();
}

void ReceivePort::close()
{
    // The destructor calls this again after an explicit close, so a repeat must do nothing.
    if (!m_open)
        return;
    m_open = false;
    m_handler = nullptr;
    m_hub->unregisterPort(m_id);
}

void ReceivePort::deliver(const PortMessage& message)
{
    // Calls queued before close() can still arrive while the object lives; they are dropped here,
    // as are messages that come before listen().
    if (!m_open || !m_handler)
        return;
    guarded("receive port message", [&] { m_handler(message); });
}

} // namespace velantro
