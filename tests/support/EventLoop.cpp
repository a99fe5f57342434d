#include "EventLoop.h"

#include "core/EventBus/GlobalEventBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

namespace velantro::test {

namespace {

// The longest turn of the loop in a wait. VELANTRO_TEST_TURN_MS=0 turns it
// one round at a time, as a slow build on a busy machine does, to shake out
// tests that read what a later round would still change.
int turnMs()
{
    static const int ms = qEnvironmentVariableIsSet("VELANTRO_TEST_TURN_MS")
                              ? qEnvironmentVariableIntValue("VELANTRO_TEST_TURN_MS")
                              : 10;
    return ms;
}

// Delivers pending layout requests, and those they post in turn.
void settleLayouts()
{
    // A layout that takes a new size can post a request to the one around it
    // (a scroll area's content to its viewport, the viewport to the area), and
    // a request posted while others are delivered waits for the next round.
    constexpr int kNestingRounds = 6;
    for (int round = 0; round < kNestingRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

} // namespace

bool spinUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        // A turn stops after turnMs() even with events left; on a slow build
        // the widgets just made can still wait for their layout when done() holds.
        QCoreApplication::processEvents(QEventLoop::AllEvents, turnMs());
        QThread::msleep(1);
    }
    settleLayouts();
    return true;
}

void spinFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, turnMs());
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
    // A number per call keeps a marker left over from an earlier call from being taken for this
    // one.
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
