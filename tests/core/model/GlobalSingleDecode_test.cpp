#include "ReplyDecodeFixture.h"

#include "core/model/decode/VXGlobalSingleTable.h"
#include "support/ConsoleCapture.h"

#include <QSet>

#include <functional>

using namespace velantro;
using namespace velantro::test;

namespace {

// Message address used by all cases here; the first four payload bytes, the sub-address, pick the
// field.
constexpr quint32 kGlobalSingle = 0x11000001;

// Compares section by section as JSON text, so a failure prints the differing section in readable
// form and names the case by its hex sub-address. Sections a case does not touch are compared too,
// which catches a value stored in the wrong place.
void expectSameGlobal(const GlobalDataStruct& actual, const GlobalDataStruct& expected, qint64 sub)
{
    const auto text = [](const auto& record) { return record.toJson().toStdString(); };
    EXPECT_EQ(text(actual.globalDataDevice), text(expected.globalDataDevice)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataDisplay), text(expected.globalDataDisplay)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataIO), text(expected.globalDataIO)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataUSBAudio), text(expected.globalDataUSBAudio))
        << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataEXPs), text(expected.globalDataEXPs)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataFS), text(expected.globalDataFS)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataMIDI), text(expected.globalDataMIDI)) << std::hex << sub;
    EXPECT_EQ(text(actual.globalDataDrum), text(expected.globalDataDrum)) << std::hex << sub;
}

using G = GlobalDataStruct;

// An empty expect tests false and must be skipped, because calling an empty std::function throws.
struct GlobalCase {
    qint32 sub;
    QByteArray value;               // payload after the sub-address
    std::function<void(G&)> expect; // what changes; empty: nothing
};

QByteArray int32(qint64 v)
{
    return Payload().i32(v);
}

