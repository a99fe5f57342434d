/*
 * Creates a controller on its first lookup, returns that instance from then on, and closes
 * controllers newest first. Factories, onStart and onClose may call back into the registry, so the
 * entry is updated before each such call.
 */
#include "ControllerRegistry.h"

#include "Console.h"
#include "Guard.h"
#include "Logging.h"

#include <algorithm>

namespace velantro {

ControllerRegistry::~ControllerRegistry()
{
    removeAll();
}

void ControllerRegistry::putFactory(std::type_index type, QString name,
                                    std::function<std::unique_ptr<Controller>()> factory)
{
    auto it = m_entries.find(type);
    if (it != m_entries.end()) {
        // Already registered: a created controller stays, only the recipe is renewed.
        it->second.factory = std::move(factory);
        return;
    }
    Entry entry;
    entry.name = std::move(name);
    entry.factory = std::move(factory);
    m_entries.emplace(type, std::move(entry));
}

Controller* ControllerRegistry::findEntry(std::type_index type, const QString& name)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end()) {
        qCWarning(lcUi).noquote() << QStringLiteral("controller %1 is not registered").arg(name);
        return nullptr;
    }
    if (it->second.instance)
        return it->second.instance.get();
    // A factory that looks up its own type, directly or through another factory, ends here instead
    // of recursing without end.
    if (it->second.creating) {
        qCWarning(lcUi).noquote()
            << QStringLiteral("controller %1 looked up while it is being created").arg(name);
        return nullptr;
    }

    it->second.creating = true;
    std::unique_ptr<Controller> made;
    guarded("controller factory", [&] { made = it->second.factory(); });
    // The factory may have registered or created others; find our entry again.
    it = m_entries.find(type);
    if (it == m_entries.end())
        return nullptr;
    it->second.creating = false;
    if (!made) {
        qCWarning(lcUi).noquote() << QStringLiteral("controller %1 could not be created").arg(name);
        return nullptr;
    }
    // Stored before onStart, so a lookup from there finds this instance. The order is taken after
    // the factory: if A's factory looks up B, B gets 1 and A gets 2, and removeAll closes A before
    // B.
    it->second.instance = std::move(made);
    it->second.createdOrder = ++m_creations;
    Controller* instance = it->second.instance.get();
    guarded("controller start", [&] { instance->onStart(); });
    return instance;
}

bool ControllerRegistry::removeEntry(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return false;
    // Take the instance out and erase the entry before onClose, so a lookup during closing finds
    // no registration instead of a controller that is shutting down.
    std::unique_ptr<Controller> instance = std::move(it->second.instance);
    m_entries.erase(it);
    if (instance)
        guarded("controller close", [&] { instance->onClose(); });
    return true;
}

void ControllerRegistry::removeAll()
{
    // Pick the newest afresh each round, since onClose may change the map. Entries never created
    // have order 0 and go last.
    while (!m_entries.empty()) {
        auto newest =
            std::max_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
                return a.second.createdOrder < b.second.createdOrder;
            });
        removeEntry(newest->first);
    }
}

} // namespace velantro
