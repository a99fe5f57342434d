#include "VXPicture.h"

#include "common/Logging.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>

namespace velantro {

namespace {

QString resourceOf(const QString& assetPath)
{
    return assetPath.startsWith(QLatin1Char(':')) ? assetPath : QStringLiteral(":/") + assetPath;
}

// A reader for a ".png" file that takes Qt's own PNG reader at once: left to
// guess, it first loads every image-format plugin to ask each about the file.
void readAsNamed(QImageReader& reader, const QString& resource)
{
    if (resource.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("PNG");
        reader.setAutoDetectImageFormat(false);
    }
}

// The picture's pixels, read once for the whole program (as QPixmap(file) keeps them).
QPixmap readPicture(const QString& resource)
{
    const QString key = QStringLiteral("velantro picture ") + resource;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(resource);
    readAsNamed(reader, resource);
    pixmap = QPixmap::fromImageReader(&reader);
    if (pixmap.isNull() && QFileInfo::exists(resource))
        pixmap = QPixmap(resource); // misnamed: Qt finds its format
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

QSize vxPictureSize(const QString& assetPath)
{
    const QString resource = resourceOf(assetPath);
    QImageReader reader(resource);
    readAsNamed(reader, resource);
    const QSize size = reader.size();
    return size.isValid() ? size : QImageReader(resource).size();
}

QPixmap vxPicture(const QString& assetPath, const QSize& size)
{
    const QString resource = resourceOf(assetPath);
    if (size.isValid() && resource.startsWith(QStringLiteral(":/"))) {
        // The same pixels as the scaling below, made by the build.
        const QString sized =
            QStringLiteral(":/sized/%1x%2/").arg(size.width()).arg(size.height()) + resource.mid(2);
        if (QFileInfo::exists(sized))
            return readPicture(sized);
    }
    const QPixmap source = readPicture(resource);
    if (source.isNull()) {
        qCWarning(lcUi).noquote() << QStringLiteral("picture %1 is missing").arg(assetPath);
        QPixmap empty(size.expandedTo(QSize(1, 1)));
        empty.fill(Qt::transparent);
        return empty;
    }
    if (!size.isValid() || size == source.size())
        return source;
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint)
{
    QPixmap pixmap = vxPicture(assetPath, size);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    return pixmap;
}

} // namespace velantro
