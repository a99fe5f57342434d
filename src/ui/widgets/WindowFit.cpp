#include "WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace velantro {

namespace {

const QString kScrollBarStyle =
    QStringLiteral("QScrollBar { background: #1D1E1F; margin: 0; }"
                   "QScrollBar:vertical { width: 8px; } QScrollBar:horizontal { height: 8px; }"
                   "QScrollBar::handle { background: #55575A; border-radius: 4px; }"
                   "QScrollBar::handle:vertical { min-height: 24px; }"
                   "QScrollBar::handle:horizontal { min-width: 24px; }"
                   "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                   "QScrollBar::add-page, QScrollBar::sub-page { background: none; }");

bool isEmptyMargins(const QMargins& m)
{
    return m.left() == 0 && m.top() == 0 && m.right() == 0 && m.bottom() == 0;
}

// Watches a window from its showing until the window manager has framed it;
// then, if the frame does not lie inside the screen's available area, fits
// the window again with the real frame. Goes once it has looked, or after a
// few seconds when no frame ever comes (no window manager).
class FramedFit : public QObject {
public:
    FramedFit(QWidget& window, QSize designed, bool fixed)
        : QObject(&window), m_window(&window), m_designed(designed), m_fixed(fixed)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Show)
            QTimer::singleShot(3000, this, [this] { deleteLater(); });
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            QTimer::singleShot(0, this, [this] { look(); });
        return false;
    }

private:
    void look()
    {
        if (!m_window || !m_window->isVisible() || !m_window->windowHandle())
            return;
        const QMargins frame = m_window->windowHandle()->frameMargins();
        if (isEmptyMargins(frame))
            return; // not framed yet
        m_window->removeEventFilter(this);
        deleteLater();
        QScreen* screen = m_window->screen();
        if (!screen)
            return;
        if (screen->availableGeometry().contains(m_window->frameGeometry()))
            return;
        const QRect room = windowRoom(screen, frame);
        const QSize size = fittedWindowSize(m_designed, room.size(), kWindowScrollBarWidth);
        if (m_fixed || m_window->minimumSize() == m_window->maximumSize())
            m_window->setFixedSize(size);
        else
            m_window->setMinimumSize(m_window->minimumSize().boundedTo(size));
        m_window->resize(size);
        m_window->move(centredIn(size, room).topLeft() - QPoint(frame.left(), frame.top()));
    }

    QPointer<QWidget> m_window;
    QSize m_designed;
    bool m_fixed;
};

} // namespace

QMargins windowFrameMargins()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        const QMargins frame = window->frameMargins();
        if (!isEmptyMargins(frame))
            return frame;
    }
    return kFrameAllowance;
}

QRect windowRoom(const QScreen* screen, const QMargins& frame)
{
    if (!screen)
        return {};
    return screen->availableGeometry().marginsRemoved(frame);
}

QSize fittedWindowSize(const QSize& designed, const QSize& room, int scrollBarWidth)
{
    if (room.isEmpty())
        return designed;
    QSize size = designed.boundedTo(room);
    // The scroll bar of a cut side takes from the other side: keep that side
    // whole by widening it where the room allows.
    if (size.height() < designed.height())
        size.setWidth(std::min(room.width(), designed.width() + scrollBarWidth));
    if (size.width() < designed.width())
        size.setHeight(std::min(room.height(), designed.height() + scrollBarWidth));
    return size;
}

QRect centredIn(const QSize& size, const QRect& room)
{
    QRect frame(QPoint(), size);
    frame.moveCenter(room.center());
    // A window larger than the room keeps its top left (title bar) on it.
    frame.moveLeft(std::max(frame.left(), room.left()));
    frame.moveTop(std::max(frame.top(), room.top()));
    return frame;
}

QSize placeOnScreen(QWidget& window, const QSize& designed, QScreen* screen, bool fixed)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(designed);
        return designed;
    }
    window.setScreen(screen);
    const QMargins frame = windowFrameMargins();
    const QRect room = windowRoom(screen, frame);
    const QSize size = fittedWindowSize(designed, room.size(), kWindowScrollBarWidth);
    if (fixed)
        window.setFixedSize(size);
    else
        window.resize(size);
    // Before it is shown a window's position is its frame's.
    window.move(centredIn(size, room).topLeft() - QPoint(frame.left(), frame.top()));
    new FramedFit(window, designed, fixed);
    return size;
}

QRect shownByParents(const QWidget& widget, QRect rect)
{
    for (const QWidget* outer = widget.parentWidget(); outer && !rect.isEmpty();
         outer = outer->parentWidget()) {
        rect &= QRect(widget.mapFrom(outer, QPoint()), outer->size());
        if (outer->isWindow())
            break;
    }
    return rect;
}

QScrollArea* scrollingWhenSmall(QWidget* content, const QSize& minimum, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QStringLiteral("windowScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // No Tab stop of its own: it is the window's edge, not a control (it
    // still scrolls to the control that Tab reaches).
    area->setFocusPolicy(Qt::NoFocus);
    // The area draws no background of its own: the window's theme shows
    // through. (A window style sheet gives a scroll area the application's
    // light palette, and setWidget would fill the content with it.)
    area->viewport()->setAutoFillBackground(false);
    area->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
    area->horizontalScrollBar()->setStyleSheet(kScrollBarStyle);
    if (minimum.isValid())
        content->setMinimumSize(minimum);
    area->setWidget(content);
    content->setAutoFillBackground(false);
    return area;
}

} // namespace velantro
