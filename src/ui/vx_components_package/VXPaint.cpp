/*
 * Small stateless helpers shared by the controls: an outline with its own radius per corner, wheel
 * movement as a signed pixel distance, and fonts and text colours set up in one way.
 */
#include "VXPaint.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace velantro {

QPainterPath cornerPath(const QRectF& r, double tl, double tr, double br, double bl)
{
    // Half the shorter side is the largest radius at which neighbouring arcs do not overlap; a 6
    // by 4 rectangle allows 2. Width and height must not be negative, as std::clamp needs an upper
    // bound of at least 0.
    const double limit = std::min(r.width(), r.height()) / 2.0;
    tl = std::clamp(tl, 0.0, limit);
    tr = std::clamp(tr, 0.0, limit);
    br = std::clamp(br, 0.0, limit);
    bl = std::clamp(bl, 0.0, limit);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // The path runs clockwise from the top left. Qt counts angles anticlockwise, hence the sweeps
    // of -90. A radius of 0 skips the arc and the two lines meet in a square corner.
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

double scrollDistance(const QWheelEvent& event)
{
    if (!event.pixelDelta().isNull())
        return -double(event.pixelDelta().y());
    // Qt reports 120 per notch, positive away from the user, so half a notch away (60) gives -10.
    return -double(event.angleDelta().y()) / 120.0 * 20.0;
}

QFont pixelFont(int pixelSize, bool bold)
{
    QFont font = QApplication::font();
    // Qt accepts only pixel sizes above 0.
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    // Setting all three groups keeps the colour the same when the window loses focus or the widget
    // is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, colour);
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(false);
}

} // namespace velantro
