#include "EventLoop.h"

#include "core/EventBus/GlobalEventBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace velantro::test {

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

namespace {
struct DeliveryMarker {
    quint64 number;
};
} // namespace

bool deliverBus(GlobalEventBus& bus, int timeoutMs)
{
    static quint64 markers = 0;
    const quint64 mine = ++markers;
    bool arrived = false;
    QObject guard;
    bus.on<DeliveryMarker>(&guard, [&](const DeliveryMarker& m) {
        if (m.number == mine)
            arrived = true;
    });
    bus.fire(DeliveryMarker{mine});
    return spinUntil([&] { return arrived; }, timeoutMs);
}

} // namespace velantro::test
