#include "DragMoveBox.h"

#include "core/common/Guard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace velantro {

DragMoveBox::DragMoveBox(QWidget* image, Observable<QPointF>& position, int index, Report onMove,
                         Report onEnd, QWidget* parent)
    : QWidget(parent), m_position(&position), m_index(index), m_onMove(std::move(onMove)),
      m_onEnd(std::move(onEnd)), m_last(position.get()), m_running(position.get())
{
    setObjectName(QStringLiteral("DragMoveBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(image->sizeHint());
    // An owner's change outside a drag moves the box at once, without a report.
    connect(&position, &ObservableBase::changed, this, [this] {
        if (!m_position)
            return;
        if (m_position->get() != m_last)
            m_last = m_position->get();
        follow();
    });
    follow();
}

void DragMoveBox::setLayoutPosition(QPoint place)
{
    m_place = place;
    follow();
}

void DragMoveBox::follow()
{
    const QPointF offset = m_position ? m_position->get() : QPointF();
    move(m_place + offset.toPoint());
}

void DragMoveBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
    m_panning = false;
    m_pressGlobal = m_lastGlobal = event->globalPosition();
}

void DragMoveBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseMoveEvent(event);
    event->accept();
    const QPointF global = event->globalPosition();
    if (!m_panning) {
        if ((global - m_pressGlobal).manhattanLength() < QApplication::startDragDistance())
            return;
        // Each pan starts from the value the owner holds now.
        m_panning = true;
        m_running = m_position ? m_position->get() : m_last;
    }
    const QPointF delta = global - m_lastGlobal;
    m_lastGlobal = global;
    guarded("drag box step", [&] { step(delta); });
}

void DragMoveBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return QWidget::mouseReleaseEvent(event);
    event->accept();
    const bool panned = m_panning;
    m_pressed = m_panning = false;
    if (panned)
        guarded("drag box end", [&] {
            if (m_onEnd)
                m_onEnd(m_index, m_last);
        });
}

void DragMoveBox::step(QPointF delta)
{
    m_running += delta; // unclamped: a pointer past an edge must come back first
    const QRectF area =
        m_bounds ? *m_bounds : QRectF(QPointF(), parentWidget() ? parentWidget()->size() : size());
    const qreal x0 = m_place.x() - area.left();
    const qreal y0 = m_place.y() - area.top();
    QPointF clamped = m_running;
    if (clamped.x() < -x0)
        clamped.setX(-x0);
    else if (clamped.x() > area.width() - width() - x0)
        clamped.setX(area.width() - width() - x0);
    if (clamped.y() < -y0)
        clamped.setY(-y0);
    else if (clamped.y() > area.height() - height() - y0)
        clamped.setY(area.height() - height() - y0);
    m_last = clamped;
    if (m_position)
        m_position->set(clamped);
    follow();
    if (m_onMove)
        m_onMove(m_index, clamped);
}

} // namespace velantro
