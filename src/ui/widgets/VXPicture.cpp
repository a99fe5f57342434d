#include "VXPicture.h"

#include "core/common/Logging.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <cmath>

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

QPixmap readPixels(const QString& resource)
{
    QImageReader reader(resource);
    readAsNamed(reader, resource);
    QPixmap pixmap = QPixmap::fromImageReader(&reader);
    if (pixmap.isNull() && QFileInfo::exists(resource))
        pixmap = QPixmap(resource); // misnamed: Qt finds its format
    return pixmap;
}

// The picture's pixels, read once for the whole program (as QPixmap(file) keeps them).
QPixmap readPicture(const QString& resource)
{
    const QString key = QStringLiteral("velantro picture ") + resource;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = readPixels(resource);
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// The drawing a rendered picture was made from (":/svg/assets/image/<name>.svg"
// for ":/assets/image/<name>.png"); empty for a raster picture.
QString drawingOf(const QString& resource)
{
    static const QString prefix = QStringLiteral(":/assets/image/");
    static const QString png = QStringLiteral(".png");
    if (!resource.startsWith(prefix) || !resource.endsWith(png))
        return {};
    const QString drawing =
        QStringLiteral(":/svg/") + resource.mid(2).chopped(png.size()) + QStringLiteral(".svg");
    return QFileInfo::exists(drawing) ? drawing : QString();
}

QPixmap drawn(const QString& drawing, const QSize& device)
{
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid())
        return {};
    QImage image(device, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    }
    return QPixmap::fromImage(std::move(image));
}

QSize deviceSize(const QSize& size, qreal ratio)
{
    return QSize(std::max(1, int(std::lround(size.width() * ratio))),
                 std::max(1, int(std::lround(size.height() * ratio))));
}

QString pictureKey(const QString& resource, const QSize& device, qreal ratio)
{
    return QStringLiteral("velantro picture %1 %2x%3 @%4")
        .arg(resource)
        .arg(device.width())
        .arg(device.height())
        .arg(ratio);
}

QPixmap missing(const QString& assetPath, const QSize& size, qreal ratio)
{
    qCWarning(lcUi).noquote() << QStringLiteral("picture %1 is missing").arg(assetPath);
    QPixmap empty(deviceSize(size.expandedTo(QSize(1, 1)), ratio));
    empty.fill(Qt::transparent);
    empty.setDevicePixelRatio(ratio);
    return empty;
}

