// The connection manager driven against the real stand-in link library.
#include "core/usb_tools/VXDeviceManager.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/usb_tools/VXDevice.h"
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/StandInLink.h"

#include <gtest/gtest.h>

using namespace velantro;
namespace standIn = velantro::test::standIn;

namespace {

class VXDeviceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::loadStandInLink());
        standIn::reset();
        context.bus().on<VXDeviceStateChangeEvent>(
            nullptr, [this](const VXDeviceStateChangeEvent& e) { statuses.push_back(e.status); });
        QObject::connect(&context, &WindowContext::connectionStateDropped, [this] { ++drops; });
    }
    void TearDown() override
    {
        // Disconnecting takes the device off the list, so getCurrentDevice moves on to the next
        // one and the loop ends when it returns null.
        while (VXDevice* device = manager().getCurrentDevice())
            manager().disConnectDevice(device);
    }

    VXDeviceManager& manager() { return VXDeviceManager::instance(context); }

    WindowContext context;
    std::vector<ConnectionStatus> statuses;
    int drops = 0;
};

} // namespace

// With several endpoints the last of each list wins: inputs {3, 5, 1} and outputs {4, 2} connect 1
// and 2. When the outputs are reported first, the connect comes after the scan has returned, and
// when one kind is absent there is no connect at all.
TEST_F(VXDeviceManagerTest, ScanConnectsTheLastListedEndpoints)
{
    struct Case {
        const char* name;
        std::vector<int> inputs;
        std::vector<int> outputs;
        bool outputsFirst;
        bool connectsDuringScan;
        bool connectsLater;
        int input;
        int output;
    };
    const Case cases[] = {
        {"one of each, inputs first", {1}, {2}, false, true, true, 1, 2},
        {"several of each", {3, 5, 1}, {4, 2}, false, true, true, 1, 2},
        {"outputs first waits a second", {7}, {8}, true, false, true, 7, 8},
        {"only inputs", {1}, {}, false, false, false, -1, -1},
        {"only outputs", {}, {2}, true, false, false, -1, -1},
        {"nothing attached", {}, {}, false, false, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows expect a connect count of 0 or 1, so the count has to start again for each row
        // and not just once in SetUp.
        standIn::reset();
        standIn::setEndpoints(c.inputs, c.outputs, c.outputsFirst);
        test::ConsoleCapture console;
        manager().scanDeviceWithName();
        EXPECT_EQ(manager().getCurrentDevice() != nullptr, c.connectsDuringScan);
        // Each input found is logged, even in the row where no output is there to connect it to.
        for (int index : c.inputs)
            EXPECT_TRUE(console.contains(QStringLiteral("123---%1").arg(index)));
        if (c.connectsLater) {
            ASSERT_TRUE(test::spinUntil([&] { return manager().getCurrentDevice() != nullptr; }));
        }
        EXPECT_EQ(manager().pendingConnects(), 0) << "no connect is still to come";
        int input = -1;
        int output = -1;
        EXPECT_EQ(standIn::connectCount(&input, &output), c.connectsLater ? 1 : 0);
        EXPECT_EQ(input, c.input);
        EXPECT_EQ(output, c.output);
        EXPECT_EQ(manager().deviceList().size(), c.connectsLater ? 1 : 0);
        // A device left listed would falsify the next row, which checks for a current device right
        // after its scan.
        if (VXDevice* device = manager().getCurrentDevice())
            manager().disConnectDevice(device);
    }
}

// While the delayed connect is pending there is no current device, so a tick or another scan would
// see a reason to connect. Both must notice the pending one instead, which leaves one connect, one
// listed device and one live connection.
TEST_F(VXDeviceManagerTest, NoSecondConnectWhileADelayedOneIsPending)
{
    standIn::setEndpoints({7}, {8}, true);
    manager().scanDeviceWithName();
    manager().scanTick(); // no device yet: would scan again
    manager().scanDeviceWithName();
    EXPECT_EQ(manager().pendingConnects(), 1);
    ASSERT_TRUE(test::spinUntil([&] { return manager().getCurrentDevice() != nullptr; }));
    EXPECT_EQ(manager().pendingConnects(), 0) << "no second connect is still to come";
    EXPECT_EQ(standIn::connectCount(), 1);
    EXPECT_EQ(manager().deviceList().size(), 1);
    EXPECT_EQ(standIn::liveConnections(), 1);
}

TEST_F(VXDeviceManagerTest, ConnectAnnouncesTheDevice)
{
    test::ConsoleCapture console;
    VXDevice* device = manager().connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(manager().getCurrentDevice(), device);
    EXPECT_NE(device->deviceHandle(), 0u);
    EXPECT_TRUE(
        console.contains(QStringLiteral("pointer.address.toRadixString(16):") +
                         QString::number(static_cast<qulonglong>(device->deviceHandle()), 16)));
    // The status event comes through the event loop and not within connectDevice, so the test has
    // to wait before comparing.
    ASSERT_TRUE(test::spinUntil([&] { return !statuses.empty(); }));
    EXPECT_EQ(statuses, std::vector<ConnectionStatus>{ConnectionStatus::connecting});
    // The library reports its state once the port is registered; only logged.
    ASSERT_TRUE(
        test::spinUntil([&] { return console.contains(QStringLiteral("deviceStateChange")); }));
}

// The direct call and the scan each try once, which gives the count of 2, and neither leaves a
// device or a status event behind. The tick at the end shows that a refusal does not stop later
// attempts.
TEST_F(VXDeviceManagerTest, RefusedConnectLeavesNothing)
{
    standIn::setRefuseConnect(true);
    EXPECT_EQ(manager().connectDevice(1, 2), nullptr);
    manager().scanDeviceWithName();
    // Delivers what the bus has queued, so that an empty statuses means no event was sent and not
    // just that none has arrived yet.
    ASSERT_TRUE(test::deliverBus(context.bus()));
    EXPECT_EQ(manager().getCurrentDevice(), nullptr);
    EXPECT_TRUE(statuses.empty());
    EXPECT_EQ(standIn::connectCount(), 2);
    standIn::setRefuseConnect(false);
    manager().scanTick();
    EXPECT_NE(manager().getCurrentDevice(), nullptr);
}

// A tick does one of two things: with a device listed it checks that the connection is alive, and
// without one it scans. The tick that finds the pedal gone therefore only disconnects, and
// connecting again is left to a later tick.
TEST_F(VXDeviceManagerTest, WatchdogFindsAnUnpluggedPedal)
{
    VXDevice* device = manager().connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    manager().scanTick(); // still attached: nothing happens
    EXPECT_EQ(manager().getCurrentDevice(), device);
    EXPECT_EQ(drops, 0);

    standIn::setAttached(false);
    test::ConsoleCapture console;
    manager().scanTick();
    EXPECT_EQ(manager().getCurrentDevice(), nullptr);
    EXPECT_TRUE(console.contains(QStringLiteral("VXDevice disposed")));
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(standIn::liveConnections(), 0);
    // Two events are due: connecting from connectDevice, then notConnected from the tick that lost
    // the pedal.
    ASSERT_TRUE(test::spinUntil([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses.back(), ConnectionStatus::notConnected);

    // The next tick scans again and connects once the pedal is back.
    manager().scanTick();
    EXPECT_EQ(manager().getCurrentDevice(), nullptr);
    standIn::setAttached(true);
    manager().scanTick();
    EXPECT_NE(manager().getCurrentDevice(), nullptr);
}

// No tick is called by hand here. The timer goes on running after it has connected, which is how
// it also notices that the pedal has gone.
TEST_F(VXDeviceManagerTest, ScanTimerConnectsOnItsOwn)
{
    manager().startScanTimer();
    EXPECT_TRUE(manager().isScanTimerActive());
    ASSERT_TRUE(test::spinUntil([&] { return manager().getCurrentDevice() != nullptr; }));
    standIn::setAttached(false);
    ASSERT_TRUE(test::spinUntil([&] { return manager().getCurrentDevice() == nullptr; }));
    manager().stopScanTimer();
    EXPECT_FALSE(manager().isScanTimerActive());
}

// The stray device was never connected, yet disconnecting it still sends notConnected and counts
// as a drop, because no device is listed afterwards.
TEST_F(VXDeviceManagerTest, DisconnectOfAnUnlistedDeviceStillAnnouncesAndDrops)
{
    EXPECT_EQ(manager().getCurrentDevice(), nullptr);
    VXDevice stray(context);
    manager().disConnectDevice(&stray);
    EXPECT_EQ(drops, 1);
    ASSERT_TRUE(test::spinUntil([&] { return statuses.size() == 1; }));
    EXPECT_EQ(statuses.front(), ConnectionStatus::notConnected);
    EXPECT_FALSE(manager().checkDeviceConnecting(&stray));
}

// The record of a set message stays in taskList until the library reports the message as sent,
// which takes one more library call. A request's record is not removed by such a report.
TEST_F(VXDeviceManagerTest, SendCompleteArrivesOnTheNextLibraryCall)
{
    VXDevice* device = manager().connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->sendMessage(0x11000001, {{QStringLiteral("v"), VXMapDataEle::makeInt(5)}}));
    // Not during the send: the record has not been stored yet then.
    ASSERT_EQ(device->taskList().size(), 1u);
    ASSERT_TRUE(device->requestMessage(0x10000002)); // reports the set message complete
    // Still one record, but a different one: the set message's record has gone and the request's
    // has taken its place, as the type below shows.
    ASSERT_EQ(device->taskList().size(), 1u);
    EXPECT_EQ(device->taskList().front().type, VXDevice::kRequest);
    // The watchdog's call reports the request; its record stays.
    EXPECT_TRUE(manager().checkDeviceConnecting(device));
    ASSERT_EQ(device->taskList().size(), 1u);
    EXPECT_EQ(device->taskList().front().address, 0x10000002u);
}

// A set message comes back as a reply carrying its own bytes, so the decoder sees it just like the
// reply that is pushed by hand.
TEST_F(VXDeviceManagerTest, RepliesReachTheDecoderAndTheBus)
{
    QList<QPair<quint32, QByteArray>> decoded;
    manager().setReplyDecoder([&](quint32 address, const QByteArray& bytes) {
        decoded.append({address, bytes});
    });
    QList<qint64> notices;
    context.bus().on<VXMessageNoticeEvent>(
        nullptr, [&](const VXMessageNoticeEvent& e) { notices.append(e.address); });
    VXDevice* device = manager().connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(
        device->sendMessage(0x13000002, {{QStringLiteral("v"), VXMapDataEle::makeInt(0x0102, 2)}}));
    ASSERT_TRUE(standIn::pushReply(device->deviceHandle(), 0x10000003, {}));
    // The decoder's list is compared as soon as both notices are in, so the decoder must have run
    // for a reply by the time its notice is delivered.
    ASSERT_TRUE(test::spinUntil([&] { return notices.size() == 2; }));
    ASSERT_EQ(decoded.size(), 2);
    // makeInt(0x0102, 2) is sent as two bytes with the low one first, hence 0201.
    EXPECT_EQ(decoded[0], qMakePair(0x13000002u, QByteArray::fromHex("0201")));
    EXPECT_EQ(decoded[1], qMakePair(0x10000003u, QByteArray())); // a reply of 0 bytes
    EXPECT_EQ(notices, (QList<qint64>{0x13000002, 0x10000003}));
}

// After the handle, pushProgress takes the kind, the current value and the total, and these must
// reach the event unchanged.
TEST_F(VXDeviceManagerTest, ProgressBecomesAnEvent)
{
    QList<VXMessageProcessEvent> events;
    context.bus().on<VXMessageProcessEvent>(
        nullptr, [&](const VXMessageProcessEvent& e) { events.append(e); });
    VXDevice* device = manager().connectDevice(1, 2);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(standIn::pushProgress(device->deviceHandle(), 1, 40, 100));
    ASSERT_TRUE(test::spinUntil([&] { return !events.isEmpty(); }));
    EXPECT_EQ(events.front().kind, 1);
    EXPECT_EQ(events.front().current, 40);
    EXPECT_EQ(events.front().total, 100);
}

// handleText carries a connection to another window, where fromHandleText builds a second VXDevice
// on the same handle. Sending through that copy works only while the handle is known there as
// live. The test tries it without a router, then with a shared one, then after the main window has
// disconnected.
TEST_F(VXDeviceManagerTest, SecondaryDeviceSendsOnlyThroughALiveHandle)
{
    VXDevice* main = manager().connectDevice(1, 2);
    ASSERT_NE(main, nullptr);
    const quintptr handle = main->deviceHandle();
    const QString text = main->handleText();

    WindowContext secondary(1);
    auto device = VXDevice::fromHandleText(secondary, text);
    ASSERT_TRUE(device);
    // Windows of one application share the live handles only through their
    // router; this pair has none, so the secondary window's copy is unknown.
    test::ConsoleCapture console;
    EXPECT_FALSE(device->sendMessage(0x11000001, {}));
    EXPECT_TRUE(console.lines().last().contains(QStringLiteral("is not a live connection")));

    // Declared before the two contexts that are given its address, so that it is destroyed after
    // them.
    WindowRouter router;
    WindowContext mainWindow(0, &router);
    WindowContext settingsWindow(2, &router);
    VXDevice* routed = VXDeviceManager::instance(mainWindow).connectDevice(1, 2);
    ASSERT_NE(routed, nullptr);
    auto copy = VXDevice::fromHandleText(settingsWindow, routed->handleText());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->sendMessage(0x11000001, {}));
    EXPECT_TRUE(copy->sendMessage(0x11000002, {}));
    // Lets the library finish taking in the messages before they are counted.
    standIn::waitIdle(routed->deviceHandle());
    EXPECT_EQ(standIn::messagesReceived(routed->deviceHandle()), 2);
    // Its send completions go to the main window's device manager, so a
    // record would never be taken off its list.
    EXPECT_TRUE(copy->taskList().empty());

    VXDeviceManager::instance(mainWindow).disConnectDevice(routed);
    // Cleared so that the last line checked below can only come from the send after the
    // disconnect.
    console.clear();
    EXPECT_FALSE(copy->sendMessage(0x11000001, {}));
    EXPECT_TRUE(console.lines().last().contains(QStringLiteral("is not a live connection")));
    // This is the first connection's handle, which none of the sends above may have reached.
    EXPECT_EQ(standIn::messagesReceived(handle), 0);
}

// Both functions signal failure with an empty array. Round trips must give back exactly the input,
// without padding up to the size of the working buffer.
TEST_F(VXDeviceManagerTest, CompressionResults)
{
    QByteArray preset;
    for (int i = 0; i < 300; ++i)
        preset.append(static_cast<char>(i % 7));
    const QByteArray packed = manager().startCompressData(preset);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_LT(packed.size(), preset.size());
    EXPECT_EQ(manager().startDecompressData(packed), preset); // exactly 300 bytes back

    // An input of exactly the buffer size is still accepted; the table below shows that one byte
    // more fails.
    const QByteArray full(VXDeviceManager::kToolBufferSize, 'x');
    EXPECT_EQ(manager().startDecompressData(manager().startCompressData(full)), full);

    struct Case {
        const char* name;
        bool compress;
        QByteArray input;
    };
    // qCompress puts a 4-byte length before a plain zlib stream.
    const QByteArray expandsTooFar = qCompress(QByteArray(60000, 'y')).mid(4);
    // In the last row 60000 equal bytes pack into a short stream, so it is not the input but the
    // unpacked size that exceeds the buffer.
    const Case failures[] = {
        {"compress nothing", true, {}},
        {"compress more than the buffer", true,
         QByteArray(VXDeviceManager::kToolBufferSize + 1, 'x')},
        {"decompress nothing", false, {}},
        {"decompress garbage", false, QByteArray("not a zlib stream at all")},
        {"decompress a cut stream", false, packed.left(packed.size() / 2)},
        {"decompress past the buffer", false, expandsTooFar},
    };
    for (const Case& c : failures) {
        SCOPED_TRACE(c.name);
        const QByteArray out = c.compress ? manager().startCompressData(c.input)
                                          : manager().startDecompressData(c.input);
        EXPECT_TRUE(out.isEmpty());
    }
}

// Devices are listed in the order they were connected, so removing the first makes the second
// current. The drop signal is for the moment when no device is left.
TEST_F(VXDeviceManagerTest, CurrentDeviceIsTheFirstListed)
{
    EXPECT_EQ(manager().getCurrentDevice(), nullptr);
    VXDevice* first = manager().connectDevice(1, 2);
    VXDevice* second = manager().connectDevice(1, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(manager().getCurrentDevice(), first);
    manager().disConnectDevice(first);
    EXPECT_EQ(manager().getCurrentDevice(), second);
    EXPECT_EQ(drops, 0); // one device is still listed
}
