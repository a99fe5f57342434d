// What the binding hands a device link library that goes on working after its
// calls return: message bytes, a firmware path and the texts of a clone
// conversion must stay readable until the library reports it is done (a
// use-after-free here shows under the sanitizers, and as wrong bytes without
// them), and must all be freed by then or when the connection closes.
#include "core/usb_tools/DeviceManager.h"

#include "core/common/WindowContext.h"
#include "support/StandInLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace velantro;

namespace {

// A library that keeps every pointer it is given and reads it later, as a
// library with its own sending thread would.
struct LaterLibrary {
    VXSendCompleteCallback sendComplete = nullptr;
    std::vector<std::pair<const uint8_t*, int32_t>> sends;
    std::vector<int32_t> ids;
    const char* updatePath = nullptr;
    std::vector<const char*> conversionTexts;
    int32_t nextId = 1;
    bool refuse = false;
    bool completeDuringCall = false;
    int32_t updateResult = 0;
    int32_t conversionResult = 1;
};
LaterLibrary g_library;

const auto kHandle = reinterpret_cast<VXLinkHandle>(quintptr(0x5150));

VXLinkHandle fakeConnect(int32_t, int32_t, const char*, VXReceiveCallback, VXStateCallback,
                         VXSendCompleteCallback sendComplete)
{
    g_library.sendComplete = sendComplete;
    return kHandle;
}
void fakeRegisterPort(VXLinkHandle, int64_t) {}
void fakeDisconnect(VXLinkHandle) {}
int32_t fakeSend(VXLinkHandle handle, int32_t, const uint8_t* bytes, int32_t count, int32_t)
{
    if (g_library.refuse)
        return -1;
    const int32_t id = g_library.nextId++;
    g_library.sends.emplace_back(bytes, count);
    g_library.ids.push_back(id);
    if (g_library.completeDuringCall)
        g_library.sendComplete(handle, id, 0, 0);
    return id;
}
int32_t fakeStartUpdate(VXLinkHandle, const char* path)
{
    g_library.updatePath = path;
    return g_library.updateResult;
}
int32_t fakeConvert(VXLinkHandle, const char* input, const char* output, const char* model,
                    uint8_t*, uint64_t*)
{
    g_library.conversionTexts = {input, output, model};
    return g_library.conversionResult;
}

void* resolve(const char* name)
{
    const std::string n(name);
    // The posting interface is the stand-in's, so that the send-complete
    // entry point finds this binding's hub through it.
    if (n == "vxInitPostingInterface" || n == "vxPostingContext")
        return VXLibTools::processSymbol(name);
    if (n == "connectDevice")
        return reinterpret_cast<void*>(&fakeConnect);
    if (n == "registerSendPort")
        return reinterpret_cast<void*>(&fakeRegisterPort);
    if (n == "disConnectDevice")
        return reinterpret_cast<void*>(&fakeDisconnect);
    if (n == "sendMidiMessage")
        return reinterpret_cast<void*>(&fakeSend);
    if (n == "deviceStartUpdate")
        return reinterpret_cast<void*>(&fakeStartUpdate);
    if (n == "namConvertCloData")
        return reinterpret_cast<void*>(&fakeConvert);
    return nullptr;
}

class LinkBuffersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::loadStandInLink());
        g_library = LaterLibrary{};
        link = std::make_unique<DeviceManager>(context, &resolve);
        port = std::make_unique<ReceivePort>(link->sharedHub());
        handle = link->connectDevice(1, 2, *port, {}, {}, {});
        ASSERT_EQ(handle, quintptr(kHandle));
    }
    void TearDown() override
    {
        link->disconnectDevice(handle);
        EXPECT_EQ(held(), 0);
    }

    int held() { return link->hub().buffers().heldCount(handle); }
    std::string sentBytes(size_t i)
    {
        const auto& [bytes, count] = g_library.sends.at(i);
        return std::string(reinterpret_cast<const char*>(bytes), size_t(count));
    }
    void progress(qint64 kind, qint64 current, qint64 total)
    {
        link->handlePortMessage(
            PortMessage{{VX_PORT_PROGRESS, 0, qint64(handle), kind, current, total, 0}, {}});
    }
    // Sends bytes whose own buffer is gone once the call has returned.
    std::optional<qint64> send(const char* text)
    {
        QByteArray bytes(text);
        return link->sendMidiMessage(handle, 0x10000001, bytes, 18);
    }

    WindowContext context;
    std::unique_ptr<DeviceManager> link;
    std::unique_ptr<ReceivePort> port;
    quintptr handle = 0;
};

} // namespace

