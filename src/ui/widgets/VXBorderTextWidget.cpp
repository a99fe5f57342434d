/*
 * Frames a child widget with a rounded border and paints the title over a gap in its top edge.
 */
#include "VXBorderTextWidget.h"

#include "VXAppFont.h"

#include <QPainter>
#include <QVBoxLayout>

namespace velantro {

namespace {
constexpr QRgb kWindowBackground = 0xFF080808;
constexpr int kTitleLeft = 12;
constexpr int kTitlePatch = 6;
constexpr int kTitleFont = 14;
} // namespace

VXBorderTextWidget::VXBorderTextWidget(const QString& title, QWidget* child, QWidget* parent)
    : QWidget(parent), m_title(title), m_child(child)
{
    setObjectName(QStringLiteral("VXBorderTextWidget"));
    auto* layout = new QVBoxLayout(this);
    // Inside the border, below the title.
    layout->setContentsMargins(1, kBorderTop + 1, 1, 1);
    layout->setSpacing(0);
    // The child may be null, which leaves an empty frame; otherwise it becomes this widget's child
    // and is destroyed with it.
    if (m_child) {
        m_child->setParent(this);
        layout->addWidget(m_child);
    }
}

void VXBorderTextWidget::setTitle(const QString& title)
{
    m_title = title;
    update();
}

void VXBorderTextWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(Qt::NoBrush);
    // Half-pixel offsets let the 1-pixel pen fill whole pixel rows: the top line at y 8.5 covers
    // row 8, the middle of the 16-pixel title strip.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, kBorderTop + 0.5, -0.5, -0.5), 4, 4);

    const QFont font = vxFont(kTitleFont);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(m_title);
    // The text sits centred on the top edge over a patch of the window's
    // background, so the line is interrupted behind it.
    const QRect text(kTitleLeft, 0, textWidth, 2 * kBorderTop);
    // Must come after the border and before the title. For a title 50 pixels wide the patch covers
    // x 6 to 68 and the text x 12 to 62.
    painter.fillRect(text.adjusted(-kTitlePatch, 0, kTitlePatch, 0),
                     QColor::fromRgba(kWindowBackground));
    painter.setPen(QColor::fromRgba(0xFFCCCCCC));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_title);
}

} // namespace velantro
