#pragma once

#include "WindowContext.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>
#include <vector>

namespace velantro {

// The one way a view reaches per-connection objects (controllers, the preset
// control, global data ...). Those objects are removed at once when the
// connection goes, while the view hears of the disconnection a turn later;
// so a view never keeps a pointer to them across turns. It keeps one
// attachment instead, which
//  - looks each object up at each use while attached, and gives nullptr once
//    detached, so a stale pointer cannot exist;
//  - owns the signal connections made through it and cuts them on detach;
//  - detaches on WindowContext::connectionStateDropped, which comes before
//    anything is removed, and attaches again on connectionStateReady.
// The order follows a document-switching dock: cut the old, attach the new,
// connect, refresh (the `attached` handler connects and refreshes, the
// `detached` handler refreshes into the inert state).
class ConnectionAttachment : public QObject {
    Q_OBJECT
public:
    // `owner` is the view; the attachment lives and dies with it.
    ConnectionAttachment(WindowContext& context, QObject* owner);
    ~ConnectionAttachment() override;

    // Sets the handlers and attaches at once: `attached` runs now and after
    // every later connection set-up, `detached` before every drop.
    void attach(std::function<void(ConnectionAttachment&)> attached,
                std::function<void()> detached = {});

    bool isAttached() const { return m_attached; }

    // The connection's controller of type T; nullptr when detached or when T
    // is not registered.
    template <class T> T* controller() const
    {
        return m_attached && m_context ? m_context->controllers().find<T>() : nullptr;
    }

    // The connection's object of type T (created on first use, as
    // WindowContext::connection); nullptr when detached.
    template <class T> T* object() const
    {
        return m_attached && m_context ? &m_context->connection<T>() : nullptr;
    }

    // A connection to a per-connection object's signal, cut on detach (and
    // when the view goes). Only while attached; returns whether it was made.
    template <class Sender, class Signal, class Slot>
    bool connect(const Sender* sender, Signal signal, Slot&& slot)
    {
        if (!m_attached || !sender)
            return false;
        m_links.push_back(QObject::connect(sender, signal, this, std::forward<Slot>(slot)));
        return true;
    }

private:
    void onReady();
    void onDropped();
    void cutLinks();

    QPointer<WindowContext> m_context;
    std::function<void(ConnectionAttachment&)> m_attachedHandler;
    std::function<void()> m_detachedHandler;
    std::vector<QMetaObject::Connection> m_links;
    bool m_attached = false;
};

} // namespace velantro
