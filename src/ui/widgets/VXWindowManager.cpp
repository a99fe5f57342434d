#include "VXWindowManager.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"

#include <QCloseEvent>
#include <QTimer>

namespace velantro {

VXWindowManager& VXWindowManager::instance(WindowContext& context)
{
    return context.service<VXWindowManager>();
}

void VXWindowManager::setWindow(QWidget* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void VXWindowManager::addListener(VXWindowListener* listener)
{
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void VXWindowManager::removeListener(VXWindowListener* listener)
{
    m_listeners.removeAll(listener);
}

QSize VXWindowManager::getSize() const
{
    return m_window ? m_window->size() : QSize();
}

void VXWindowManager::setMinimumSize(const QSize& size)
{
    m_minimumSize = size;
    if (m_window && m_resizable)
        m_window->setMinimumSize(size);
}

void VXWindowManager::setResizable(bool resizable)
{
    m_resizable = resizable;
    if (!m_window)
        return;
    if (resizable) {
        m_window->setMinimumSize(m_minimumSize);
        m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        m_window->setFixedSize(m_window->size());
    }
}

bool VXWindowManager::close()
{
    return m_window && m_window->close();
}

bool VXWindowManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Resize) {
        const auto listeners = m_listeners;
        for (VXWindowListener* l : listeners)
            guarded("window resize", [&] { l->onWindowResize(); });
    } else if (event->type() == QEvent::Close && m_preventClose) {
        event->ignore();
        // Handled in a later turn: the handler may close the window itself.
        QTimer::singleShot(0, this, [this] {
            const auto listeners = m_listeners;
            for (VXWindowListener* l : listeners)
                guarded("window close", [&] { l->onWindowClose(); });
        });
        return true;
    }
    return false;
}

} // namespace velantro