// For list fields the low byte of the sub-address is the index: 0x6103 goes to channel[3], 0x4202
// to exp2FsFun[2].
const QList<GlobalCase>& globalCases()
{
    // Cases run in this order on the same global data. The second 0x1300 case therefore starts
    // from the {1} left by the first.
    static const QList<GlobalCase> cases = {
        {0x0100, int32(0x0203), [](G& g) { g.globalDataDevice.version = 0x0203; }},
        {0x0200, int32(1), [](G& g) { g.globalDataDevice.runMode = 1; }},
        {0x0300, int32(87), [](G& g) { g.globalDataDevice.masterVol = 87; }},
        {0x0400, int32(1), [](G& g) { g.globalDataDevice.fxMoveMute = 1; }},
        {0x0500, int32(1), [](G& g) { g.globalDataDevice.fxLinkCab = 1; }},
        {0x1100, int32(2), [](G& g) { g.globalDataDisplay.displayLanguage = 2; }},
        {0x1200, int32(3), [](G& g) { g.globalDataDisplay.displayTheme = 3; }},
        {0x1300, int32(1), [](G& g) { g.globalDataDisplay.displayMode = {1}; }},
        {0x1300, Payload().i32(-1).i32(4),
         [](G& g) {
             // The display mode list takes its length from the payload: eight bytes give two
             // entries, where four bytes gave one.
             g.globalDataDisplay.displayMode = {-1, 4};
         }},
        {0x1400, int32(9), [](G& g) { g.globalDataDisplay.displayLight = 9; }},
        {0x1500, int32(30), [](G& g) { g.globalDataDisplay.displayTime = 30; }},
        {0x2100, int32(-12), [](G& g) { g.globalDataIO.inputLevel = -12; }},
        {0x2200, int32(2), [](G& g) { g.globalDataIO.inputMode = 2; }},
        {0x2300, int32(5), [](G& g) { g.globalDataIO.noCabModel[0] = 5; }},
        {0x2301, int32(6), [](G& g) { g.globalDataIO.noCabModel[1] = 6; }},
        {0x2400, int32(-3), [](G& g) { g.globalDataIO.outputAuxInLevel = -3; }},
        {0x2500, int32(1), [](G& g) { g.globalDataFS.globalTempoSwitch = 1; }},
        {0x2600, QByteArray("\x78\x00\x00\x00", 4), [](G& g) { g.globalDataFS.globalBpm = 120; }},
        {0x2600, int32(95), [](G& g) { g.globalDataFS.globalBpm = 95; }},
        {0x3100, int32(-6), [](G& g) { g.globalDataUSBAudio.recLevel = -6; }},
        {0x3200, int32(4), [](G& g) { g.globalDataUSBAudio.outLevel = 4; }},
        {0x3300, int32(1), [](G& g) { g.globalDataUSBAudio.recAuxIn = 1; }},
        {0x3400, int32(7), [](G& g) { g.globalDataUSBAudio.recMode[0] = 7; }},
        {0x3401, int32(8), [](G& g) { g.globalDataUSBAudio.recMode[1] = 8; }},
        {0x4101, int32(2), [](G& g) { g.globalDataEXPs.exp2Mode[1] = 2; }},
        {0x4200, int32(11), [](G& g) { g.globalDataEXPs.exp2FsFun[0] = 11; }},
        {0x4202, int32(12), [](G& g) { g.globalDataEXPs.exp2FsFun[2] = 12; }},
        {0x5100, int32(3), [](G& g) { g.globalDataFS.recMode[0] = 3; }},
        {0x5101, int32(4), [](G& g) { g.globalDataFS.recMode[1] = 4; }},
        {0x5200, int32(1), [](G& g) { g.globalDataFS.group = 1; }},
        {0x5300, int32(1), {}},
        {0x5400, int32(1), {}},
        {0x6100, int32(1), [](G& g) { g.globalDataMIDI.channel[0] = 1; }},
        {0x6101, int32(2), [](G& g) { g.globalDataMIDI.channel[1] = 2; }},
        {0x6102, int32(3), [](G& g) { g.globalDataMIDI.channel[2] = 3; }},
        {0x6103, int32(16), [](G& g) { g.globalDataMIDI.channel[3] = 16; }},
        {0x6200, int32(2), [](G& g) { g.globalDataMIDI.inSource = 2; }},
        {0x6300, int32(1), [](G& g) { g.globalDataMIDI.clkSource = 1; }},
        {0x6400, int32(2), [](G& g) { g.globalDataMIDI.clkOut = 2; }},
        {0x8100, int32(1), [](G& g) { g.globalDataDrum.drumState = 1; }},
        {0x8200, QByteArray("\x03\x00\x05\x00", 4),
         [](G& g) {
             // One four-byte value carries two 16-bit numbers, low byte first: 03 00 is 3 and 05
             // 00 is 5. Sub-address 0x8300 below changes the style alone, so the genre stays 5.
             g.globalDataDrum.drumstyle = 3;
             g.globalDataDrum.drumGenre = 5;
         }},
        {0x8300, int32(9), [](G& g) { g.globalDataDrum.drumstyle = 9; }},
        {0x8400, int32(140), [](G& g) { g.globalDataDrum.drumBPM = 140; }},
        {0x8500, int32(1), [](G& g) { g.globalDataDrum.drumSync = 1; }},
        {0x8600, int32(55), [](G& g) { g.globalDataDrum.drumVol = 55; }},
    };
    return cases;
}

class GlobalSingleDecode : public ReplyDecodeTest {
protected:
    // Returns the codes notified while the message was handled, in order, so callers can check
    // both that the sub-address was reported and that it came before the message address.
    QList<qint64> feedGlobal(qint32 sub, const QByteArray& value)
    {
        return feed(kGlobalSingle, Payload().i32(sub).raw(value));
    }
};

} // namespace

TEST_F(GlobalSingleDecode, EverySubAddressStoresItsValueAndFiresItsNotice)
{
    // As after a global block: the expression footswitch list has its 8 entries.
    global().globalDataEXPs.exp2FsFun = QList<int>(8, 0);
    for (const GlobalCase& c : globalCases()) {
        // The expectation is a copy of the current data plus this case's change, so values from
        // earlier cases need no resetting.
        GlobalDataStruct expected = global();
        if (c.expect)
            c.expect(expected);
        EXPECT_EQ(feedGlobal(c.sub, c.value), (QList<qint64>{c.sub, kGlobalSingle}))
            << std::hex << c.sub;
        expectSameGlobal(global(), expected, c.sub);
    }
}

// Guards the table above against falling behind the decoder. The check runs one way: a case may
// exist without a decoder row, but a row without a case fails.
TEST_F(GlobalSingleDecode, EveryDecodedSubAddressHasACase)
{
    QSet<qint32> tested{0x0700, 0x0800}; // preset control and preset, below
    for (const GlobalCase& c : globalCases())
        tested.insert(c.sub);
    for (const decode::GlobalSingleRow& row : decode::globalSingleRows())
        EXPECT_TRUE(tested.contains(row.subAddress)) << std::hex << row.subAddress;
}

