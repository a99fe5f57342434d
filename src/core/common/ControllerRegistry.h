#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace velantro {

// A per-connection controller. The registry runs `onStart` right after the
// controller is created by its first lookup and `onClose` right before it is
// removed.
class Controller {
public:
    virtual ~Controller() = default;
    virtual void onStart() {}
    virtual void onClose() {}
};

// Per-window registry of controllers by type: registered lazily with a factory,
// created on first lookup, removed with their close step. A factory may look up
// other controllers (an effect chain controller needs the editor's).
class ControllerRegistry {
public:
    ControllerRegistry() = default;
    ControllerRegistry(const ControllerRegistry&) = delete;
    ControllerRegistry& operator=(const ControllerRegistry&) = delete;
    ~ControllerRegistry();

    template <class T> void lazyPut(std::function<std::unique_ptr<T>()> factory)
    {
        putFactory(typeid(T), typeName<T>(),
                   [f = std::move(factory)]() -> std::unique_ptr<Controller> { return f(); });
    }

    // The controller of type T, created on first lookup. nullptr (with a console
    // line) when T is not registered or its factory failed; never throws.
    template <class T> T* find() { return static_cast<T*>(findEntry(typeid(T), typeName<T>())); }

    template <class T> bool isRegistered() const { return m_entries.count(typeid(T)) > 0; }
    template <class T> bool isCreated() const
    {
        auto it = m_entries.find(typeid(T));
        return it != m_entries.end() && it->second.instance != nullptr;
    }

    // Runs the close step (when created) and forgets the registration.
    template <class T> bool remove() { return removeEntry(typeid(T)); }

    // Removes every controller, the most recently created first.
    void removeAll();

private:
    struct Entry {
        QString name;
        std::function<std::unique_ptr<Controller>()> factory;
        std::unique_ptr<Controller> instance;
        bool creating = false;
        quint64 createdOrder = 0;
    };

    template <class T> static QString typeName() { return QString::fromLatin1(typeid(T).name()); }

    void putFactory(std::type_index type, QString name,
                    std::function<std::unique_ptr<Controller>()> factory);
    Controller* findEntry(std::type_index type, const QString& name);
    bool removeEntry(std::type_index type);

    std::map<std::type_index, Entry> m_entries;
    quint64 m_creations = 0;
};

} // namespace velantro
