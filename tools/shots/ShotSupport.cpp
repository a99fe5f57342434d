/*
 * Waits by running nested event loops, so timers and repaints go on while the calling code stands
 * still; the polling and the grab both build on the one timed wait.
 */
#include "ShotSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdio>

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

bool shotGrab(QWidget& widget, const QString& dir, const QString& name)
{
    shotWait(300);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = widget.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}