QPixmap withRatio(QPixmap pixmap, qreal ratio)
{
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The picture at `device` pixels (not kept).
QPixmap made(const QString& resource, const QPixmap& source, const QSize& device, qreal ratio)
{
    if (device == source.size())
        return source;
    const bool downAtOne =
        ratio == 1.0 && device.width() <= source.width() && device.height() <= source.height();
    if (!downAtOne) {
        const QString drawing = drawingOf(resource);
        if (!drawing.isEmpty()) {
            const QPixmap fresh = drawn(drawing, device);
            if (!fresh.isNull())
                return fresh;
        }
    }
    return source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

class PictureIconEngine : public QIconEngine {
public:
    PictureIconEngine(QString assetPath, QSize size, QColor tint)
        : m_assetPath(std::move(assetPath)), m_size(size), m_tint(tint)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, picture(rect.size(), mode, ratio));
        Q_UNUSED(state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize shown = m_size;
        if (shown.width() > size.width() || shown.height() > size.height())
            shown.scale(size, Qt::KeepAspectRatio);
        return shown;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return picture(actualSize(size, mode, QIcon::Off), mode, 1.0);
    }

    // `size` is in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const qreal ratio = scale > 0 ? scale : 1.0;
        const QSize logical(int(std::lround(size.width() / ratio)),
                            int(std::lround(size.height() / ratio)));
        return picture(actualSize(logical, mode, QIcon::Off), mode, ratio);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }
    QString key() const override { return QStringLiteral("velantro picture"); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

private:
    QPixmap picture(const QSize& size, QIcon::Mode mode, qreal ratio) const
    {
        QPixmap shown = m_tint.isValid() ? vxTintedPicture(m_assetPath, size, m_tint, ratio)
                                         : vxPicture(m_assetPath, size, ratio);
        if (mode == QIcon::Disabled) {
            if (const QStyle* style = QApplication::style()) {
                QStyleOption option;
                option.palette = QApplication::palette();
                shown = withRatio(style->generatedIconPixmap(mode, shown, &option), ratio);
            }
        }
        return shown;
    }

    QString m_assetPath;
    QSize m_size;
    QColor m_tint;
};

// Runs its widget's action again when the widget's ratio is no longer the
// one it last showed.
class PixelRatioFollower : public QObject {
public:
    explicit PixelRatioFollower(QWidget* widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("vxPixelRatioFollower"));
        widget->installEventFilter(this);
    }

    void setAction(std::function<void()> show)
    {
        m_show = std::move(show);
        m_ratio = m_widget->devicePixelRatioF();
        if (m_show)
            m_show();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget) {
            switch (event->type()) {
            case QEvent::ScreenChangeInternal:
            case QEvent::Show:
            case QEvent::ParentChange:
                if (m_widget->devicePixelRatioF() != m_ratio)
                    setAction(std::move(m_show));
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_show;
    qreal m_ratio = 1.0;
};

} // namespace

QString vxDrawingOf(const QString& assetPath)
{
    return drawingOf(resourceOf(assetPath));
}

QSize vxPictureSize(const QString& assetPath)
{
    const QString resource = resourceOf(assetPath);
    QImageReader reader(resource);
    readAsNamed(reader, resource);
    const QSize size = reader.size();
    return size.isValid() ? size : QImageReader(resource).size();
}

QPixmap vxPicture(const QString& assetPath, const QSize& size, qreal ratio)
{
    if (!(ratio > 0))
        ratio = 1.0;
    const QString resource = resourceOf(assetPath);
    if (ratio == 1.0 && size.isValid() && resource.startsWith(QStringLiteral(":/"))) {
        // The same pixels as the scaling below, made by the build.
        const QString sized =
            QStringLiteral(":/sized/%1x%2/").arg(size.width()).arg(size.height()) + resource.mid(2);
        if (QFileInfo::exists(sized))
            return readPicture(sized);
    }
    if (ratio != 1.0 && size.isValid()) {
        // From a stored rendering of exactly the device size, else from the
        // drawing: the ratio-1 pixels are then neither read nor kept beside it.
        const QSize device = deviceSize(size, ratio);
        const QString key = pictureKey(resource, device, ratio);
        QPixmap shown;
        if (QPixmapCache::find(key, &shown))
            return shown;
        const QString drawing = drawingOf(resource);
        if (vxPictureSize(resource) == device)
            shown = readPixels(resource);
        else if (!drawing.isEmpty())
            shown = drawn(drawing, device);
        if (!shown.isNull()) {
            shown.setDevicePixelRatio(ratio);
            QPixmapCache::insert(key, shown);
            return shown;
        }
    }
    const QPixmap source = readPicture(resource);
    if (source.isNull())
        return missing(assetPath, size.isValid() ? size : QSize(1, 1), ratio);
    if (!size.isValid())
        return ratio == 1.0 ? source : withRatio(source, ratio);
    const QSize device = deviceSize(size, ratio);
    if (ratio == 1.0 && device == source.size())
        return source;
    const QString key = pictureKey(resource, device, ratio);
    QPixmap shown;
    if (QPixmapCache::find(key, &shown))
        return shown;
    shown = withRatio(made(resource, source, device, ratio), ratio);
    QPixmapCache::insert(key, shown);
    return shown;
}

QPixmap vxTintedPicture(const QString& assetPath, const QSize& size, const QColor& tint,
                        qreal ratio)
{
    const QPixmap plain = vxPicture(assetPath, size, ratio);
    const QString key = QStringLiteral("velantro tinted %1 %2x%3 @%4 %5")
                            .arg(assetPath)
                            .arg(plain.width())
                            .arg(plain.height())
                            .arg(plain.devicePixelRatio())
                            .arg(tint.rgba(), 8, 16);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = plain.copy();
    pixmap.setDevicePixelRatio(plain.devicePixelRatio());
    {
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), pixmap.deviceIndependentSize()), tint);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon vxIcon(const QString& assetPath, const QSize& size, const QColor& tint)
{
    return QIcon(new PictureIconEngine(assetPath, size, tint));
}

void vxFollowPixelRatio(QWidget* widget, std::function<void()> show)
{
    if (!widget)
        return;
    auto* follower = dynamic_cast<PixelRatioFollower*>(widget->findChild<QObject*>(
        QStringLiteral("vxPixelRatioFollower"), Qt::FindDirectChildrenOnly));
    if (!follower)
        follower = new PixelRatioFollower(widget);
    follower->setAction(std::move(show));
}

void vxShowPicture(QLabel* label, const QString& assetPath, const QSize& size, const QColor& tint)
{
    vxFollowPixelRatio(label, [label, assetPath, size, tint] {
        const qreal ratio = label->devicePixelRatioF();
        label->setPixmap(tint.isValid() ? vxTintedPicture(assetPath, size, tint, ratio)
                                        : vxPicture(assetPath, size, ratio));
    });
}

} // namespace velantro
