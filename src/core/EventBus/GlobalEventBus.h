#pragma once

#include <QObject>
#include <QPointer>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace velantro {

class GlobalEventBus;

// Handle of one bus subscription. Cancelling twice, or after the bus is gone,
// is harmless. It does not cancel on destruction: keep it to cancel later, or
// tie the subscription to a context object.
class BusSubscription {
public:
    BusSubscription() = default;
    void cancel();
    bool isActive() const;
    quint64 id() const { return m_id; }

private:
    friend class GlobalEventBus;
    BusSubscription(QPointer<GlobalEventBus> bus, quint64 id) : m_bus(std::move(bus)), m_id(id) {}
    QPointer<GlobalEventBus> m_bus;
    quint64 m_id = 0;
};

// The window's broadcast bus. Firing returns at once; every listener subscribed
// at the moment of firing receives the object in a later turn of the event
// loop, in firing order. Listeners select by the exact type fired (events are
// plain records; job objects travel as std::shared_ptr<Job>; the text notice as
// QString).
class GlobalEventBus : public QObject {
    Q_OBJECT
public:
    explicit GlobalEventBus(QObject* parent = nullptr);
    ~GlobalEventBus() override;

    template <class E> void fire(E event)
    {
        fireAny(typeid(E), std::make_shared<const std::any>(std::move(event)));
    }

    // `context` bounds the subscription's life: once it is destroyed the
    // listener is never called again. Pass nullptr for none.
    template <class E> BusSubscription on(QObject* context, std::function<void(const E&)> listener)
    {
        return subscribe(typeid(E), context, [l = std::move(listener)](const std::any& value) {
            l(*std::any_cast<E>(&value));
        });
    }

    // A subscription that cancels itself after its first delivery.
    template <class E>
    BusSubscription once(QObject* context, std::function<void(const E&)> listener)
    {
        return subscribe(
            typeid(E), context,
            [l = std::move(listener)](const std::any& value) { l(*std::any_cast<E>(&value)); },
            true);
    }

    int listenerCount() const;
    void cancel(quint64 id);
    bool isActive(quint64 id) const;

private:
    struct Listener {
        std::type_index type;
        QPointer<QObject> context;
        bool hasContext = false;
        bool once = false;
        std::function<void(const std::any&)> call;
    };

    void fireAny(std::type_index type, std::shared_ptr<const std::any> value);
    BusSubscription subscribe(std::type_index type, QObject* context,
                              std::function<void(const std::any&)> call, bool once = false);
    void deliver(const std::vector<quint64>& targets, const std::shared_ptr<const std::any>& value);

    std::map<quint64, Listener> m_listeners;
    quint64 m_nextId = 1;
};

} // namespace velantro