TEST_F(GlobalSingleDecode, OverloadAndModifiedGoToThePresetControl)
{
    // With no current preset the message is still notified in full, and it must not create a
    // preset just to hold the flag.
    EXPECT_EQ(feedGlobal(0x0800, Payload().i32(1)), (QList<qint64>{0x0800, kGlobalSingle}));
    EXPECT_EQ(control().currentPreset, nullptr);

    makeCurrentPreset();
    feedGlobal(0x0800, Payload().i32(1));
    EXPECT_EQ(preset().modified, 1);
    feedGlobal(0x0700, Payload().i32(2));
    EXPECT_EQ(control().overloadState, 2);
}

// The drum tempo is stored in the global data either way; the sync flag decides whether the
// preset's tempo changes as well.
TEST_F(GlobalSingleDecode, DrumTempoFollowsIntoThePresetOnlyWhenSynced)
{
    makeCurrentPreset();
    const std::optional<int> presetTempo = preset().scene.presetBPM;
    feedGlobal(0x8400, Payload().i32(100));
    EXPECT_EQ(global().globalDataDrum.drumBPM, 100);
    EXPECT_EQ(preset().scene.presetBPM, presetTempo);

    // Sync has to be on before the tempo arrives. The new tempo is 101 rather than 100 so that a
    // missed update shows in both places.
    feedGlobal(0x8500, Payload().i32(1));
    feedGlobal(0x8400, Payload().i32(101));
    EXPECT_EQ(global().globalDataDrum.drumBPM, 101);
    EXPECT_EQ(preset().scene.presetBPM, 101);
}

// Both notices are still expected, so listeners hear of a sub-address the decoder does not store.
// The last two cases print it in decimal: 0x5300 is 21248 and 0x5400 is 21504.
TEST_F(GlobalSingleDecode, UndecodedSubAddressesOnlyPrintAndNotify)
{
    const struct {
        qint32 sub;
        QStringList lines;
    } cases[] = {
        {0x0600, {"全局数据子命令为处理", "未处理的地址3:0x600"}},
        {0x4100, {"全局数据子命令为处理", "未处理的地址3:0x4100"}},
        {0x4201, {"全局数据子命令为处理", "未处理的地址3:0x4201"}},
        {0x7777, {"全局数据子命令为处理", "未处理的地址3:0x7777"}},
        {0x5300, {"21248 未处理"}},
        {0x5400, {"21504 未处理"}},
    };
    for (const auto& c : cases) {
        const GlobalDataStruct before = global();
        ConsoleCapture console;
        EXPECT_EQ(feedGlobal(c.sub, Payload().i32(3)), (QList<qint64>{c.sub, kGlobalSingle}));
        for (const QString& line : c.lines)
            EXPECT_TRUE(console.contains(line)) << line.toStdString();
        expectSameGlobal(global(), before, c.sub);
    }
}

// A value is stored as soon as it has been read, so a message that breaks off keeps what came
// before: four bytes are due at 0x8200, two arrive, and the style becomes 4 while the genre keeps
// its old value. The display mode is different: six bytes are not a multiple of four, so even the
// complete first value is dropped.
TEST_F(GlobalSingleDecode, BadIndexOrShortValueStopsWithoutTheSubCodeNotice)
{
    const struct {
        const char* what;
        qint32 sub;
        QByteArray value;
        std::function<void(G&)> expect; // stored before the message stopped
    } cases[] = {
        // Before a global block the list holds only two entries.
        {"entry beyond the list", 0x4202, Payload().i32(5), {}},
        {"value of two bytes", 0x2600, Payload().i16(90), {}},
        {"no value", 0x0300, {}, {}},
        {"display mode not in whole values", 0x1300, Payload().i32(1).i16(2), {}},
        {"drum genre missing", 0x8200, Payload().i16(4),
         [](G& g) { g.globalDataDrum.drumstyle = 4; }},
    };
    for (const auto& c : cases) {
        GlobalDataStruct expected = global();
        if (c.expect)
            c.expect(expected);
        ConsoleCapture console;
        EXPECT_EQ(feedGlobal(c.sub, c.value), QList<qint64>{kGlobalSingle}) << c.what;
        expectSameGlobal(global(), expected, c.sub);
        // Exactly one console line must name the decoding function, so a stopped message is
        // reported once and not silently lost.
        EXPECT_EQ(console.lines().filter("analysisGlobalSingleData").size(), 1) << c.what;
    }
}
