#include "ShotSupport.h"

#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/WindowFit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPair>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Long enough for a route's entry and the widgets' short animations.
constexpr int kSettleMs = 220;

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
    // Tests `done` first, so a condition that already holds costs no wait.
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
    // Menus may reach past the window's edge: the picture grows to hold them.
    QRect canvas = window->rect();
    QList<QPair<QMenu*, QRect>> shown;
    for (QMenu* menu : menus) {
        if (menu && menu->isVisible()) {
            const QRect at(window->mapFromGlobal(menu->pos()), menu->size());
            shown.append({menu, at});
            canvas |= at;
        }
    }
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(QColor(24, 24, 24));
    QPainter painter(&image);
    painter.translate(-canvas.topLeft());
    painter.drawPixmap(0, 0, window->grab());
    for (const auto& [menu, at] : shown)
        painter.drawPixmap(at.topLeft(), menu->grab());
    painter.end();
    if (area.isEmpty())
        return image;
    // The menus that open from within `area` are shown whole.
    QRect cut = area;
    for (const auto& entry : shown)
        if (entry.second.intersects(area))
            cut |= entry.second;
    return image.copy(cut.translated(-canvas.topLeft()));
}

QRect shotAreaOf(QWidget& widget, int extraHeight)
{
    QWidget* window = widget.window();
    return {widget.mapTo(window, QPoint(0, 0)), widget.size() + QSize(0, extraHeight)};
}

QSize shotWindowSize(const QSize& designed)
{
    using namespace velantro;
    return fittedWindowSize(designed,
                            windowRoom(QGuiApplication::primaryScreen(), kFrameAllowance).size(),
                            kWindowScrollBarWidth);
}

std::unique_ptr<velantro::VXGlobalSettingWindow> shotOpenWindow(velantro::WindowRouter& router,
                                                                int id, velantro::WindowKey key,
                                                                const QString& data,
                                                                const QString& language)
{
    using namespace velantro;
    // The main window, which these shots leave out, sets the program's font
    // language before it opens a secondary window.
    setFontLanguage(language);
    auto window = VXMultiSubWindowManager::createWindowEntity(
        router,
        {QStringLiteral("multi_window"), QString::number(id), makeWindowStartArgument(key, data)});
    if (!window)
        return nullptr;
    placeOnScreen(*window, windowKeySize(key).toSize(), nullptr, true);
    window->show();
    window->handleMethodCallback(window_messages::updateLocale, language);
    return window;
}
