#include "VXSliderCore.h"

#include "core/common/Guard.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velantro {

VXSliderCore::VXSliderCore(std::unique_ptr<Look> look, QWidget* parent)
    : QWidget(parent), m_look(std::move(look))
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

VXSliderCore::~VXSliderCore() = default;

void VXSliderCore::setLook(std::unique_ptr<Look> look)
{
    m_look = std::move(look);
    update();
}

// Leaves the current value alone, even if it now lies outside the range; xFor() then pins the
// thumb to the nearer end.
void VXSliderCore::setRange(double min, double max)
{
    m_min = min;
    m_max = max;
    update();
}

void VXSliderCore::setDivisions(int divisions)
{
    m_divisions = std::max(0, divisions);
    update();
}

void VXSliderCore::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

QRectF VXSliderCore::trackRect() const
{
    const double inset = m_look->trackInset();
    const double h = m_look->trackHeight();
    return QRectF(inset, (height() - h) / 2.0, std::max(0.0, width() - 2 * inset), h);
}

double VXSliderCore::xFor(double value) const
{
    const QRectF track = trackRect();
    const double span = m_max - m_min;
    // An empty or reversed range puts the thumb at the start of the track instead of dividing by
    // zero.
    const double f = span > 0 ? std::clamp((value - m_min) / span, 0.0, 1.0) : 0.0;
    return mirrored(track.left() + f * track.width());
}

double VXSliderCore::thumbX() const
{
    return xFor(m_value);
}

double VXSliderCore::valueAt(double x) const
{
    const QRectF track = trackRect();
    double f = track.width() > 0 ? (mirrored(x) - track.left()) / track.width() : 0.0;
    f = std::clamp(f, 0.0, 1.0);
    // Snapping works on the fraction, not the value: with 0..100 in 4 divisions, a fraction of 0.3
    // becomes round(1.2) / 4 = 0.25, which gives 25.
    if (m_divisions > 0)
        f = std::round(f * m_divisions) / m_divisions;
    return m_min + f * (m_max - m_min);
}

// Its own inverse, so one function serves both directions: in a width of 200, 30 becomes 170 and
// 170 becomes 30.
double VXSliderCore::mirrored(double x) const
{
    return layoutDirection() == Qt::RightToLeft ? width() - x : x;
}

QSize VXSliderCore::sizeHint() const
{
    return QSize(160, 36);
}

QSize VXSliderCore::minimumSizeHint() const
{
    return QSize(24, 24);
}

void VXSliderCore::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (layoutDirection() == Qt::RightToLeft) {
        // Looks draw left to right; a mirrored slider swaps sides and colours.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    const QRectF track = trackRect();
    // thumbX() is in widget coordinates, but the painter is already flipped for right-to-left, so
    // the position is mirrored back.
    const double x = mirrored(thumbX());
    if (track.height() > 0)
        m_look->paintTrack(painter, track, x);

    if (m_divisions > 0 && track.height() > 0) {
        // Tick marks at every division, darker on the filled side.
        const double r = std::min(2.0, track.height() / 4.0);
        painter.setPen(Qt::NoPen);
        // Runs to m_divisions inclusive, because n divisions have n + 1 marks, counting both ends.
        for (int i = 0; i <= m_divisions; ++i) {
            const double tx = track.left() + track.width() * i / m_divisions;
            painter.setBrush(tx <= x ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 60));
            painter.drawEllipse(QPointF(tx, track.center().y()), r, r);
        }
    }
    m_look->paintThumb(painter, QPointF(x, height() / 2.0), m_pressed || m_hovered);
}

void VXSliderCore::follow(double x)
{
    const double v = valueAt(x);
    // Comparing with the shown value keeps a drag within one division from reporting the same
    // position again.
    if (v != m_value && onPosition)
        onPosition(v);
}

void VXSliderCore::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    update();
    // onPressed comes before the first position, so the owner knows a gesture has begun when the
    // value arrives.
    guarded("slider press", [&] {
        if (onPressed)
            onPressed();
        follow(event->position().x());
    });
}

void VXSliderCore::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    guarded("slider drag", [&] { follow(event->position().x()); });
}

void VXSliderCore::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    guarded("slider release", [&] {
        if (onReleased)
            onReleased();
    });
}

void VXSliderCore::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void VXSliderCore::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

void VXSliderCore::wheelEvent(QWheelEvent* event)
{
    // An ignored wheel event travels on to the parent widget.
    event->ignore();
}

} // namespace velantro
