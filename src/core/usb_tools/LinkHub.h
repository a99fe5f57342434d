#pragma once

#include "LinkBuffers.h"
#include "velantro_link.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <set>

namespace velantro {

class DeviceManager;
class ReceivePort;
class WindowContext;

// One message posted by the library: the integers of its list and, for a
// receive message, a copy of the reply bytes taken while the post ran.
struct PortMessage {
    QList<qint64> values;
    QByteArray bytes;
};

// The program's side of the device link that is shared by all windows of the
// application: the posting interface the library calls from its own threads,
// the open receive ports, the set of live connection handles, which window's
// DeviceManager receives the library's direct calls (scan results, send
// completions), and the buffers the library may still be using. Owned by the application (through
// the window router); a context without a router gets its own.
class LinkHub {
public:
    LinkHub();
    ~LinkHub();
    LinkHub(const LinkHub&) = delete;
    LinkHub& operator=(const LinkHub&) = delete;

    static std::shared_ptr<LinkHub> forContext(WindowContext& context);

    // The interface handed to the library; `post` may be called on any thread.
    const VXPostingInterface* postingInterface() const { return &m_interface; }
    // Copies the list (and a receive message's bytes) and queues its delivery
    // to the port's thread, in post order. False when the port is not open or
    // the list is unusable.
    bool post(qint64 port, const qint64* values, int count);

    // Remembers how to take the interface back from the library when the hub
    // goes, so the library never posts into a destroyed hub.
    void setInstalled(intptr_t (*init)(const VXPostingInterface*), void* (*context)());

    qint64 registerPort(ReceivePort* port);
    void unregisterPort(qint64 id);

    void addLiveHandle(quintptr handle);
    void removeLiveHandle(quintptr handle);
    bool isLive(quintptr handle) const;

    void setScanReceiver(DeviceManager* manager);
    DeviceManager* scanReceiver() const;
    void setSendCompleteReceiver(DeviceManager* manager);
    DeviceManager* sendCompleteReceiver() const;

    // What the library may still be using, for every window's binding.
    LinkBuffers& buffers() { return m_buffers; }

private:
    static int32_t postEntry(void* context, int64_t port, const int64_t* values, int32_t count);

    VXPostingInterface m_interface;
    mutable QMutex m_mutex;
    std::map<qint64, ReceivePort*> m_ports;
    qint64 m_nextPortId = 1;
    std::set<quintptr> m_liveHandles;
    QPointer<DeviceManager> m_scanReceiver;
    QPointer<DeviceManager> m_sendCompleteReceiver;
    intptr_t (*m_init)(const VXPostingInterface*) = nullptr;
    void* (*m_context)() = nullptr;
    LinkBuffers m_buffers;
};

// A receive port of the window's event loop: the library posts to it by id, and
// its messages run on the thread that made it, in post order. Once closed it
// delivers nothing, not even what was already queued.
class ReceivePort : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const PortMessage&)>;

    explicit ReceivePort(std::shared_ptr<LinkHub> hub, QObject* parent = nullptr);
    ~ReceivePort() override;

    qint64 id() const { return m_id; }
    bool isOpen() const { return m_open; }
    void listen(Handler handler) { m_handler = std::move(handler); }
    void close();

    // Runs on the port's thread.
    void deliver(const PortMessage& message);

private:
    std::shared_ptr<LinkHub> m_hub;
    qint64 m_id = 0;
    bool m_open = true;
    Handler m_handler;
};

// Keeps the hub alive as a child of the object that owns it.
class LinkHubOwner : public QObject {
    Q_OBJECT
public:
    explicit LinkHubOwner(QObject* parent = nullptr)
        : QObject(parent), hub(std::make_shared<LinkHub>())
    {
    }
    std::shared_ptr<LinkHub> hub;
};

} // namespace velantro
