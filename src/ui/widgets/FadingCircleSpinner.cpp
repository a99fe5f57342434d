/*
 * Draws a ring of dots whose opaque leading dot travels round, from a phase that an endlessly
 * looping animation sweeps from 0 to 1. Each animation step stores the phase and asks for a
 * repaint, and painting works only from that stored phase.
 */
#include "FadingCircleSpinner.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace velantro {

namespace {
constexpr int kDots = 12;
}

FadingCircleSpinner::FadingCircleSpinner(int size, QColor color, int cycleMs, QWidget* parent)
    : QWidget(parent), m_size(size), m_color(color), m_cycleMs(cycleMs),
      m_animation(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(cycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        update();
    });
    m_animation->start();
}

void FadingCircleSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = m_size / 2.0;
    const qreal dot = m_size * 0.075; // dot radius: 15 % of the size as diameter
    // The phase reaches 1.0 at the end of a loop, where the floor gives 12; the modulo brings that
    // back to dot 0.
    const int lead = int(std::floor(m_phase * kDots)) % kDots;
    for (int i = 0; i < kDots; ++i) {
        // The leading dot is opaque; those behind it fade over a full turn.
        const int behind = (lead - i + kDots) % kDots;
        QColor c = m_color;
        // With lead 2, dot 5 is 9 behind; the last, 11 behind, keeps alpha 0.15.
        c.setAlphaF(1.0 - 0.85 * behind / qreal(kDots - 1));
        painter.setBrush(c);
        const qreal angle = 2 * M_PI * i / kDots - M_PI / 2;
        const QPointF centre(radius + (radius - dot) * std::cos(angle),
                             radius + (radius - dot) * std::sin(angle));
        painter.drawEllipse(centre, dot, dot);
    }
}

} // namespace velantro
