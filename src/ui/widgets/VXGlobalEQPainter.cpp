#include "VXGlobalEQPainter.h"

#include "core/model/GlobalEQCurve.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velantro {

void VXGlobalEQPainter::paint(QPainter& painter) const
{
    const auto strokes = globalEQCurve(m_model, m_width, m_height);
    if (strokes.empty())
        return;
    QPainterPath path;
    for (const auto& stroke : strokes) {
        path.moveTo(stroke.front());
        for (size_t i = 1; i < stroke.size(); ++i)
            path.lineTo(stroke[i]);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(kLineColour), kLineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

} // namespace velantro
