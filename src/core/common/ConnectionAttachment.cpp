/*
 * Runs the attached handler at once and on each connection-ready signal, and the detached handler
 * on a drop; links made through connect() are cut before either handler runs.
 */
#include "ConnectionAttachment.h"

#include "Guard.h"

namespace velantro {

ConnectionAttachment::ConnectionAttachment(WindowContext& context, QObject* owner)
    : QObject(owner), m_context(&context)
{
    QObject::connect(&context, &WindowContext::connectionStateDropped, this,
                     [this] { onDropped(); });
    QObject::connect(&context, &WindowContext::connectionStateReady, this, [this] { onReady(); });
}

ConnectionAttachment::~ConnectionAttachment()
{
    cutLinks();
}

void ConnectionAttachment::attach(std::function<void(ConnectionAttachment&)> attached,
                                  std::function<void()> detached)
{
    // Attaching again cuts the old links without calling the old detached handler.
    if (m_attached) {
        cutLinks();
        m_attached = false;
    }
    m_attachedHandler = std::move(attached);
    m_detachedHandler = std::move(detached);
    onReady();
}

void ConnectionAttachment::onReady()
{
    // A second ready signal with no drop between would otherwise double the links.
    cutLinks();
    // Set before the handler runs: connect(), controller() and object() refuse while it is false.
    m_attached = true;
    if (m_attachedHandler)
        guarded("attaching a view to its connection", [&] { m_attachedHandler(*this); });
}

void ConnectionAttachment::onDropped()
{
    if (!m_attached)
        return;
    cutLinks();
    m_attached = false;
    if (m_detachedHandler)
        guarded("detaching a view from its connection", [&] { m_detachedHandler(); });
}

void ConnectionAttachment::cutLinks()
{
    for (const QMetaObject::Connection& link : m_links)
        QObject::disconnect(link);
    m_links.clear();
}

} // namespace velantro
