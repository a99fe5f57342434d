// The binding to the device link library: port messages, handler slots,
// missing functions and the posting interface under load.
#include "core/usb_tools/DeviceManager.h"

#include "core/common/WindowContext.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/StandInLink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <cstring>
#include <thread>

using namespace velantro;
namespace standIn = velantro::test::standIn;

namespace {

// What reached the handlers stored by one connectDevice call.
struct Calls {
    // One text line per handler call, in order of arrival, so a test can compare the arguments and
    // the sequence at once.
    QStringList log;

    // The returned lambda holds this, so the Calls object must stay alive as long as the handler
    // may be called. Address and bytes are written in hex: address 0x10000002 with no bytes and a
    // last value of 9 logs "receive 10000002 [] 9".
    DeviceManager::ReceiveHandler receive()
    {
        return [this](quintptr, quint32 address, const QByteArray& bytes, qint64 last) {
            log << QStringLiteral("receive %1 [%2] %3")
                       .arg(address, 0, 16)
                       .arg(QString::fromLatin1(bytes.toHex()))
                       .arg(last);
        };
    }
    DeviceManager::StateHandler state()
    {
        return [this](quintptr, int state) { log << QStringLiteral("state %1").arg(state); };
    }
    DeviceManager::SendCompleteHandler sendComplete()
    {
        return [this](quintptr, qint64 id, qint64) { log << QStringLiteral("sent %1").arg(id); };
    }
    DeviceManager::ProgressHandler progress()
    {
        return [this](quintptr, qint64 a, qint64 b, qint64 c, qint64 d) {
            log << QStringLiteral("progress %1 %2 %3 %4").arg(a).arg(b).arg(c).arg(d);
        };
    }
};

class DeviceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes googletest skip the test body, so no test runs without the
        // library.
        ASSERT_TRUE(test::loadStandInLink());
        standIn::reset();
    }

    // A connection whose handlers log into `calls`; the state report the
    // library sends on registration is awaited and cleared.
    quintptr connect(ReceivePort& port, Calls& calls)
    {
        DeviceManager& link = DeviceManager::sharedInstance(context);
        const quintptr handle =
            link.connectDevice(1, 2, port, calls.receive(), calls.state(), calls.sendComplete());
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and cannot be
        // used in a function that returns a handle.
        EXPECT_NE(handle, 0u);
        // connectDevice takes no progress handler, so it is set separately as soon as there is a
        // handle to set it for.
        link.setDeviceProcess(handle, calls.progress());
        EXPECT_TRUE(test::spinUntil([&] { return calls.log.contains(QStringLiteral("state 1")); }));
        // Without the wait and this clear, the "state 1" line of the registration could turn up in
        // the middle of a test and spoil its exact comparison of the log.
        calls.log.clear();
        return handle;
    }

    WindowContext context;
};

} // namespace

