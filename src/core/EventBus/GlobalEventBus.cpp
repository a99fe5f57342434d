#include "GlobalEventBus.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"

#include <QMetaObject>

namespace velantro {

GlobalEventBus& WindowContext::bus()
{
    return service<GlobalEventBus>();
}

void BusSubscription::cancel()
{
    if (m_bus)
        m_bus->cancel(m_id);
}

bool BusSubscription::isActive() const
{
    return m_bus && m_bus->isActive(m_id);
}

GlobalEventBus::GlobalEventBus(QObject* parent) : QObject(parent) {}

GlobalEventBus::~GlobalEventBus() = default;

int GlobalEventBus::listenerCount() const
{
    return static_cast<int>(m_listeners.size());
}

void GlobalEventBus::cancel(quint64 id)
{
    m_listeners.erase(id);
}

bool GlobalEventBus::isActive(quint64 id) const
{
    return m_listeners.count(id) > 0;
}

BusSubscription GlobalEventBus::subscribe(std::type_index type, QObject* context,
                                          std::function<void(const std::any&)> call, bool once)
{
    const quint64 id = m_nextId++;
    // A QPointer turns null when its object dies. The separate flag tells that case from a
    // subscription made without a context.
    m_listeners.emplace(id, Listener{type, context, context != nullptr, once, std::move(call)});
    return BusSubscription(this, id);
}

void GlobalEventBus::fireAny(std::type_index type, std::shared_ptr<const std::any> value)
{
    // The audience is fixed now: a listener that subscribes after this call does
    // not see the object, one that cancels before delivery does not either.
    std::vector<quint64> targets;
    for (const auto& [id, listener] : m_listeners) {
        if (listener.type == type)
            targets.push_back(id);
    }
    if (targets.empty())
        return;
    // The bus is the call's context object, so Qt drops a queued delivery if the bus is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this, targets = std::move(targets), value = std::move(value)] { deliver(targets, value); },
        Qt::QueuedConnection);
}

void GlobalEventBus::deliver(const std::vector<quint64>& targets,
                             const std::shared_ptr<const std::any>& value)
{
    for (quint64 id : targets) {
        auto it = m_listeners.find(id);
        if (it == m_listeners.end())
            continue;
        if (it->second.hasContext && !it->second.context) {
            m_listeners.erase(it);
            continue;
        }
        // Copy the callable: the listener may cancel itself or others while it runs.
        auto call = it->second.call;
        // Erased before the call, so firing the same type from inside the listener cannot select
        // it again.
        if (it->second.once)
            m_listeners.erase(it);
        guarded("bus delivery", [&] { call(*value); });
    }
}

} // namespace velantro
