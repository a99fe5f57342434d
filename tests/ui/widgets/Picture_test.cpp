// Shipped pictures: the copies the build stores at the size a view shows them
// must be, pixel for pixel, what scaling the large picture gives; at any other
// device pixel ratio a picture holds that many more pixels and carries the
// ratio, drawn afresh from its drawing rather than enlarged.
#include "ui/widgets/VXPicture.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>

using namespace velantro;

namespace {

QImage pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The large picture scaled as a view without a stored copy gets it.
QImage scaledLarge(const QString& assetPath, const QSize& size)
{
    return pixels(QPixmap(QStringLiteral(":/") + assetPath)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

struct Sized {
    QString assetPath; // "assets/image/..."
    QSize size;
};

QList<Sized> storedCopies()
{
    static const QRegularExpression name(QStringLiteral("^:/sized/(\\d+)x(\\d+)/(.+)$"));
    QList<Sized> found;
    QDirIterator it(QStringLiteral(":/sized"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = name.match(it.next());
        if (m.hasMatch())
            found.append({m.captured(3), QSize(m.captured(1).toInt(), m.captured(2).toInt())});
    }
    return found;
}

TEST(Picture, EveryStoredCopyIsTheLargePictureScaledExactly)
{
    const QList<Sized> copies = storedCopies();
    ASSERT_FALSE(copies.isEmpty()) << "the build stored no picture at its shown size";
    for (const Sized& copy : copies) {
        SCOPED_TRACE(copy.assetPath.toStdString());
        const QImage large(QStringLiteral(":/") + copy.assetPath);
        ASSERT_FALSE(large.isNull());
        ASSERT_NE(large.size(), copy.size);
        const QImage shown = pixels(vxPicture(copy.assetPath, copy.size, 1.0));
        ASSERT_EQ(shown.size(), copy.size);
        EXPECT_TRUE(shown == scaledLarge(copy.assetPath, copy.size));
    }
}

TEST(Picture, SizesWithoutAStoredCopyAreScaledFromTheLargePicture)
{
    const QString path = QStringLiteral("assets/image/Connect/img_no_device.png");
    const QSize large = vxPictureSize(path);
    ASSERT_EQ(large, QImage(QStringLiteral(":/") + path).size());
    const QSize cases[] = {large / 4, QSize(100, 100), large};
    for (const QSize& size : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        EXPECT_TRUE(pixels(vxPicture(path, size, 1.0)) == scaledLarge(path, size));
    }
}

TEST(Picture, AMissingPictureIsATransparentPlaceholderOfTheSizeAsked)
{
    const QString path = QStringLiteral("assets/image/no_such_picture.png");
    EXPECT_FALSE(vxPictureSize(path).isValid());
    const QImage placeholder = pixels(vxPicture(path, QSize(30, 20), 1.0));
    ASSERT_EQ(placeholder.size(), QSize(30, 20));
    EXPECT_EQ(qAlpha(placeholder.pixel(15, 10)), 0);
}

// The share of pixels that are neither fully clear nor fully opaque: an
// enlarged picture has wide soft edges, a drawn one crisp ones.
double softShare(const QImage& image)
{
    int soft = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            soft += alpha > 16 && alpha < 240;
        }
    return double(soft) / (image.width() * image.height());
}

TEST(Picture, AtEveryRatioAPictureHoldsItsDevicePixelsAndCarriesTheRatio)
{
    struct Case {
        const char* assetPath;
        QSize size;
        qreal ratio;
    };
    const Case cases[] = {
        {"assets/image/common/btn_close.png", {24, 24}, 2.0},        // the stored rendering itself
        {"assets/image/common/btn_close.png", {24, 24}, 1.5},        // drawn afresh
        {"assets/image/common/btn_close.png", {24, 24}, 3.0},        // beyond the rendering
        {"assets/image/Connect/img_no_device.png", {360, 240}, 2.0}, // large, stored at 1x
        {"assets/image/effect_chain/chain_btn_cab&ir_on.png", {30, 30}, 2.0}, // renamed drawing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 @%2").arg(QLatin1String(c.assetPath)).arg(c.ratio).toStdString());
        const QString path = QLatin1String(c.assetPath);
        ASSERT_TRUE(vxPictureSize(path).isValid());
        for (const QPixmap& pixmap :
             {vxPicture(path, c.size, c.ratio), vxTintedPicture(path, c.size, Qt::red, c.ratio),
              vxIcon(path, c.size).pixmap(c.size, c.ratio)}) {
            EXPECT_EQ(pixmap.devicePixelRatio(), c.ratio);
            EXPECT_EQ(pixmap.size(), (QSizeF(c.size) * c.ratio).toSize());
            EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), c.size);
        }
    }
}

TEST(Picture, AboveItsRenderingAPictureIsDrawnNotEnlarged)
{
    // The connection picture is stored at its nominal size; at 2x it must be
    // as crisp as its drawing rendered at that size, not the 1x picture blown up.
    const QString path = QStringLiteral("assets/image/Connect/img_no_device.png");
    const QSize size = vxPictureSize(path);
    const QImage sharp = pixels(vxPicture(path, size, 2.0));
    const QImage enlarged =
        pixels(QPixmap(QStringLiteral(":/") + path)
                   .scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ASSERT_EQ(sharp.size(), enlarged.size());
    EXPECT_LT(softShare(sharp), softShare(enlarged) * 0.8);
}

} // namespace
