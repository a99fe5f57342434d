#pragma once

#include "core/multi_window/WindowKey.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QImage;
class QMenu;
class QRect;
class QSize;
class QWidget;

// The languages every screen is shot in, in this order.
const QStringList& shotLanguages();

// Turns of the event loop for the screenshot tool (it is the program, so it
// may run its own loop).
void shotWait(int ms);
// Turns the loop until `done` or the time-out; gives `done()`.
bool shotWaitFor(const std::function<bool()>& done, int timeoutMs = 5000);
// Saves `image` as `dir`/`name`.png and says so on standard error.
bool shotSave(const QImage& image, const QString& dir, const QString& name);
// Lets animations and a route's entry finish, then saves the part of its
// window that `widget` covers (the whole window for a window) as
// `dir`/`name`.png.
bool shotGrab(QWidget& widget, const QString& dir, const QString& name);
// The window of `widget` after the same pause, with the open menus (windows
// of their own) painted where they stand, cut to `area` (window coordinates;
// the whole window when empty) grown to hold the menus that open from it.
QImage shotWithMenus(QWidget& widget, const QRect& area, const QList<QMenu*>& menus);
// The part of its window `widget` covers, `extraHeight` taller.
QRect shotAreaOf(QWidget& widget, int extraHeight = 0);
// The size a main window of `designed` size has on the shots' screen: the
// designed one where it fits, else the room there is.
QSize shotWindowSize(const QSize& designed);
// A secondary window of `key` as the main window would start it (window id
// `id`, start data `data`), at its fixed size (cut to the shots' screen where
// that is smaller), shown, in `language`; null when the start argument is
// refused.
std::unique_ptr<velantro::VXGlobalSettingWindow> shotOpenWindow(velantro::WindowRouter& router,
                                                                int id, velantro::WindowKey key,
                                                                const QString& data,
                                                                const QString& language);