// Pushes raw lists whose first number is the kind (0 state, 1 receive, 2 progress), followed by an
// entry point, the handle and the arguments. A list of the wrong length for its kind, or of
// another kind, must be dropped without a handler call.
TEST_F(DeviceManagerTest, PortMessagesRunOnlyTheirKindsHandlerAtTheirLength)
{
    ReceivePort port(DeviceManager::sharedInstance(context).sharedHub());
    Calls calls;
    const quintptr h = connect(port, calls);
    const auto handle = static_cast<qint64>(h);
    // An entry point named in a message is never called; 0xdead would crash.
    const qint64 bogus = 0xdead;
    struct Case {
        const char* name;
        std::vector<qint64> list;
        QStringList expected;
    };
    // After the handle a receive list carries the address, the data pointer, the byte count and
    // the last value. So {1, bogus, handle, 0x10, 0, 4, 0} promises 4 bytes at a null pointer and
    // is dropped, while a null pointer with a count of 0 is a valid empty reply.
    const Case cases[] = {
        {"empty list", {}, {}},
        {"unknown kind", {3, bogus, handle, 1}, {}},
        {"negative kind", {-1, bogus, handle, 1, 2, 3, 4}, {}},
        {"state", {0, bogus, handle, 5}, {"state 5"}},
        {"state too short", {0, bogus, handle}, {}},
        {"state too long", {0, bogus, handle, 5, 6}, {}},
        {"receive too short", {1, bogus, handle, 0x10, 0, 0}, {}},
        {"receive of no bytes", {1, bogus, handle, 0x10000002, 0, 0, 9}, {"receive 10000002 [] 9"}},
        {"receive with bytes missing", {1, bogus, handle, 0x10, 0, 4, 0}, {}},
        {"progress", {2, bogus, handle, 1, 50, 100, 0}, {"progress 1 50 100 0"}},
        {"progress too short", {2, bogus, handle, 1, 50, 100}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.log.clear();
        standIn::pushRaw(h, c.list);
        // A reply behind it shows when the case has been handled.
        ASSERT_TRUE(standIn::pushReply(h, 0xFF, QByteArray("\x01", 1)));
        // Messages of one connection keep their order, so once the marker is logged, anything the
        // case itself produced is in the log as well. This is what lets the rows that expect
        // nothing be checked without a fixed delay.
        ASSERT_TRUE(test::spinUntil(
            [&] { return calls.log.contains(QStringLiteral("receive ff [01] 0")); }));
        calls.log.removeAll(QStringLiteral("receive ff [01] 0"));
        EXPECT_EQ(calls.log, c.expected);
    }
    DeviceManager::sharedInstance(context).disconnectDevice(h);
}

// Reply i has address i and i bytes of value i, so a mixed-up address, length or content shows in
// the log. Reply 3 must give "receive 3 [030303] 0", and reply 0 has no bytes at all.
TEST_F(DeviceManagerTest, ReplyBytesAreCopiedAndKeepTheirOrder)
{
    ReceivePort port(DeviceManager::sharedInstance(context).sharedHub());
    Calls calls;
    const quintptr h = connect(port, calls);
    // The library frees each reply's bytes right after posting; the copies arrive intact.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(
            standIn::pushReply(h, static_cast<quint32>(i), QByteArray(i, static_cast<char>(i))));
    ASSERT_TRUE(test::spinUntil([&] { return calls.log.size() == 20; }));
    for (int i = 0; i < 20; ++i) {
        const QString bytes = QString::fromLatin1(QByteArray(i, static_cast<char>(i)).toHex());
        EXPECT_EQ(calls.log[i], QStringLiteral("receive %1 [%2] 0").arg(i, 0, 16).arg(bytes));
    }
    DeviceManager::sharedInstance(context).disconnectDevice(h);
}

// Connecting b replaces the handlers stored for a, so replies on both handles land in second and
// first stays empty. Both connections stay open and usable; only the receiver of their reports
// changes.
TEST_F(DeviceManagerTest, SecondConnectionTakesOverTheHandlers)
{
    DeviceManager& link = DeviceManager::sharedInstance(context);
    ReceivePort firstPort(link.sharedHub());
    ReceivePort secondPort(link.sharedHub());
    Calls first;
    Calls second;
    const quintptr a = connect(firstPort, first);
    const quintptr b = connect(secondPort, second);
    ASSERT_NE(a, b);
    ASSERT_TRUE(standIn::pushReply(a, 0x1, {}));
    ASSERT_TRUE(standIn::pushReply(b, 0x2, {}));
    ASSERT_TRUE(test::spinUntil([&] { return second.log.size() == 2; }));
    EXPECT_TRUE(first.log.isEmpty());
    // Each connection posts from its own worker thread, so the two may arrive in either order.
    QStringList received = second.log;
    received.sort();
    EXPECT_EQ(received, (QStringList{"receive 1 [] 0", "receive 2 [] 0"}));

    // Send completions go to the latest connection's handler too.
    const auto id = link.sendMidiMessage(a, 0x11000001, QByteArray("\x01", 1), 18);
    ASSERT_TRUE(id);
    EXPECT_TRUE(link.checkDeviceConnecting(a));
    EXPECT_TRUE(second.log.contains(QStringLiteral("sent %1").arg(*id)));
    link.disconnectDevice(a);
    link.disconnectDevice(b);
    EXPECT_EQ(standIn::liveConnections(), 0);
}

