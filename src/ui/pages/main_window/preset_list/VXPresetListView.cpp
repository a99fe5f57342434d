#include "VXPresetListView.h"

#include "VXPresetItem.h"
#include "core/common/Guard.h"
#include "ui/vx_components_package/VXPaint.h"

#include <QCursor>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

// Must equal the height the delegate reports, since the gap and the auto-scroll edges are computed
// from it rather than from the rows themselves.
constexpr int kRow = VXPresetItem::kHeight;
// How far a held press may wander and still count as staying in place.
constexpr int kHoldTolerance = 8;

// The standard "ease" curve: cubic Bézier (0.25, 0.1), (0.25, 1).
QEasingCurve easeCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

VXPresetListView::VXPresetListView(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("presetRows"));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Tracked for the rows' hover look (the row, its style and its handle).
    viewport()->setMouseTracking(true);
    // Only a click on a row gives the list the keyboard focus (the panel asks).
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }") + scrollBarStyle());

    m_scroll = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_scroll->setDuration(kScrollAnimationMs);
    m_scroll->setEasingCurve(easeCurve());

    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(VXReorderableListView::kHoldMs);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        guarded("preset row hold", [&] {
            if (m_pressPosition >= 0)
                startRowDrag(m_pressPosition, m_pressPos);
        });
    });
    // Rows scrolled under a still pointer take its hover.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (viewport()->underMouse())
            hoverAt(viewport()->mapFromGlobal(QCursor::pos()));
    });
    m_autoScroll.setInterval(16);
    connect(&m_autoScroll, &QTimer::timeout, this,
            [this] { guarded("preset list auto-scroll", [&] { autoScrollTick(); }); });
}

// In viewport coordinates, so a row scrolled off the top has a negative y. With no model or a
// position outside it the result is an empty rectangle.
QRect VXPresetListView::rowRect(int position) const
{
    return visualRect(model() ? model()->index(position, 0) : QModelIndex());
}

QString VXPresetListView::scrollBarStyle()
{
    return QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #555555; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");
}

int VXPresetListView::scrollOffset() const
{
    return verticalScrollBar()->value();
}

int VXPresetListView::viewportHeight() const
{
    return viewport()->height();
}

// Scrolls to a pixel offset, held within the bar's range: with a range of 0 to 600, a request for
// 700 goes to 600. A running animation is stopped first and the new one starts from the current
// value, so a second request carries on from mid-way without a jump.
void VXPresetListView::animateScrollTo(int offset)
{
    QScrollBar* bar = verticalScrollBar();
    const int target = std::clamp(offset, bar->minimum(), bar->maximum());
    m_scroll->stop();
    if (target == bar->value())
        return;
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

// The order of the tests matters: the handle comes before the manage mode test, so rows can still
// be dragged by it while the rest of the row toggles the mark. With another kind of delegate, or a
// point outside the row, the answer is none.
VXPresetListView::Part VXPresetListView::partAt(const QPoint& pos, int position) const
{
    const auto* item = qobject_cast<const VXPresetItem*>(itemDelegate());
    const QRect row = rowRect(position);
    if (!item || !row.contains(pos))
        return Part::none;
    const VXPresetItem::Parts parts =
        VXPresetItem::partsOf(row, item->state().manageMode(), item->state().dragHandles());
    if (parts.handle.contains(pos))
        return Part::handle;
    if (item->state().manageMode())
        return Part::checkbox; // the whole row toggles the mark
    if (parts.style.contains(pos))
        return Part::style;
    return Part::body;
}

void VXPresetListView::updateRow(int position)
{
    if (position >= 0)
        viewport()->update(rowRect(position));
}

void VXPresetListView::hoverAt(QPoint pos)
{
    const QModelIndex index = viewport()->rect().contains(pos) ? indexAt(pos) : QModelIndex();
    const int position = index.isValid() ? index.row() : -1;
    const Part part = position >= 0 ? partAt(pos, position) : Part::none;
    if (position == m_hoverPosition && part == m_hoverPart)
        return;
    updateRow(m_hoverPosition);
    m_hoverPosition = position;
    m_hoverPart = part;
    updateRow(m_hoverPosition);
}

void VXPresetListView::setMenuPosition(int position)
{
    if (position == m_menuPosition)
        return;
    updateRow(m_menuPosition);
    m_menuPosition = position;
    updateRow(m_menuPosition);
}

bool VXPresetListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        hoverAt(QPoint(-1, -1));
        break;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && partAt(help->pos(), index.row()) == Part::handle &&
            m_handlers.handleToolTip) {
            const auto* item = qobject_cast<const VXPresetItem*>(itemDelegate());
            const QRect handle = VXPresetItem::partsOf(rowRect(index.row()), false,
                                                       item && item->state().dragHandles())
                                     .handle;
            QToolTip::showText(help->globalPos(), m_handlers.handleToolTip(), viewport(), handle);
            return true;
        }
        break; // the rows' own tips (a name cut short)
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

