#include "StartupProbe.h"

#include "common/Guard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace velantro {

namespace {

// Waits for the first paint of any widget; the quit is queued behind it so
// the frame is finished (painted and flushed) when the time is taken.
class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_seen = true;
            QTimer::singleShot(0, this, [] {
                guarded("first-frame probe", [] {
                    timespec now{};
                    clock_gettime(CLOCK_REALTIME, &now);
                    std::fprintf(stderr, "first frame: %lld\n",
                                 static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                    std::fflush(stderr);
                    QCoreApplication::quit();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void installStartupProbe(QApplication& app)
{
    if (qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_FIRST_FRAME") == 1)
        app.installEventFilter(new FirstFrameProbe(&app));
    bool ok = false;
    const int afterMs = qEnvironmentVariableIntValue("VELANTRO_EXIT_AFTER_MS", &ok);
    if (ok && afterMs > 0)
        QTimer::singleShot(afterMs, &app,
                           [] { guarded("timed exit", [] { QCoreApplication::quit(); }); });
}

} // namespace velantro
