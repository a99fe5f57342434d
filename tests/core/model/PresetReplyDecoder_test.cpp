#include "ReplyDecodeFixture.h"

#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/PresetReplyDecoder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velantro;
using namespace velantro::test;

namespace {

// The decoder over a window's preset control, with no device and no turn of
// the event loop: the verdict and the state are there when decode returns.
class PresetReplyDecoderTest : public ::testing::Test {
public:
    VXModelPresetControl& control() { return VXModelPresetControl::sharedInstance(ctx); }
    GlobalDataStruct& global() { return GlobalDataStruct::sharedInstance(ctx); }
    VXGlobalEQModel& eq() { return VXGlobalEQModel::sharedInstance(ctx); }
    VXModelManagerCenter& catalogue() { return VXModelManagerCenter::sharedInstance(ctx); }

    WindowContext ctx;
};

struct ReplyCase {
    const char* what;
    quint32 address;
    QByteArray bytes;
    bool whole;
    // What the model holds afterwards; null when the verdict is the point.
    std::function<bool(PresetReplyDecoderTest&)> holds;
};

// A preset list block of 240 rows, each named `name`, or its first `size` bytes.
QByteArray listBlock(const char* name, int size = 7440)
{
    Payload p;
    p.i32(0x010A0000);
    for (int i = 0; i < 240; ++i)
        p.i32(i);
    for (int i = 0; i < 240; ++i)
        p.text(name, 17);
    for (int i = 0; i < 240; ++i)
        p.text("Rock", 10);
    return p.bytes().first(4 + size);
}

TEST_F(PresetReplyDecoderTest, EachReplyIsDecodedWholeOrRefused)
{
    using T = PresetReplyDecoderTest;
    // In order, on one decoder: a verdict replaces the one before for its address.
    const ReplyCase cases[] = {
        {"no sub-code", 0x11000000, Payload().i16(1), false, nullptr},
        {"global block of 51 bytes", 0x11000000, Payload().fill(51, 2), true,
         [](T& t) { return t.global().globalDataFS.group == 2; }},
        {"global block cut short", 0x11000000, Payload().fill(30, 3), false,
         [](T& t) { return t.global().globalDataFS.group == 2; }},
        {"drum block", 0x13000000, Payload().i16(1).i16(2).i16(3).i16(90).i8(0).i8(4), true,
         [](T& t) { return t.global().globalDataDrum.drumBPM == 90; }},
        {"drum block a byte short", 0x13000000, Payload().i16(1).i16(2).i16(3).i16(95).i8(0), false,
         [](T& t) { return t.global().globalDataDrum.drumBPM == 90; }},
        {"user IR names", 0x14000000, Payload().fill(500, 0), true,
         [](T& t) { return t.catalogue().userIRList.size() == 20; }},
        {"user IR names a byte short", 0x14000000, Payload().fill(499, 0), false, nullptr},
        {"user clone names a byte short", 0x18000000, Payload().fill(249, 0), false,
         [](T& t) { return t.catalogue().userCloneList.isEmpty(); }},
        // A trailing partial group of the EQ block is no fault.
        {"EQ block", 0x16000000, Payload().f32(1).f32(300).i16(7), true,
         [](T& t) { return t.eq().globalEQLowCutFreq == 300; }},
        {"EQ switch without its value", 0x16000001, Payload().i32(0x16000001), false, nullptr},
        {"EQ switch", 0x16000001, Payload().i32(0x16000001).i32(1), true,
         [](T& t) { return t.eq().globalEQSwitch == 1; }},
        {"EQ value without its value", 0x16000002, Payload().i32(2).i16(0), false, nullptr},
        {"current preset that does not parse", 0x10000000, Payload().i32(4).fill(20, 0x33), false,
         [](T& t) { return t.control().currentPreset == nullptr; }},
        {"current preset", 0x10000000, Payload().i32(4) + builder::buildPreset(fullPreset()), true,
         [](T& t) { return t.control().currentPreset && t.control().presetIndex == 4; }},
        {"preset list block", 0x10000001, listBlock("A"), true,
         [](T& t) { return t.control().presetList.size() == 240; }},
        {"preset list block cut short", 0x10000001, listBlock("B", 7439), false,
         [](T& t) { return t.control().presetList.at(239).name == "A"; }},
        {"a name for a row outside the list", 0x10000001,
         Payload().i32(0x01010001).i32(240).text("Lead", 17), false, nullptr},
        {"a name for a row of the list", 0x10000001,
         Payload().i32(0x01010001).i32(7).text("Lead", 17), true,
         [](T& t) { return t.control().presetList.at(7).name == "Lead"; }},
        {"preset volume without its value", 0x10000001, Payload().i32(0x01050003), false, nullptr},
        {"a preset sub-type that is not decoded", 0x10000001, Payload().i32(0x01FF0000), true,
         nullptr},
        {"overload state without its value", 0x11000001, Payload().i32(0x0700), false, nullptr},
        {"overload state", 0x11000001, Payload().i32(0x0700).i32(2), true,
         [](T& t) { return t.control().overloadState == 2; }},
        {"an address that is not decoded", 0x0A0B0C0D, Payload().i32(1), true, nullptr},
    };
    PresetReplyDecoder decoder(control());
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        decoder.decode(c.address, c.bytes);
        EXPECT_EQ(decoder.lastReplyWasWhole(c.address), c.whole);
        if (c.holds) {
            EXPECT_TRUE(c.holds(*this));
        }
    }
    EXPECT_FALSE(decoder.lastReplyWasWhole(0x18000000 + 1)) << "no reply came to it";
}

} // namespace