TEST_F(LinkBuffersTest, MessageBytesLiveUntilTheirSendComplete)
{
    ASSERT_TRUE(send("first"));
    ASSERT_TRUE(send("second"));
    // The caller's arrays may even be changed in place: the library's copies stay.
    QByteArray reused("third");
    ASSERT_TRUE(link->sendMidiMessage(handle, 0x10000001, reused, 18));
    reused[0] = 'X';
    EXPECT_EQ(held(), 3);
    EXPECT_EQ(sentBytes(0), "first");
    EXPECT_EQ(sentBytes(1), "second");
    EXPECT_EQ(sentBytes(2), "third");

    // Completed out of order: each frees its own.
    g_library.sendComplete(kHandle, g_library.ids[1], 0, 0);
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(sentBytes(0), "first");
    g_library.sendComplete(kHandle, g_library.ids[0], 0, 0);
    g_library.sendComplete(kHandle, g_library.ids[2], 0, 0);
    EXPECT_EQ(held(), 0);
    // A report for no message, or another connection's, frees nothing else.
    ASSERT_TRUE(send("fourth"));
    g_library.sendComplete(kHandle, 999, 0, 0);
    g_library.sendComplete(reinterpret_cast<VXLinkHandle>(quintptr(0x77)), g_library.ids[3], 0, 0);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(sentBytes(3), "fourth");
}

TEST_F(LinkBuffersTest, NothingIsKeptForGood)
{
    struct Case {
        const char* name;
        bool refuse;
        bool completeDuringCall;
    };
    const Case cases[] = {
        {"refused message", true, false},
        {"completed while the call ran", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_library.refuse = c.refuse;
        g_library.completeDuringCall = c.completeDuringCall;
        EXPECT_EQ(send("bytes").value_or(-1) >= 0, !c.refuse);
        EXPECT_EQ(held(), 0);
    }
    g_library.refuse = false;
    g_library.completeDuringCall = false;
    // Never reported: closing the connection frees it.
    ASSERT_TRUE(send("unreported"));
    EXPECT_EQ(held(), 1);
    link->disconnectDevice(handle);
    EXPECT_EQ(held(), 0);
}

TEST_F(LinkBuffersTest, FirmwarePathLivesUntilTheUpdatesLastReport)
{
    ASSERT_EQ(link->deviceStartUpdateFirmware(handle, QStringLiteral("/tmp/fw-\u00e9.bin")), 0);
    EXPECT_STREQ(g_library.updatePath, "/tmp/fw-\xc3\xa9.bin");
    for (qint64 step : {0, 40, 99}) {
        progress(1, step, 100);
        EXPECT_EQ(held(), 1);
    }
    // Conversion reports do not end an update.
    progress(3, 100, 100);
    EXPECT_EQ(held(), 1);
    EXPECT_STREQ(g_library.updatePath, "/tmp/fw-\xc3\xa9.bin");
    progress(1, 100, 100);
    EXPECT_EQ(held(), 0);

    // An update that did not start keeps nothing.
    g_library.updateResult = -1;
    EXPECT_EQ(link->deviceStartUpdateFirmware(handle, QStringLiteral("/tmp/fw.bin")), -1);
    EXPECT_EQ(held(), 0);
}

TEST_F(LinkBuffersTest, ConversionTextsLiveUntilItsCompletion)
{
    std::vector<std::uint8_t> output(VX_LINK_TOOL_BUFFER_SIZE);
    std::uint64_t length = 0;
    auto convert = [&](const char* model) {
        return link->namConvertCloData(handle, QStringLiteral("/tmp/in.wav"),
                                       QStringLiteral("/tmp/out.wav"), QString::fromUtf8(model),
                                       output.data(), &length);
    };
    ASSERT_EQ(convert("/tmp/first.nam"), 1);
    const std::vector<const char*> first = g_library.conversionTexts;
    ASSERT_EQ(convert("/tmp/second.nam"), 1);
    EXPECT_EQ(held(), 2);
    progress(2, 50, 100);
    progress(1, 100, 100); // an update's end is not a conversion's
    EXPECT_EQ(held(), 2);
    EXPECT_STREQ(first[0], "/tmp/in.wav");
    EXPECT_STREQ(first[1], "/tmp/out.wav");
    EXPECT_STREQ(first[2], "/tmp/first.nam");
    // The oldest conversion ends first.
    progress(3, 100, 100);
    EXPECT_EQ(held(), 1);
    EXPECT_STREQ(g_library.conversionTexts[2], "/tmp/second.nam");
    progress(3, 100, 100);
    EXPECT_EQ(held(), 0);

    g_library.conversionResult = 0;
    EXPECT_EQ(convert("/tmp/refused.nam"), 0);
    EXPECT_EQ(held(), 0);
    // A started one is freed when the connection closes unreported.
    g_library.conversionResult = 1;
    ASSERT_EQ(convert("/tmp/third.nam"), 1);
    link->disconnectDevice(handle);
    EXPECT_EQ(held(), 0);
}
