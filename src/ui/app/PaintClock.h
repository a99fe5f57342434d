#pragma once

// Header only, on Qt alone: bench/bare_window.cpp takes its first frame with
// the same code as the editor.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace velantro {

// In a later turn, so the frame being painted is finished and flushed:
// prints "<what>: <CLOCK_REALTIME in ns>" on stderr and quits.
inline void printPaintClockAndQuit(QObject* owner, const char* what)
{
    QTimer::singleShot(0, owner, [what] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "%s: %lld\n", what,
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stderr);
        QCoreApplication::quit();
    });
}

// Installed on the application: at the first paint of any widget, prints
// "first frame: <ns>" and quits.
class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            printPaintClockAndQuit(this, "first frame");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace velantro
