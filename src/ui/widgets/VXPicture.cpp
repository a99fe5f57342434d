/*
 * Loads pictures from the compiled-in resources, scales them and, on request, recolours them.
 */
#include "VXPicture.h"

#include "common/Logging.h"

#include <QPainter>

namespace velantro {

QPixmap vxPicture(const QString& assetPath, const QSize& size)
{
    // "assets/a.png" becomes ":/assets/a.png"; a path that already starts with a colon is used as
    // it is.
    const QString resource =
        assetPath.startsWith(QLatin1Char(':')) ? assetPath : QStringLiteral(":/") + assetPath;
    QPixmap source(resource);
    if (source.isNull()) {
        qCWarning(lcUi).noquote() << QStringLiteral("picture %1 is missing").arg(assetPath);
        // Raised to at least 1 x 1, since an invalid or empty size would give a null pixmap that
        // vxTintedPicture could not paint on.
        QPixmap empty(size.expandedTo(QSize(1, 1)));
        empty.fill(Qt::transparent);
        return empty;
    }
    // An invalid size, such as a default QSize, asks for the picture's own size.
    if (!size.isValid() || size == source.size())
        return source;
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint)
{
    QPixmap pixmap = vxPicture(assetPath, size);
    QPainter painter(&pixmap);
    // SourceIn replaces the colour and multiplies the tint's alpha by the picture's, so soft edges
    // stay soft.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    return pixmap;
}

} // namespace velantro