// The bytes of a message are held from the send until its completion. The first part lets one
// library call report 50 completions and expects no buffer left; the second sends one more
// message, makes no such call, and expects the disconnect to leave nothing held.
TEST_F(DeviceManagerTest, SentBytesAreFreedOnceTheLibraryReportsThem)
{
    DeviceManager& link = DeviceManager::sharedInstance(context);
    ReceivePort port(link.sharedHub());
    Calls calls;
    const quintptr h = connect(port, calls);
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(link.sendMidiMessage(h, 0x11000001, QByteArray(8, char(i)), 17));
    // The stand-in reports completions at the next call on the same thread.
    EXPECT_TRUE(link.checkDeviceConnecting(h));
    EXPECT_EQ(link.hub().buffers().heldCount(h), 0);
    ASSERT_TRUE(link.sendMidiMessage(h, 0x11000001, QByteArray(8, 'x'), 17));
    link.disconnectDevice(h);
    EXPECT_EQ(link.hub().buffers().heldCount(), 0);
}

// One reply is already posted when the port closes and one is pushed afterwards. Neither may reach
// the handlers.
TEST_F(DeviceManagerTest, ClosedPortDeliversNothing)
{
    ReceivePort port(DeviceManager::sharedInstance(context).sharedHub());
    Calls calls;
    const quintptr h = connect(port, calls);
    ASSERT_TRUE(standIn::pushReply(h, 0x1, {}));
    standIn::waitIdle(h); // posted, not yet delivered
    port.close();
    ASSERT_TRUE(standIn::pushReply(h, 0x2, {}));
    standIn::waitIdle(h);
    // Delivers the queued events at once on this thread. Without it the empty log would prove
    // nothing, as a message could still be waiting in the queue.
    QCoreApplication::sendPostedEvents(); // whatever was posted arrives now
    EXPECT_TRUE(calls.log.isEmpty());
    DeviceManager::sharedInstance(context).disconnectDevice(h);
}

// After the first disconnect the handle is stale. Disconnecting it again has no effect, and
// checking it, sending on it or pushing a reply to it reports failure; a handle of 0 is refused in
// the same way.
TEST_F(DeviceManagerTest, DisconnectIsIdempotentAndStaleHandlesDoNothing)
{
    DeviceManager& link = DeviceManager::sharedInstance(context);
    ReceivePort port(link.sharedHub());
    Calls calls;
    const quintptr h = connect(port, calls);
    link.disconnectDevice(h);
    link.disconnectDevice(h);
    EXPECT_EQ(standIn::liveConnections(), 0);
    EXPECT_FALSE(link.checkDeviceConnecting(h));
    EXPECT_FALSE(link.checkDeviceConnecting(0));
    EXPECT_FALSE(link.sendMidiMessage(h, 1, {}, 18));
    EXPECT_FALSE(link.sendMidiMessage(0, 1, {}, 18));
    EXPECT_FALSE(standIn::pushReply(h, 1, {}));
    // A new connection never reuses the closed handle.
    ReceivePort next(link.sharedHub());
    EXPECT_NE(connect(next, calls), h);
}

// One thread pushes 300 replies while this one sends 300 messages. Each sent message comes back as
// a reply too, so the decoder must run 600 times in all, and the pushed replies must keep their
// order among the others.
TEST_F(DeviceManagerTest, PostingFromTheLibraryThreadWhileTheUiThreadSends)
{
    VXDeviceManager& manager = VXDeviceManager::instance(context);
    std::atomic<int> decoded{0};
    // This list has no lock, so the decoder has to run on the thread that runs the event loop and
    // not on the pusher's.
    QList<quint32> pushed;
    manager.setReplyDecoder([&](quint32 address, const QByteArray&) {
        ++decoded;
        // Pushed replies have addresses from 0x70000000 up and sent messages 0x11000000 to
        // 0x11000004, so the address alone tells them apart.
        if (address >= 0x70000000)
            pushed.append(address);
    });
    VXDevice* device = manager.connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    const quintptr h = device->deviceHandle();
    constexpr int kPushes = 300;
    constexpr int kSends = 300;
    std::thread pusher([h] {
        for (int i = 0; i < kPushes; ++i)
            standIn::pushReply(h, 0x70000000u + static_cast<quint32>(i), QByteArray(8, 'p'));
    });
    for (int i = 0; i < kSends; ++i) {
        ASSERT_TRUE(device->sendMessage(0x11000000u + static_cast<quint32>(i % 5),
                                        {{QStringLiteral("v"), VXMapDataEle::makeInt(i)}}));
        // Delivers replies in between the sends, at i = 0, 50, 100 and so on, rather than leaving
        // them all queued until the loop is over.
        if (i % 50 == 0)
            QCoreApplication::processEvents();
    }
    // Once joined, the thread has made all its pushes, so the wait below is for delivery alone.
    pusher.join();
    ASSERT_TRUE(test::spinUntil([&] { return decoded.load() == kPushes + kSends; }, 10000));
    ASSERT_EQ(pushed.size(), kPushes);
    for (int i = 0; i < kPushes; ++i)
        ASSERT_EQ(pushed[i], 0x70000000u + static_cast<quint32>(i));
    manager.disConnectDevice(device);
}

