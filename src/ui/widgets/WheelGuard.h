#pragma once

#include <QObject>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace velantro {

// Keeps the wheel for a scrolling page: while `area` can scroll, a wheel turn
// over a guarded control scrolls the page instead of moving the control that
// passes under the pointer. Owned by the area.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QScrollArea* area);

    // Guards `control` and every widget inside it now.
    void guard(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QScrollArea> m_area;
};

} // namespace velantro
