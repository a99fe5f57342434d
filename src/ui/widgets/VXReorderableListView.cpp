#include "VXReorderableListView.h"

#include "VXPicture.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace velantro {

namespace {

// How far a held press may wander and still count as staying in place.
constexpr qreal kHoldTolerance = 8;
constexpr int kHandleSize = 20;
constexpr int kHandleEndGap = 8;

// Turns a press of any of the four arrow keys, without modifiers, into the intent and consumes it,
// even when no action is set. Other keys and events pass on to the widget.
class IncrementIndexFilter : public QObject {
public:
    IncrementIndexFilter(std::function<void(const IncrementIndexIntent&)> action, QObject* parent)
        : QObject(parent), m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                           key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        // Arrow keys arrive with the keypad flag on some systems; that is no modifier key.
        if (!arrow || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QObject::eventFilter(watched, event);
        guarded("arrow key intent", [&] {
            if (m_action)
                m_action(IncrementIndexIntent{});
        });
        return true;
    }

private:
    std::function<void(const IncrementIndexIntent&)> m_action;
};

} // namespace

size_t qHash(const VXReorderableRowIdentity& identity, size_t seed)
{
    // The list's address is mixed in, so rows with equal keys in two lists normally hash
    // differently.
    return qHashMulti(seed, identity.key, quintptr(identity.list));
}

VXDragStartMode defaultDragStartMode()
{
#ifdef Q_OS_LINUX
    // With a handle, the drag starts on the press itself; in the other mode the press must first
    // be held for kHoldMs.
    return VXDragStartMode::handle;
#else
    return VXDragStartMode::delayedPress;
#endif
}

void bindIncrementIndexIntent(QWidget* widget,
                              std::function<void(const IncrementIndexIntent&)> action)
{
    // The widget owns the filter. Qt asks the filter installed last first, so binding a second
    // action hides the first one for the arrow keys.
    widget->installEventFilter(new IncrementIndexFilter(std::move(action), widget));
}

VXReorderableListView::VXReorderableListView(VXReorderableListSettings settings, QWidget* parent)
    : QScrollArea(parent), m_settings(std::move(settings)), m_mode(defaultDragStartMode()),
      m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("VXReorderableListView"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // layoutRows sizes the content itself; with automatic resizing the scroll area would fit it to
    // the viewport instead.
    setWidgetResizable(false);
    setWidget(m_content);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldMs);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        guarded("row hold", [&] {
            if (m_pressIndex >= 0)
                startDrag(m_pressIndex, m_pressGlobal);
        });
    });
    m_autoScroll.setInterval(16);
    connect(&m_autoScroll, &QTimer::timeout, this,
            [this] { guarded("list auto-scroll", [&] { autoScrollTick(); }); });
    reload();
}

void VXReorderableListView::setDragStartMode(VXDragStartMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    // Handles and filters are set up per row during reload, so a change of mode needs new rows.
    reload();
}

void VXReorderableListView::setRowCount(int count)
{
    m_settings.rowCount = qMax(0, count);
    reload();
}

void VXReorderableListView::reload()
{
    cancelPress();
    if (m_floating)
        delete m_floating.data();
    m_dragIndex = -1;
    m_gap = -1;
    m_autoScroll.stop();
    for (Row& row : m_rows)
        delete row.container;
    m_rows.clear();
    for (int i = 0; i < m_settings.rowCount; ++i) {
        VXReorderableRow built =
            m_settings.rowBuilder ? m_settings.rowBuilder(i) : VXReorderableRow{};
        Row row;
        row.identity = {built.key, this};
        row.container = new QWidget(m_content);
        row.container->setProperty("vxRowIndex", i);
        if (built.key.isEmpty()) {
            qCWarning(lcUi).noquote()
                << QStringLiteral("reorderable list: row %1 has no key and is not shown").arg(i);
            delete built.widget;
        } else if (built.widget) {
            auto* layout = new QVBoxLayout(row.container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(built.widget);
            row.content = built.widget;
            if (m_mode == VXDragStartMode::handle) {
                auto* handle = new QLabel(row.container);
                handle->setObjectName(QStringLiteral("dragHandle"));
                handle->setFixedSize(kHandleSize, kHandleSize);
                vxShowPicture(handle, QStringLiteral("assets/image/common/list_icon_drag.png"),
                              QSize(kHandleSize, kHandleSize));
                handle->setCursor(Qt::OpenHandCursor);
                handle->setProperty("vxRowIndex", i);
                handle->installEventFilter(this);
                row.handle = handle;
            } else {
                installFilters(row.container);
            }
        }
        m_rows.append(row);
    }
    layoutRows();
    for (Row& row : m_rows)
        row.container->show();
}

QWidget* VXReorderableListView::rowWidget(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index].content : nullptr;
}

