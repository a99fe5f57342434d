#include "ScreenParts.h"

#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QLabel>

namespace velantro::screen {

QLabel* textLabel(const QString& text, int pixelSize, QRgb colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Keeps Qt from reading markup into a translated text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(vxFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}

QLabel* pictureLabel(const QString& assetPath, int height, QWidget* parent)
{
    // The header gives the size; the pixels are read once, at the size shown.
    const QSize raw = vxPictureSize(assetPath);
    const QSize size = raw.isEmpty() ? QSize(height, height)
                                     : raw.scaled(QSize(1 << 16, height), Qt::KeepAspectRatio);
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    vxShowPicture(label, assetPath, size);
    return label;
}

} // namespace velantro::screen
