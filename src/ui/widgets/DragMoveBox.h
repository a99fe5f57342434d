#pragma once

#include "core/common/Observable.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace velantro {

// An image the user drags inside its parent. `position` (held by the owner)
// is the displacement from the place where the parent lays the box out
// (`setLayoutPosition`); the box shows it and writes it during a drag,
// clamped so the box stays wholly inside the parent.
class DragMoveBox : public QWidget {
    Q_OBJECT
public:
    using Report = std::function<void(int index, QPointF offset)>;

    DragMoveBox(QWidget* image, Observable<QPointF>& position, int index, Report onMove,
                Report onEnd, QWidget* parent = nullptr);

    // Where the parent lays the box out, before the displacement.
    void setLayoutPosition(QPoint place);
    QPoint layoutPosition() const { return m_place; }
    // The area of the parent the box is kept in, when it is not the whole
    // parent (a layer within it, measured in fractions of a pixel).
    void setBounds(QRectF area) { m_bounds = area; }
    QPointF lastPosition() const { return m_last; }
    bool isPanning() const { return m_panning; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void follow();
    void step(QPointF delta);

    QPointer<Observable<QPointF>> m_position;
    int m_index;
    Report m_onMove;
    Report m_onEnd;
    QPoint m_place;
    std::optional<QRectF> m_bounds;
    QPointF m_last;
    QPointF m_running;
    bool m_pressed = false;
    bool m_panning = false;
    QPointF m_pressGlobal;
    QPointF m_lastGlobal;
};

} // namespace velantro