QWidget* VXReorderableListView::dragHandle(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows[index].handle : nullptr;
}

void VXReorderableListView::installFilters(QWidget* widget)
{
    // Qt delivers a press to the innermost widget under the pointer, so each descendant needs the
    // filter as well.
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

int VXReorderableListView::rowOf(QObject* watched) const
{
    // Climbs from the widget that got the event to the first ancestor carrying an index; -1 means
    // that none was found below the content widget.
    for (QObject* o = watched; o && o != m_content; o = o->parent()) {
        const QVariant index = o->property("vxRowIndex");
        if (index.isValid())
            return index.toInt();
    }
    return -1;
}

bool VXReorderableListView::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QScrollArea::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // During a drag the row widgets see no mouse events at all, so a button inside the row does
    // not react to the release. The release of any mouse button drops the row.
    if (isDragging()) {
        if (type == QEvent::MouseMove)
            dragTo(mouse->globalPosition());
        else if (type == QEvent::MouseButtonRelease)
            drop();
        return true;
    }
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        const int index = rowOf(watched);
        if (index < 0)
            return false;
        if (m_mode == VXDragStartMode::handle) {
            startDrag(index, mouse->globalPosition());
            return true;
        }
        m_pressIndex = index;
        m_pressGlobal = mouse->globalPosition();
        m_holdTimer.start();
        return false; // the row still sees its press
    }
    // Moving more than kHoldTolerance away before the time is up cancels the hold: 6 pixels right
    // and 6 down make about 8.5, which is over 8.
    if (m_pressIndex >= 0) {
        if (type == QEvent::MouseButtonRelease)
            cancelPress();
        else if (QLineF(mouse->globalPosition(), m_pressGlobal).length() > kHoldTolerance)
            cancelPress();
    }
    return false;
}

void VXReorderableListView::cancelPress()
{
    m_holdTimer.stop();
    m_pressIndex = -1;
}

void VXReorderableListView::startDrag(int index, QPointF globalPos)
{
    // index is a copy, so clearing m_pressIndex here does no harm when the hold timer passed it
    // in.
    cancelPress();
    if (index < 0 || index >= m_rows.size())
        return;
    Row& row = m_rows[index];
    m_dragIndex = index;
    // The gap opens where the row was, so nothing shifts until the pointer moves.
    m_gap = index;
    const QPointF inContent = m_content->mapFromGlobal(globalPos);
    // The pointer's distance from the row's top edge, kept so that the row does not jump under the
    // pointer: 10 when row 2 is gripped 10 pixels below its top.
    m_grabOffset = inContent.y() - index * kRowHeight;
    m_lastGlobal = globalPos;

    auto* copy = new QLabel;
    copy->setPixmap(row.container->grab());
    copy->setFixedSize(row.container->size());
    // The copy is a still picture without a parent. A decorator has to return the copy or a widget
    // that owns it, since only the returned widget is deleted after the drag.
    QWidget* floating = m_settings.dragDecorator ? m_settings.dragDecorator(copy, index) : copy;
    floating->setParent(m_content);
    // Keeps the floating row from catching the mouse events that belong to the widget pressed.
    floating->setAttribute(Qt::WA_TransparentForMouseEvents);
    floating->setObjectName(QStringLiteral("floatingRow"));
    m_floating = floating;
    // The row stays visible (out of sight): hiding it would end the mouse grab
    // of the widget that took the press.
    floating->show();
    floating->raise();
    layoutRows();
    m_autoScroll.start();
}