void VXPresetListView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || isDragging())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    m_pressPosition = index.row();
    m_pressPos = event->position().toPoint();
    m_pressPart = partAt(m_pressPos, m_pressPosition);
    updateRow(m_pressPosition);
    if (m_pressPart == Part::handle) {
        startRowDrag(m_pressPosition, m_pressPos);
        return;
    }
    if (m_mode == VXDragStartMode::delayedPress && m_pressPart != Part::checkbox)
        m_holdTimer.start();
}

void VXPresetListView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (isDragging()) {
        dragTo(pos);
        return;
    }
    hoverAt(pos);
    if (m_holdTimer.isActive() && (pos - m_pressPos).manhattanLength() > kHoldTolerance)
        m_holdTimer.stop();
}

void VXPresetListView::mouseReleaseEvent(QMouseEvent* event)
{
    m_holdTimer.stop();
    if (isDragging()) {
        drop();
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const int position = m_pressPosition;
    const Part part = m_pressPart;
    m_pressPosition = -1;
    m_pressPart = Part::none;
    updateRow(position);
    if (std::exchange(m_swallowRelease, false))
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (position < 0 || !index.isValid() || index.row() != position)
        return;
    guarded("preset row click", [&] {
        if (part == Part::style && m_handlers.styleClicked) {
            const auto* item = qobject_cast<const VXPresetItem*>(itemDelegate());
            const QRect row = rowRect(position);
            m_handlers.styleClicked(
                position, VXPresetItem::partsOf(row, false, item->state().dragHandles()).style);
        } else if ((part == Part::body || part == Part::checkbox) && m_handlers.rowClicked) {
            m_handlers.rowClicked(position, event->modifiers());
        }
    });
}

void VXPresetListView::mouseDoubleClickEvent(QMouseEvent*)
{
    // The first click of the pair has already run the row's click.
    m_swallowRelease = true;
}

void VXPresetListView::keyPressEvent(QKeyEvent* event)
{
    bool consumed = false;
    guarded("preset list key",
            [&] { consumed = m_handlers.keyPressed && m_handlers.keyPressed(event); });
    // Arrow keys never move the focus or a current index of the base view.
    if (consumed || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
        event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->accept();
        return;
    }
    // An ignored key event goes on to the parent widget, so keys the panel's handler declines can
    // still act there.
    event->ignore();
}

void VXPresetListView::keyReleaseEvent(QKeyEvent* event)
{
    guarded("preset list key release", [&] {
        if (m_handlers.keyReleased)
            m_handlers.keyReleased(event);
    });
    event->accept();
}

void VXPresetListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    guarded("preset list focus", [&] {
        if (m_handlers.focusLost)
            m_handlers.focusLost();
    });
}

