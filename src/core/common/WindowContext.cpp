#include "WindowContext.h"

#include "WindowRouter.h"

namespace velantro {

WindowContext::WindowContext(int windowId, WindowRouter* router, QObject* parent)
    : QObject(parent), m_windowId(windowId), m_router(router)
{
}

WindowContext::~WindowContext()
{
    // Views that outlive their window's context detach too.
    emit connectionStateDropped();
    m_controllers.removeAll();
    clear(m_connection);
    clear(m_services);
}

void WindowContext::announceConnectionReady()
{
    emit connectionStateReady();
}

void WindowContext::dropConnectionState(const std::function<void(ControllerRegistry&)>& removeFirst)
{
    emit connectionStateDropped();
    if (removeFirst)
        removeFirst(m_controllers);
    else if (m_controllerRemoval)
        m_controllerRemoval(m_controllers);
    m_controllers.removeAll();
    clear(m_connection);
}

void WindowContext::clear(Store& store)
{
    // Newest first: later objects may refer to earlier ones.
    while (!store.order.empty()) {
        const std::type_index type = store.order.back();
        store.order.pop_back();
        auto it = store.objects.find(type);
        if (it == store.objects.end())
            continue;
        // The entry leaves both the order list and the map before its object is destroyed, so a
        // destructor that looks into the context meets a consistent store. Anything it creates
        // there is appended and cleared by this same loop.
        std::shared_ptr<void> keep = std::move(it->second);
        store.objects.erase(it);
        keep.reset();
    }
}

} // namespace velantro
