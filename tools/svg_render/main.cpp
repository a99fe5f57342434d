// Renders one SVG picture to PNG for the program's resources:
//   svg_render <in.svg> <out.png>
// Small pictures (icons, buttons: both sides under 400 units) are rendered at
// twice their nominal size so they stay sharp on high-density screens; large
// ones (whole-window tips, about pages) at their nominal size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // text in pictures needs the font database
    if (argc != 3) {
        std::fprintf(stderr, "usage: svg_render <in.svg> <out.png>\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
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
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "svg_render: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