void VXPresetListView::startRowDrag(int position, QPoint pos)
{
    m_holdTimer.stop();
    if (!model() || position < 0 || position >= model()->rowCount())
        return;
    const QRect row = rowRect(position);
    m_dragPosition = position;
    m_gap = position;
    m_grabOffset = pos.y() - row.top();
    m_lastPos = pos;
    m_floating = QPixmap(row.size() * devicePixelRatioF());
    m_floating.setDevicePixelRatio(devicePixelRatioF());
    m_floating.fill(Qt::transparent);
    {
        QPainter painter(&m_floating);
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = QRect(QPoint(0, 0), row.size());
        itemDelegate()->paint(&painter, option, model()->index(position, 0));
    }
    m_autoScroll.start();
    viewport()->update();
}

void VXPresetListView::dragTo(QPoint pos)
{
    m_lastPos = pos;
    // The floating row's top in list coordinates, scroll included. Adding half a row before
    // dividing picks the nearest place: a top of 84 gives 101 / 34, place 2, while 85 gives 102 /
    // 34, place 3. The clamp keeps the gap on an existing row.
    const int floatTop = pos.y() - m_grabOffset + scrollOffset();
    const int last = qMax(0, model()->rowCount() - 1);
    m_gap = std::clamp(int(std::floor((floatTop + kRow / 2.0) / kRow)), 0, last);
    viewport()->update();
}

void VXPresetListView::drop()
{
    const int oldPosition = m_dragPosition;
    const int gap = m_gap;
    m_autoScroll.stop();
    m_dragPosition = -1;
    m_gap = -1;
    m_floating = QPixmap();
    m_pressPosition = -1;
    m_pressPart = Part::none;
    viewport()->update();
    if (oldPosition < 0 || gap == oldPosition)
        return;
    // Counted in the list as it was before the row was taken out.
    const int newPosition = gap > oldPosition ? gap + 1 : gap;
    guarded("preset reorder", [&] {
        if (m_handlers.reordered)
            m_handlers.reordered(oldPosition, newPosition);
    });
}

void VXPresetListView::autoScrollTick()
{
    if (!isDragging())
        return;
    const int y = m_lastPos.y();
    int step = 0;
    // The closer to the edge, or the further past it, the faster: y = 4 scrolls up by 10 pixels a
    // tick and y = -26 by 20. The minimum of 1 keeps the list moving where the division gives 0,
    // as at y = 33.
    if (y < kRow)
        step = -std::max(1, (kRow - y) / 3);
    else if (y > viewport()->height() - kRow)
        step = std::max(1, (y - viewport()->height() + kRow) / 3);
    if (step == 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    bar->setValue(before + step);
    // The rows have moved under a pointer that may be still, so the gap is worked out again. At
    // the end of the range the value does not change and nothing is redone.
    if (bar->value() != before)
        dragTo(m_lastPos);
}

void VXPresetListView::paintEvent(QPaintEvent* event)
{
    // The base view paints the rows first, including the dragged one in its old place; the line
    // and the floating copy go on top.
    QListView::paintEvent(event);
    if (!isDragging())
        return;
    QPainter painter(viewport());
    // Where the row would land: a line at the gap's edge.
    const QRect gapRow = rowRect(m_gap);
    // A row moving down lands after the row at the gap, so the line goes under that row; moving up
    // it lands before it, so the line goes above.
    const int lineY = m_gap > m_dragPosition ? gapRow.bottom() : gapRow.top();
    painter.fillRect(QRect(0, lineY - 1, viewport()->width(), 2), QColor::fromRgba(kAccentColour));
    painter.setOpacity(0.85);
    painter.fillRect(QRect(0, m_lastPos.y() - m_grabOffset, viewport()->width(), kRow),
                     QColor(0x44, 0x45, 0x47, 200));
    painter.drawPixmap(QPoint(0, m_lastPos.y() - m_grabOffset), m_floating);
}

} // namespace velantro
