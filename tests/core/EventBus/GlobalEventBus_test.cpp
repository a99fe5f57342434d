#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"

#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>

using namespace velantro;
using velantro::test::deliverBus;

namespace {
// A payload type of the test's own, sent by shared pointer to show that the bus also carries types
// it does not know.
struct FakeJob {
    int step = 0;
};
} // namespace

TEST(GlobalEventBus, DeliversLaterInFiringOrderToThoseSubscribedAtFiring)
{
    GlobalEventBus bus;
    QStringList seen;
    bus.on<VXMessageNoticeEvent>(nullptr, [&](const VXMessageNoticeEvent& e) {
        seen << QStringLiteral("a:%1").arg(e.address);
    });
    bus.fire(VXMessageNoticeEvent{1});
    bus.fire(VXMessageNoticeEvent{2});
    // Nothing is delivered while the firing code runs.
    EXPECT_TRUE(seen.isEmpty());
    // A listener that arrives after the fires sees neither.
    bus.on<VXMessageNoticeEvent>(nullptr, [&](const VXMessageNoticeEvent& e) {
        seen << QStringLiteral("late:%1").arg(e.address);
    });
    ASSERT_TRUE(deliverBus(bus));
    EXPECT_EQ(seen, (QStringList{"a:1", "a:2"}));
}

TEST(GlobalEventBus, EventWithoutListenersIsLost)
{
    GlobalEventBus bus;
    bus.fire(VXDeviceStateChangeEvent{ConnectionStatus::connecting});
    int count = 0;
    bus.on<VXDeviceStateChangeEvent>(nullptr, [&](const VXDeviceStateChangeEvent&) { ++count; });
    ASSERT_TRUE(deliverBus(bus));
    EXPECT_EQ(count, 0);
}

TEST(GlobalEventBus, ListenersSelectByType)
{
    GlobalEventBus bus;
    int operate = 0, text = 0, jobs = 0;
    bus.on<VXOperateEvent>(nullptr, [&](const VXOperateEvent&) { ++operate; });
    // Adds 1 only for the expected text; another string would leave the count at 0.
    bus.on<QString>(nullptr, [&](const QString& s) { text += s == kSavePresetRefresh; });
    bus.on<std::shared_ptr<FakeJob>>(nullptr,
                                     [&](const std::shared_ptr<FakeJob>& j) { jobs += j->step; });

    // None of the three listeners asks for this type, so it must leave the counts alone.
    bus.fire(VXMessageNoticeEvent{0x10000000});
    bus.fire(std::make_shared<FakeJob>(FakeJob{3}));
    bus.fire(kSavePresetRefresh);
    bus.fire(VXOperateEvent{0x17000000, QByteArray("\x01", 1)});
    ASSERT_TRUE(deliverBus(bus));
    EXPECT_EQ(operate, 1);
    EXPECT_EQ(text, 1);
    EXPECT_EQ(jobs, 3);
}

TEST(GlobalEventBus, CancelledOrDestroyedListenerIsNotCalled)
{
    GlobalEventBus bus;
    int cancelled = 0, contextBound = 0, once = 0;
    BusSubscription sub = bus.on<VXMessageNoticeEvent>(nullptr, [&](const auto&) { ++cancelled; });
    auto context = std::make_unique<QObject>();
    bus.on<VXMessageNoticeEvent>(context.get(), [&](const auto&) { ++contextBound; });
    bus.once<VXMessageNoticeEvent>(nullptr, [&](const auto&) { ++once; });

    bus.fire(VXMessageNoticeEvent{1});
    // Both listeners were subscribed when the first event was fired, so dropping them has to take
    // effect at delivery too.
    sub.cancel();    // after the fire, before delivery
    context.reset(); // likewise
    bus.fire(VXMessageNoticeEvent{2});
    ASSERT_TRUE(deliverBus(bus));
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(contextBound, 0);
    // Two events were waiting, yet the once() listener runs a single time.
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(sub.isActive());
}

TEST(GlobalEventBus, ThrowingListenerDoesNotStopTheOthers)
{
    GlobalEventBus bus;
    int after = 0;
    // The exception has to stay inside the delivery: it must reach neither deliverBus() nor the
    // other listener.
    bus.on<VXMessageNoticeEvent>(nullptr, [](const auto&) { throw std::runtime_error("boom"); });
    bus.on<VXMessageNoticeEvent>(nullptr, [&](const auto&) { ++after; });
    bus.fire(VXMessageNoticeEvent{1});
    ASSERT_TRUE(deliverBus(bus));
    EXPECT_EQ(after, 1);
}
