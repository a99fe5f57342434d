/*
 * Delivers named text messages between windows through a map from window id to handler. Both
 * registration forms end in the same map, and post looks the receiver up from the event loop, so a
 * handler does not run inside the sender's call.
 */
#include "WindowRouter.h"

#include "Console.h"
#include "Guard.h"
#include "Logging.h"

#include <QMetaObject>

namespace velantro {

WindowRouter::WindowRouter(QObject* parent) : QObject(parent) {}

void WindowRouter::registerWindow(int windowId, QObject* owner, Handler handler)
{
    registerWindowWithSender(
        windowId, owner,
        [handler = std::move(handler)](int, const QString& method, const QString& text) {
            if (handler)
                handler(method, text);
        });
}

void WindowRouter::registerWindowWithSender(int windowId, QObject* owner, SenderHandler handler)
{
    // Registering an id again replaces its former owner and handler.
    m_windows[windowId] = Receiver{owner, std::move(handler)};
    // Keeps new ids above those registered by hand: after window 5 registers, nextWindowId gives
    // at least 6.
    m_lastId = std::max(m_lastId, windowId);
    // Without an owner the entry stays until unregisterWindow is called.
    if (owner) {
        connect(owner, &QObject::destroyed, this, [this, windowId, owner] {
            auto it = m_windows.find(windowId);
            // The id may have been registered again by another owner; the old owner's destruction
            // must not remove that newer entry.
            if (it != m_windows.end() && it->second.owner == owner)
                m_windows.erase(it);
        });
    }
}

void WindowRouter::unregisterWindow(int windowId)
{
    m_windows.erase(windowId);
}

bool WindowRouter::isOpen(int windowId) const
{
    return m_windows.count(windowId) > 0;
}

QList<int> WindowRouter::openWindows() const
{
    QList<int> ids;
    for (const auto& [id, receiver] : m_windows)
        ids.append(id);
    return ids;
}

int WindowRouter::nextWindowId()
{
    return ++m_lastId;
}

void WindowRouter::post(int windowId, const QString& method, const QString& text, int fromWindowId)
{
    QMetaObject::invokeMethod(
        this,
        [this, windowId, method, text, fromWindowId] {
            auto it = m_windows.find(windowId);
            if (it == m_windows.end()) {
                qCWarning(lcUi).noquote() << QStringLiteral("window %1 is not open; \"%2\" dropped")
                                                 .arg(windowId)
                                                 .arg(method);
                return;
            }
            // Copied because the handler may unregister its own window, which would destroy the
            // stored function while it runs.
            SenderHandler handler = it->second.handler;
            guarded("window message", [&] { handler(fromWindowId, method, text); });
        },
        Qt::QueuedConnection);
}

} // namespace velantro