void VXReorderableListView::dragTo(QPointF globalPos)
{
    m_lastGlobal = globalPos;
    const qreal floatTop = m_content->mapFromGlobal(globalPos).y() - m_grabOffset;
    const int last = qMax(0, int(m_rows.size()) - 1);
    // Adding half a row rounds to the nearest slot: a top edge at 1.4 rows gives gap 1, one at 1.6
    // rows gives gap 2. The clamp holds the gap inside the list when the pointer leaves it.
    m_gap = std::clamp(int(std::floor((floatTop + kRowHeight / 2.0) / kRowHeight)), 0, last);
    layoutRows();
}

void VXReorderableListView::drop()
{
    // Saved first, because the drag state is reset before the rows are laid out in their old
    // order.
    const int oldIndex = m_dragIndex;
    const int gap = m_gap;
    m_autoScroll.stop();
    delete m_floating.data();
    m_dragIndex = -1;
    m_gap = -1;
    layoutRows();
    if (gap == oldIndex || oldIndex < 0)
        return;
    // Counted in the list as it was before the row was taken out.
    const int newIndex = gap > oldIndex ? gap + 1 : gap;
    // Moving row 1 to gap 3 reports 1 and 4, moving it to gap 0 reports 1 and 0. An owner that
    // removes the row before inserting it must subtract one from a larger new index. The drag is
    // already over here, so the callback may reload the list.
    guarded("list reorder", [&] {
        if (m_settings.onReorder)
            m_settings.onReorder(oldIndex, newIndex);
    });
}

void VXReorderableListView::layoutRows()
{
    const int width = viewport()->width();
    m_content->resize(width, int(m_rows.size()) * kRowHeight);
    for (int i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        int slot = i;
        if (isDragging()) {
            // Place in the list without the dragged row, then room at the gap.
            const int place = i < m_dragIndex ? i : i - 1;
            // With five rows, row 1 dragged and the gap at 3, rows 0, 2, 3 and 4 have places 0 to
            // 3 and get slots 0, 1, 2 and 4; slot 3 stays free.
            slot = place < m_gap ? place : place + 1;
        }
        if (i == m_dragIndex)
            row.container->setGeometry(0, -10 * kRowHeight, width, kRowHeight);
        else
            row.container->setGeometry(0, slot * kRowHeight, width, kRowHeight);
        if (row.handle)
            row.handle->move(width - kHandleEndGap - kHandleSize, (kRowHeight - kHandleSize) / 2);
    }
    if (m_floating) {
        // Computed afresh from the global position, so the floating row stays under the pointer
        // when the content scrolls beneath it.
        const qreal top = m_content->mapFromGlobal(m_lastGlobal).y() - m_grabOffset;
        m_floating->setGeometry(0, int(std::lround(top)), width, kRowHeight);
    }
}

void VXReorderableListView::autoScrollTick()
{
    if (!isDragging())
        return;
    const qreal y = viewport()->mapFromGlobal(m_lastGlobal).y();
    const qreal edge = kRowHeight;
    qreal overlap = 0;
    // The edge zones are one row high. Overlap is negative at the top and positive at the bottom;
    // in a viewport lower than two rows the top zone wins where they meet.
    if (y < edge)
        overlap = -(edge - y);
    else if (y > viewport()->height() - edge)
        overlap = y - (viewport()->height() - edge);
    if (overlap == 0)
        return;
    // Up to a fifth of the velocity factor per tick, growing with the depth into the edge zone.
    const qreal fraction = std::clamp(overlap / edge, -1.0, 1.0);
    // Half a row into the zone gives a fraction of 0.5 and so a tenth of kAutoScrollVelocity.
    // Rounding up makes even a slight overlap scroll by at least a pixel, and copysign restores
    // the direction.
    const int step =
        int(std::copysign(std::ceil(std::abs(fraction) * kAutoScrollVelocity / 5), fraction));
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + step);
    // The content moved under a resting pointer, so the gap is computed again without a mouse
    // event. At the end of the scroll range the value stays the same and nothing is done.
    if (bar->value() != before)
        dragTo(m_lastGlobal);
}

void VXReorderableListView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The content does not follow the viewport by itself, so the new width is handed to the rows
    // here.
    layoutRows();
}

} // namespace velantro
