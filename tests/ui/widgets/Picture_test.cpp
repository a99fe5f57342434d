// Shipped pictures: the copies the build stores at the size a view shows them
// must be, pixel for pixel, what scaling the large picture gives.
#include "widgets/VXPicture.h"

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
        const QImage shown = pixels(vxPicture(copy.assetPath, copy.size));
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
        EXPECT_TRUE(pixels(vxPicture(path, size)) == scaledLarge(path, size));
    }
}

TEST(Picture, AMissingPictureIsATransparentPlaceholderOfTheSizeAsked)
{
    const QString path = QStringLiteral("assets/image/no_such_picture.png");
    EXPECT_FALSE(vxPictureSize(path).isValid());
    const QImage placeholder = pixels(vxPicture(path, QSize(30, 20)));
    ASSERT_EQ(placeholder.size(), QSize(30, 20));
    EXPECT_EQ(qAlpha(placeholder.pixel(15, 10)), 0);
}

} // namespace
