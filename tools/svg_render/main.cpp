// Renders one SVG picture to PNG for the program's resources:
//   svg_render <in.svg> <out.png> [<width>x<height> <sized.png>]...
// Small pictures (icons, buttons: both sides under 400 units) are rendered at
// twice their nominal size so they stay sharp on high-density screens; large
// ones (whole-window tips, about pages) at their nominal size.
// Each optional pair also writes the picture as the program shows it at that
// size: the rendering scaled as vxPicture scales it at run time, so a view
// that shows it at that size need not decode and scale the large one.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

static bool save(const QImage& image, const char* path)
{
    const QString out = QString::fromLocal8Bit(path);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (image.save(out, "PNG"))
        return true;
    std::fprintf(stderr, "svg_render: cannot write %s\n", path);
    return false;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // text in pictures needs the font database
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: svg_render <in.svg> <out.png> [<width>x<height> <sized.png>]...\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(in);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_render: %s is not a valid SVG picture\n", argv[1]);
        return 1;
    }
    const QSize nominal = renderer.defaultSize();
    const int scale = (nominal.width() < 400 && nominal.height() < 400) ? 2 : 1;
    QImage image(nominal * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
    }
    if (!save(image, argv[2]))
        return 1;
    for (int i = 3; i + 1 < argc; i += 2) {
        const QStringList sides = QString::fromLatin1(argv[i]).split(QLatin1Char('x'));
        const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
        if (sides.size() != 2 || size.isEmpty()) {
            std::fprintf(stderr, "svg_render: %s is not a size like 360x240\n", argv[i]);
            return 2;
        }
        // The program reads the PNG back as premultiplied pixels, which are
        // these exactly, and scales them so.
        if (!save(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), argv[i + 1]))
            return 1;
    }
    return 0;
}
