#include "VXFocusMark.h"

#include "WindowFit.h"
#include "ui/vx_components_package/VXPaint.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace velantro {

namespace {

// Room between the widget and the outline, and the outline's width.
constexpr int kOutset = 2;
constexpr qreal kPen = 1.5;

// Sees the focus arrive in any widget of the application and tells the
// arrival's window.
class FocusWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        QWidget* window = widget->window();
        if (!window || (window->windowFlags() & Qt::Popup) == Qt::Popup)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        VXFocusMark* mark = VXFocusMark::of(*window);
        // The focus coming back from a menu or another window: the mark
        // comes back with it.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            if (mark)
                mark->follow(mark->target() == widget ? widget : nullptr);
            return false;
        }
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                reason == Qt::ShortcutFocusReason;
        if (byKeyboard && !mark)
            mark = new VXFocusMark(*window);
        if (mark)
            mark->follow(byKeyboard ? widget : nullptr);
        return false;
    }
};

} // namespace

void VXFocusMark::install(QApplication& app)
{
    if (app.findChild<FocusWatch*>(QStringLiteral("vxFocusWatch"), Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new FocusWatch(&app);
    watch->setObjectName(QStringLiteral("vxFocusWatch"));
    app.installEventFilter(watch);
}

VXFocusMark* VXFocusMark::of(const QWidget& window)
{
    return window.findChild<VXFocusMark*>(QStringLiteral("vxFocusMark"),
                                          Qt::FindDirectChildrenOnly);
}

VXFocusMark::VXFocusMark(QWidget& window) : QWidget(&window)
{
    setObjectName(QStringLiteral("vxFocusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void VXFocusMark::unwatch()
{
    for (const QPointer<QWidget>& w : std::as_const(m_watched))
        if (w)
            w->removeEventFilter(this);
    m_watched.clear();
}

void VXFocusMark::follow(QWidget* target)
{
    unwatch();
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    // The widget and every parent up to the window: a move of any of them
    // (a scrolled page among them) moves the widget on the window.
    for (QWidget* w = target; w && w != parentWidget(); w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched.append(w);
    }
    place();
}

bool VXFocusMark::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched == m_target || event->type() != QEvent::Resize)
            place();
        break;
    case QEvent::FocusOut:
        if (watched == m_target) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                hide(); // kept for the focus's return
            else
                follow(nullptr);
        }
        break;
    default:
        break;
    }
    return false;
}

void VXFocusMark::place()
{
    QWidget* window = parentWidget();
    if (!m_target || !window || !m_target->isVisible()) {
        hide();
        return;
    }
    // What the parents let show of the widget, on the window.
    const QRect shown =
        shownByParents(*m_target, m_target->rect().adjusted(-kOutset - 1, -kOutset - 1, kOutset + 1,
                                                            kOutset + 1))
            .translated(m_target->mapTo(window, QPoint(0, 0)));
    if (shown.isEmpty()) {
        hide();
        return;
    }
    setGeometry(shown);
    raise();
    show();
    update();
}

void VXFocusMark::paintEvent(QPaintEvent*)
{
    QWidget* window = parentWidget();
    if (!m_target || !window)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect widget(m_target->mapTo(window, QPoint(0, 0)) - pos(), m_target->size());
    // Around the widget, pulled in on a side where a parent cuts it off.
    const qreal half = kPen / 2;
    const QRectF outline = QRectF(widget).adjusted(-kOutset, -kOutset, kOutset, kOutset) &
                           QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(QColor::fromRgba(kAccentColour), kPen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(outline, 3, 3);
}

} // namespace velantro
