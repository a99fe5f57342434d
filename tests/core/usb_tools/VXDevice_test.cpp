#include "core/usb_tools/VXDevice.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/LinkHub.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace velantro;
using test::RecordingDevice;

namespace {

// One integer element under a fixed name. makeInt without a length gives four bytes, so -1 goes
// out as ff ff ff ff.
VXPayload intPayload(qint64 value)
{
    return {{QStringLiteral("value"), VXMapDataEle::makeInt(value)}};
}

} // namespace

TEST(VXDevice, RecordsEachSendWithTypeAndBytes)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    ASSERT_EQ(VXDeviceManager::instance(context).getCurrentDevice(), &device);

    EXPECT_TRUE(device.sendMessage(0x11000001, intPayload(-1)));
    EXPECT_TRUE(device.requestMessage(0x12000000));
    EXPECT_TRUE(device.requestMessage(0x10000002, VXPayload{}));
    ASSERT_EQ(device.sent().size(), 3);
    // sendMessage goes out as type 18 and requestMessage as type 17.
    EXPECT_EQ(device.sent()[0].type, 18);
    EXPECT_EQ(device.sent()[0].bytes, QByteArray::fromHex("ffffffff"));
    // A request without a payload still goes out, with no bytes at all.
    EXPECT_EQ(device.sent()[1].type, 17);
    EXPECT_EQ(device.sent()[1].address, 0x12000000u);
    EXPECT_TRUE(device.sent()[1].bytes.isEmpty());
    EXPECT_TRUE(device.sent()[2].bytes.isEmpty());
}

TEST(VXDevice, SendPrintsTheAddressLine)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    // The capture has to exist before the send, or the line is printed unseen. The address is
    // expected in lowercase hexadecimal without 0x.
    test::ConsoleCapture console;
    device.sendMessage(0x1600ABCD, {});
    const QStringList lines = console.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("-上位机发送的请求命令地址：1600abcd")))
        << lines.last().toStdString();
}

// A send replaces the last record only when both address and type match it. Sending 1, 2, 1
// therefore keeps three records: the earlier 1 is not looked for behind the 2.
TEST(VXDevice, KeepsOneRecordForConsecutiveSendsOfOneAddressAndType)
{
    struct Send {
        quint32 address;
        int type;
    };
    struct Case {
        const char* name;
        std::vector<Send> sends;
        std::vector<Send> records;
    };
    const Case cases[] = {
        {"same address and type", {{1, 18}, {1, 18}}, {{1, 18}}},
        {"another address between", {{1, 18}, {2, 18}, {1, 18}}, {{1, 18}, {2, 18}, {1, 18}}},
        {"same address, other type", {{1, 18}, {1, 17}}, {{1, 18}, {1, 17}}},
        {"requests too", {{3, 17}, {3, 17}, {3, 17}}, {{3, 17}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh context per case keeps the previous case's records out of the counts.
        WindowContext context;
        RecordingDevice& device = RecordingDevice::install(context);
        for (const Send& s : c.sends)
            ASSERT_TRUE(device.sendMIDIMessage(s.address, intPayload(1), s.type).has_value());
        // Every send reached the library, whatever was kept.
        EXPECT_EQ(device.sent().size(), static_cast<qsizetype>(c.sends.size()));
        ASSERT_EQ(device.taskList().size(), c.records.size());
        for (size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(device.taskList()[i].address, c.records[i].address);
            EXPECT_EQ(device.taskList()[i].type, c.records[i].type);
            EXPECT_EQ(device.taskList()[i].state, VXMIDIMessageState::init);
        }
        // The kept record is the newest one.
        EXPECT_EQ(device.taskList().back().messageId, device.last().messageId);
    }
}

// Completion is reported by message id. A set record is dropped once its send completes, while a
// request record stays even after its own id is completed.
TEST(VXDevice, SendCompleteRemovesOnlySetRecords)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    const auto set = device.sendMIDIMessage(0x10000001, intPayload(1), VXDevice::kSet);
    const auto request = device.sendMIDIMessage(0x10000002, {}, VXDevice::kRequest);
    ASSERT_TRUE(set && request);

    device.complete(9999); // an id no record holds
    EXPECT_EQ(device.taskList().size(), 2u);
    device.complete(request->messageId);
    EXPECT_EQ(device.taskList().size(), 2u);
    device.complete(set->messageId);
    ASSERT_EQ(device.taskList().size(), 1u);
    EXPECT_EQ(device.taskList().front().type, VXDevice::kRequest);
}

TEST(VXDevice, FailedSendsLeaveNoRecord)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    ASSERT_TRUE(device.sendMessage(0x11000001, intPayload(1)));

    // A payload that does not encode: nothing reaches the library, and the
    // earlier record of the same address survives.
    const VXPayload bad{{QStringLiteral("value"), {4, QStringLiteral("int"), 1.5}}};
    EXPECT_FALSE(device.sendMessage(0x11000001, bad));
    // From here the device refuses messages: the payload encodes, yet the send returns false and
    // sent() does not grow.
    device.setAccepting(false);
    EXPECT_FALSE(device.sendMessage(0x11000001, intPayload(2)));
    EXPECT_EQ(device.sent().size(), 1);
    ASSERT_EQ(device.taskList().size(), 1u);
    // The ids must match, because a count of one would also fit an old record replaced by a failed
    // send.
    EXPECT_EQ(device.taskList().front().messageId, device.sent().front().messageId);
}

