#include "ImageTextButton.h"

#include "VXAppFont.h"
#include "VXFocusMark.h"
#include "VXPicture.h"

#include <QPainter>

namespace velantro {

ImageTextButton::ImageTextButton(const QString& image, QSize size, QColor textColor, int pixelSize,
                                 QWidget* parent)
    : QPushButton(parent), m_image(image), m_textColor(textColor)
{
    setFixedSize(size);
    setFont(vxFont(pixelSize));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), vxPicture(m_image, size(), devicePixelRatioF()));
    if (!isEnabled())
        painter.fillRect(rect(), QColor(0, 0, 0, 128));
    else if (isDown())
        painter.fillRect(rect(), QColor(255, 255, 255, 24));
    painter.setPen(isEnabled() ? m_textColor : QColor(Qt::gray));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
    // The dotted frame shows which button the Enter key presses when a dialog
    // opens; once the Tab key has moved here, the window's amber mark says so.
    const VXFocusMark* mark = VXFocusMark::of(*window());
    const bool marked = mark && mark->isVisible() && mark->target() == this;
    if (hasFocus() && !marked) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

} // namespace velantro
