// The stand-in library's C ABI called directly, as any host would.
#include "support/StandInLink.h"
#include "velantro_link.h"
#include "velantro_link_test.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace standIn = velantro::test::standIn;

namespace {

// RTLD_DEFAULT searches what is already loaded, so SetUp has to load the library first. An
// unresolved name is a non-fatal failure: null is returned and the test goes on.
template <class Fn> Fn* fn(const char* name)
{
    auto* f = reinterpret_cast<Fn*>(dlsym(RTLD_DEFAULT, name));
    EXPECT_NE(f, nullptr) << name;
    return f;
}

// The scan callback has no context argument, so its results have to live in globals. SetUp clears
// them for each test.
std::vector<int32_t> g_found;
int g_reports = 0;
void onScan(const int32_t* indexes, int32_t count)
{
    ++g_reports;
    // The indexes are copied during the call, and assign replaces the previous result, so a report
    // with a count of 0 leaves g_found empty.
    g_found.assign(indexes, indexes + count);
}

void ignoreReceive(VXLinkHandle, uint32_t, const uint8_t*, uint32_t, int32_t) {}
void ignoreState(VXLinkHandle, int32_t) {}
void ignoreSent(VXLinkHandle, int32_t, int32_t, int32_t) {}

class LinkAbi : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(velantro::test::loadStandInLink());
        standIn::reset();
        g_found.clear();
        g_reports = 0;
    }
};

} // namespace

