#include "WheelGuard.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace velantro {

WheelGuard::WheelGuard(QScrollArea* area) : QObject(area), m_area(area) {}

void WheelGuard::guard(QWidget* control)
{
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && m_area && m_area->verticalScrollBar()->maximum() > 0) {
        QApplication::sendEvent(m_area->verticalScrollBar(), event);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velantro