TEST(VXDevice, ReplyGoesToTheDecoderThenFiresTheNotice)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    QStringList order;
    VXDeviceManager::instance(context).setReplyDecoder(
        [&](quint32 address, const QByteArray& bytes) {
            order << QStringLiteral("decode %1 %2")
                         .arg(address, 0, 16)
                         .arg(QString::fromLatin1(bytes.toHex()));
        });
    context.bus().on<VXMessageNoticeEvent>(nullptr, [&](const VXMessageNoticeEvent& e) {
        order << QStringLiteral("notice %1").arg(e.address, 0, 16);
    });
    // Both replies are issued before the loop is spun, and both decodes are expected ahead of the
    // first notice. The empty reply still passes through both steps, which leaves a trailing space
    // after its address.
    device.reply(0x10000002, QByteArray::fromHex("0102"));
    device.reply(0x16000000, QByteArray());
    ASSERT_TRUE(test::spinUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (QStringList{"decode 10000002 0102", "decode 16000000 ", "notice 10000002",
                                  "notice 16000000"}));
}

TEST(VXDevice, DisposeClearsHandleRecordsAndPort)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    device.sendMessage(1, intPayload(1));
    int delivered = 0;
    device.receivePort().listen([&](const PortMessage&) { ++delivered; });
    auto hub = LinkHub::forContext(context);
    const qint64 list[] = {0, 0, 1, 2};
    // The post is accepted while the port is open, but its delivery waits for the event loop,
    // which does not run before dispose().
    ASSERT_TRUE(hub->post(device.receivePortId(), list, 4));

    test::ConsoleCapture console;
    device.dispose();
    EXPECT_TRUE(console.contains(QStringLiteral("VXDevice disposed")));
    EXPECT_EQ(device.deviceHandle(), 0u);
    EXPECT_TRUE(device.taskList().empty());
    EXPECT_FALSE(device.receivePort().isOpen());
    // Neither what was queued before nor anything posted after is delivered.
    EXPECT_FALSE(hub->post(device.receivePortId(), list, 4));
    QCoreApplication::sendPostedEvents(); // whatever was posted arrives now
    EXPECT_EQ(delivered, 0);
}

TEST(VXDevice, HandleTravelsAsText)
{
    WindowContext context;
    VXDevice device(context);
    // A value wider than 32 bits, so that a handle cut to an int on the way to text or back would
    // show.
    device.setDeviceHandle(0x7f00deadbeef);
    // Lowercase hexadecimal digits without a prefix, on both sides.
    EXPECT_EQ(device.handleText(), QStringLiteral("7f00deadbeef"));
    auto copy = VXDevice::fromHandleText(context, device.handleText());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->deviceHandle(), device.deviceHandle());
    // A device rebuilt from text can only send; the one it was copied from is unaffected.
    EXPECT_TRUE(copy->isSendOnly());
    EXPECT_FALSE(device.isSendOnly());
    // Only the exact form that handleText() writes is accepted. Empty text, zero, signs, spaces, a
    // prefix, uppercase digits and other characters are refused, and so is the last text, whose 17
    // digits need more than 64 bits.
    for (const char* text : {"", "0", "-5", "12x", "0x7f00deadbeef", "7F00DEADBEEF", " 7f", "7f ",
                             "+7f", "1234567890abcdef0"})
        EXPECT_FALSE(VXDevice::fromHandleText(context, QString::fromLatin1(text))) << text;
}