TEST_F(LinkAbi, ScansFindOnlyThePedalsName)
{
    auto* scanIn = fn<decltype(scanInDevice)>("scanInDevice");
    auto* scanOut = fn<decltype(scanOutDevice)>("scanOutDevice");
    struct Case {
        const char* name;
        std::vector<int32_t> inputs;
        std::vector<int32_t> outputs;
    };
    // The match is on the full name and its case: a prefix or a lower-case spelling finds nothing.
    // The indexes found, 1 for input and 2 for output, are the ones the other tests connect with.
    const Case cases[] = {{"Velantro Studio", {1}, {2}},
                          {"Velantro", {}, {}},
                          {"velantro studio", {}, {}},
                          {nullptr, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        scanIn(c.name, &onScan);
        EXPECT_EQ(g_found, c.inputs);
        scanOut(c.name, &onScan);
        EXPECT_EQ(g_found, c.outputs);
    }
    // Four names with two scans each make 8 reports.
    EXPECT_EQ(g_reports, 8);            // a count of 0 is reported too
    scanIn("Velantro Studio", nullptr); // no callback: nothing to call
}

TEST_F(LinkAbi, NullClosedAndUnknownHandlesDoNothing)
{
    auto* connect = fn<decltype(connectDevice)>("connectDevice");
    auto* disconnect = fn<decltype(disConnectDevice)>("disConnectDevice");
    VXLinkHandle open = connect(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent);
    ASSERT_NE(open, nullptr);
    VXLinkHandle closed = connect(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent);
    disconnect(closed);
    // An address that connectDevice did not return. The library has to recognise a handle by
    // looking it up, since following this one would crash.
    auto* unknown = reinterpret_cast<VXLinkHandle>(static_cast<uintptr_t>(0xBAD0));
    const uint8_t byte = 1;
    for (VXLinkHandle h : {static_cast<VXLinkHandle>(nullptr), closed, unknown}) {
        EXPECT_EQ(fn<decltype(sendMidiMessage)>("sendMidiMessage")(h, 1, &byte, 1, 18), -1);
        EXPECT_FALSE(fn<decltype(checkDeviceConnecting)>("checkDeviceConnecting")(h));
        EXPECT_EQ(fn<decltype(deviceProcessCallback)>("deviceProcessCallback")(h, nullptr), -1);
        EXPECT_EQ(fn<decltype(deviceStartUpdate)>("deviceStartUpdate")(h, "fw.bin"), -1);
        fn<decltype(registerSendPort)>("registerSendPort")(h, 5);
        disconnect(h);
    }
    // The calls on the other three handles must leave the open connection alone.
    EXPECT_EQ(standIn::liveConnections(), 1);
    // Malformed sends on a live handle are refused, not read.
    EXPECT_EQ(fn<decltype(sendMidiMessage)>("sendMidiMessage")(open, 1, nullptr, 4, 18), -1);
    EXPECT_EQ(fn<decltype(sendMidiMessage)>("sendMidiMessage")(open, 1, &byte, -1, 18), -1);
    // Null data is accepted when the length is 0, which is how a request without a payload is
    // sent.
    EXPECT_GT(fn<decltype(sendMidiMessage)>("sendMidiMessage")(open, 1, nullptr, 0, 17), 0);
    disconnect(open);
    // Closing twice must not lower the count a second time.
    disconnect(open);
    EXPECT_EQ(standIn::liveConnections(), 0);
}

TEST_F(LinkAbi, ConnectRefusesUnknownEndpointsAndAnAbsentPedal)
{
    auto* connect = fn<decltype(connectDevice)>("connectDevice");
    EXPECT_EQ(connect(9, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent), nullptr);
    EXPECT_EQ(connect(1, 9, "97", &ignoreReceive, &ignoreState, &ignoreSent), nullptr);
    standIn::setAttached(false);
    EXPECT_EQ(connect(1, 2, "97", &ignoreReceive, &ignoreState, &ignoreSent), nullptr);
    EXPECT_EQ(standIn::liveConnections(), 0);
    // Refused attempts are counted as well, though none of them leaves a live connection.
    EXPECT_EQ(standIn::connectCount(), 3);
}

TEST_F(LinkAbi, ToolsNeverWritePastTheirBuffer)
{
    auto* compress = fn<decltype(toolStartCompress)>("toolStartCompress");
    auto* decompress = fn<decltype(toolStartDecompress)>("toolStartDecompress");
    constexpr int kCanary = 64;
    // The buffer ends in 64 extra bytes of 0xA5. A write past the size the tools may use changes
    // one of them and shows up in canaryIntact.
    std::vector<uint8_t> out(VX_LINK_TOOL_BUFFER_SIZE + kCanary, 0xA5);
    auto canaryIntact = [&] {
        for (int i = 0; i < kCanary; ++i) {
            if (out[VX_LINK_TOOL_BUFFER_SIZE + i] != 0xA5)
                return false;
        }
        return true;
    };

    // Random bytes do not compress: a full buffer's worth cannot fit.
    std::vector<uint8_t> noise(VX_LINK_TOOL_BUFFER_SIZE);
    // A constant seed gives the same noise on each run. The top byte is taken because the low bits
    // of such a generator repeat with short periods.
    uint32_t seed = 12345;
    for (auto& b : noise) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    EXPECT_EQ(compress(noise.data(), static_cast<int32_t>(noise.size()), out.data()), 0);
    EXPECT_TRUE(canaryIntact());

    // qCompress puts a 4-byte length before the zlib stream, and mid(4) drops it. The run of equal
    // bytes packs small but unpacks to three times the buffer, so the output limit has to stop it.
    const QByteArray huge = qCompress(QByteArray(VX_LINK_TOOL_BUFFER_SIZE * 3, 'z')).mid(4);
    EXPECT_EQ(decompress(reinterpret_cast<const uint8_t*>(huge.constData()),
                         static_cast<int32_t>(huge.size()), out.data()),
              0);
    EXPECT_TRUE(canaryIntact());

    const uint8_t some[] = {1, 2, 3};
    // A null input, a null output, a negative length and an empty input each give 0, the same
    // result as output that does not fit.
    EXPECT_EQ(compress(nullptr, 3, out.data()), 0);
    EXPECT_EQ(compress(some, 3, nullptr), 0);
    EXPECT_EQ(compress(some, -3, out.data()), 0);
    EXPECT_EQ(decompress(some, 0, out.data()), 0);
}