// The hub registers itself with the library as the posting context. It goes away with the window
// at the end of the inner block, and the library must not keep its address after that.
TEST_F(DeviceManagerTest, HubTakesItsInterfaceBackWhenItGoes)
{
    void* installed = nullptr;
    {
        WindowContext window;
        DeviceManager& link = DeviceManager::sharedInstance(window);
        installed = &link.hub();
        EXPECT_EQ(standIn::postingContext(), installed);
    }
    EXPECT_EQ(standIn::postingContext(), nullptr);
}

namespace {
// Returns null in place of a path. The binding must turn that into a present but empty text, since
// a missing result means that the function itself was not found.
const char* nullWav(const char*)
{
    return nullptr;
}
const char* convertedWav(const char*)
{
    return "/tmp/converted.wav";
}
} // namespace

// The resolver returns null for each name, so the binding finds no library function. The calls
// must then return their failure values, such as a handle of 0 or an empty optional, and the
// console must name the function that is not available.
TEST(DeviceManagerBinding, MissingFunctionsFailTheirCallClearly)
{
    WindowContext context;
    // The capture starts before the DeviceManager is built, because the message about the posting
    // interface is expected right after construction.
    test::ConsoleCapture console;
    DeviceManager link(context, [](const char*) -> void* { return nullptr; });
    EXPECT_TRUE(console.contains(QStringLiteral(
        "device link: no posting interface installed; the pedal cannot report to this program")));
    ReceivePort port(link.sharedHub());
    EXPECT_FALSE(link.scanInDevice([](const QList<int>&) {}));
    EXPECT_EQ(link.connectDevice(1, 2, port, {}, {}, {}), 0u);
    EXPECT_FALSE(link.checkDeviceConnecting(1));
    EXPECT_FALSE(link.getNormalWav(QStringLiteral("a.wav")).has_value());
    uint8_t buffer[4] = {};
    EXPECT_FALSE(link.toolStartCompress(buffer, 4, buffer).has_value());
    EXPECT_TRUE(console.contains(
        QStringLiteral("device link: the function \"connectDevice\" is not available "
                       "(device link library not loaded, or it does not export it)")));
}

TEST(DeviceManagerBinding, GetNormalWavGivesTheLibrarysTextOrEmpty)
{
    WindowContext context;
    struct Case {
        const char* (*function)(const char*);
        QString expected;
    };
    const Case cases[] = {{&nullWav, QString()},
                          {&convertedWav, QStringLiteral("/tmp/converted.wav")}};
    for (const Case& c : cases) {
        // Only getNormalWav resolves here. The lambda refers to the loop's own row, which works
        // because link does not outlive the pass.
        DeviceManager link(context, [&c](const char* name) -> void* {
            return std::strcmp(name, "getNormalWav") == 0 ? reinterpret_cast<void*>(c.function)
                                                          : nullptr;
        });
        const auto text = link.getNormalWav(QStringLiteral("in.wav"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
        // QString compares a null and an empty text as equal. This line rejects a null result
        // where the expected text is not null.
        EXPECT_FALSE(text->isNull() && !c.expected.isNull());
    }
}
