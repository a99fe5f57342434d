#include "ShotSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Long enough for a route's entry and the widgets' short animations.
constexpr int kSettleMs = 300;

} // namespace

const QStringList& shotLanguages()
{
    static const QStringList languages = {QStringLiteral("en"), QStringLiteral("zh"),
                                          QStringLiteral("ja")};
    return languages;
}

void shotWait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shotWaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        shotWait(10);
    return done();
}

bool shotSave(const QImage& image, const QString& dir, const QString& name)
{
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = image.save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

bool shotGrab(QWidget& widget, const QString& dir, const QString& name)
{
    shotWait(kSettleMs);
    QWidget* window = widget.window();
    return shotSave(window->grab(shotAreaOf(widget)).toImage(), dir, name);
}

QImage shotWithMenus(QWidget& widget, const QRect& area, const QList<QMenu*>& menus)
{
    shotWait(kSettleMs);
    QWidget* window = widget.window();
    QImage image = window->grab().toImage();
    QPainter painter(&image);
    for (QMenu* menu : menus)
        if (menu && menu->isVisible())
            painter.drawPixmap(window->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    return area.isEmpty() ? image : image.copy(area);
}

QRect shotAreaOf(QWidget& widget, int extraHeight)
{
    QWidget* window = widget.window();
    return {widget.mapTo(window, QPoint(0, 0)), widget.size() + QSize(0, extraHeight)};
}
