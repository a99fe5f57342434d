#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace velantro {

// Twelve dots on a circle that brighten in turn; one turn takes `cycleMs`.
class FadingCircleSpinner : public QWidget {
    Q_OBJECT
public:
    explicit FadingCircleSpinner(int size = 50, QColor color = QColor(0xFFE2AA50),
                                 int cycleMs = 1200, QWidget* parent = nullptr);

    int cycleMs() const { return m_cycleMs; }
    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
    QColor m_color;
    int m_cycleMs;
    qreal m_phase = 0;
    QVariantAnimation* m_animation;
};

} // namespace velantro
