#pragma once

#include "ControllerRegistry.h"
#include "WindowRouter.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace velantro {

class GlobalEventBus;

// Everything the program keeps "one per window". Each window (the main window,
// each secondary window) owns one context; code reaches its objects through
// the context it was given, never through a process-wide static, so a secondary
// window really has its own copies.
//
// Two lifetimes:
//  - services live as long as the window (bus, device manager, catalogue ...);
//  - connection objects (preset control, global data, EQ model, controllers)
//    are created on first use and dropped by dropConnectionState() when the
//    last device goes, so the next connection starts from defaults.
//
// A type is built with `T(WindowContext&)` when it has such a constructor, else
// with `T()`.
class WindowContext : public QObject {
    Q_OBJECT
public:
    explicit WindowContext(int windowId = 0, WindowRouter* router = nullptr,
                           QObject* parent = nullptr);
    ~WindowContext() override;

    int windowId() const { return m_windowId; }
    bool isMainWindow() const { return m_windowId == 0; }
    WindowRouter* router() const { return m_router; }

    template <class T> T& service() { return get<T>(m_services); }
    template <class T> T* findService() const { return find<T>(m_services); }

    template <class T> T& connection() { return get<T>(m_connection); }
    template <class T> T* findConnection() const { return find<T>(m_connection); }
    // Shared ownership for holders that may outlive a connection.
    template <class T> std::shared_ptr<T> connectionShared()
    {
        connection<T>();
        return std::static_pointer_cast<T>(m_connection.objects.at(typeid(T)));
    }

    // Defined beside the bus (EventBus/GlobalEventBus.cpp), so that this
    // ground floor includes nothing above it.
    GlobalEventBus& bus();
    ControllerRegistry& controllers() { return m_controllers; }

    // Says that a connection's state is set up (its controllers registered):
    // emits connectionStateReady, on which views attach (ConnectionAttachment).
    void announceConnectionReady();

    // Emits connectionStateDropped first, so that waiters fail and views
    // detach while every object still exists; then runs `removeFirst` (for
    // controllers that must go in an order of their own; without it, the
    // order set by setControllerRemoval), removes the other controllers (close
    // steps run) and drops the connection objects, newest first.
    void dropConnectionState(const std::function<void(ControllerRegistry&)>& removeFirst = {});
    // The controllers layer registers its removal order here, so code below it
    // (the device manager) drops a connection without naming the controllers.
    void setControllerRemoval(std::function<void(ControllerRegistry&)> removeFirst)
    {
        m_controllerRemoval = std::move(removeFirst);
    }

signals:
    void connectionStateReady();
    void connectionStateDropped();

private:
    struct Store {
        std::unordered_map<std::type_index, std::shared_ptr<void>> objects;
        std::vector<std::type_index> order;
    };

    template <class T> T& get(Store& store)
    {
        auto it = store.objects.find(typeid(T));
        if (it != store.objects.end())
            return *static_cast<T*>(it->second.get());
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, WindowContext&>)
            made = std::make_shared<T>(*this);
        else
            made = std::make_shared<T>();
        // Construction may itself have created other objects; insert ours now.
        store.objects[typeid(T)] = made;
        store.order.push_back(typeid(T));
        return *made;
    }

    template <class T> T* find(const Store& store) const
    {
        auto it = store.objects.find(typeid(T));
        return it == store.objects.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    static void clear(Store& store);

    int m_windowId;
    QPointer<WindowRouter> m_router;
    ControllerRegistry m_controllers;
    std::function<void(ControllerRegistry&)> m_controllerRemoval;
    Store m_services;
    Store m_connection;
};

} // namespace velantro
