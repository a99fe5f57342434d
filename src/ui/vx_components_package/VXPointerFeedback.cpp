#include "VXPointerFeedback.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace velantro {

namespace {

constexpr char kPressedProperty[] = "vxPointerPressed";

void setPressed(QWidget& widget, bool pressed)
{
    if (widget.property(kPressedProperty).toBool() == pressed)
        return;
    widget.setProperty(kPressedProperty, pressed);
    widget.update();
}

} // namespace

VXPointerFeedback& VXPointerFeedback::instance()
{
    // One filter for every tracked widget of the process; it lives as long as
    // the application object (made on first use, on the UI thread).
    static VXPointerFeedback* filter = new VXPointerFeedback(QCoreApplication::instance());
    return *filter;
}

void VXPointerFeedback::track(QWidget& widget)
{
    widget.setAttribute(Qt::WA_Hover);
    widget.installEventFilter(&instance());
}

bool VXPointerFeedback::hovered(const QWidget& widget)
{
    return widget.isEnabled() && widget.underMouse();
}

bool VXPointerFeedback::pressed(const QWidget& widget)
{
    return widget.property(kPressedProperty).toBool();
}

bool VXPointerFeedback::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setPressed(*widget, true);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setPressed(*widget, false);
        break;
    // A press whose release goes elsewhere (a drag, a popup that takes the
    // pointer) ends with the pointer leaving or the widget going.
    case QEvent::Leave:
    case QEvent::Hide:
    case QEvent::DragEnter:
        setPressed(*widget, false);
        widget->update();
        break;
    default:
        break;
    }
    return false;
}

void VXPointerFeedback::paintVeil(QPainter& painter, const QRectF& rect, qreal radius,
                                  const QWidget& widget, bool held)
{
    QRgb veil = 0;
    if (pressed(widget) || held)
        veil = kPressVeil;
    else if (hovered(widget))
        veil = kHoverVeil;
    else
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(veil));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

QColor VXPointerFeedback::tileFill(const QColor& base, const QWidget& widget, bool held)
{
    if (pressed(widget) || held)
        return base.darker(130);
    if (hovered(widget))
        return base.lighter(125);
    return base;
}

} // namespace velantro
