#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

using namespace velantro;
using Json = nlohmann::ordered_json;
using test::RecordingDevice;

namespace {

// The settings form of a default instance with one record text replaced.
Json formWith(const char* key, const Json& record)
{
    // dump turns the record into text, because the form stores strings and not nested objects. The
    // other records keep their defaults, so a refusal can only come from the replaced one.
    Json form = GlobalDataStruct().toJson();
    form[key] = record.dump();
    return form;
}

Json defaultFS()
{
    return GlobalDataFS().toMap();
}

} // namespace

TEST(GlobalDataStruct, FormHoldsSevenRecordTextsAndReadsBack)
{
    GlobalDataStruct data;
    data.globalDataDevice.masterVol = 77;
    data.globalDataIO.noCabModel = {1, 2};
    data.globalDataEXPs.exp2FsFun = {1, 2, 3, 4, 5, 6, 7, 8};
    data.globalDataFS.fsCtrlColor[4] = {9, 9};
    data.globalDataFS.globalTempoSwitch = 1;
    data.globalDataFS.globalBpm = 98;
    data.globalDataMIDI.channel = {1, 2, 3, 4};
    data.globalDataDrum.drumBPM = 60; // not part of the form

    const Json form = data.toJson();
    const QStringList keys{"globalDataDevice", "globalDataIO", "globalDataUSBAudio",
                           "globalDataEXPs",   "globalDataFS", "globalDataMIDI",
                           "globalDataDisplay"};
    // The keys are collected in the order of the form, which ordered_json keeps as inserted, so
    // the comparison covers order as well as presence.
    QStringList seen;
    for (auto it = form.begin(); it != form.end(); ++it) {
        seen << QString::fromStdString(it.key());
        EXPECT_TRUE(it.value().is_string()) << it.key();
    }
    EXPECT_EQ(seen, keys);
    EXPECT_EQ(
        form["globalDataDevice"].get<std::string>(),
        R"({"version":0,"runMode":0,"masterVol":77,"fxMoveMute":0,"fxLinkCab":0,"usbDevMode":0})");

    QString error;
    // Going through text and back makes sure that the form survives being written out, not just
    // being copied in memory.
    const auto back = GlobalDataStruct::fromJson(Json::parse(form.dump()), &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->globalDataDevice, data.globalDataDevice);
    EXPECT_EQ(back->globalDataIO, data.globalDataIO);
    EXPECT_EQ(back->globalDataUSBAudio, data.globalDataUSBAudio);
    EXPECT_EQ(back->globalDataEXPs, data.globalDataEXPs);
    EXPECT_EQ(back->globalDataFS, data.globalDataFS);
    EXPECT_EQ(back->globalDataMIDI, data.globalDataMIDI);
    EXPECT_EQ(back->globalDataDisplay, data.globalDataDisplay);
    // The drum tempo of 60 set above is not in the form, so reading back yields the default of
    // 120.
    EXPECT_EQ(back->globalDataDrum, GlobalDataDrum());
    EXPECT_EQ(back->globalDataDrum.drumBPM, 120);
    EXPECT_EQ(back->globalDataDrum.drumVol, 80);
}

TEST(GlobalDataStruct, NewInstanceHoldsTheDefaults)
{
    const GlobalDataStruct data;
    // The parentheses matter: QList<int>(26, 0) is 26 zeros, whereas braces would make a list of
    // the two numbers 26 and 0.
    EXPECT_EQ(data.globalDataFS.fsFun, QList<QList<int>>({QList<int>(26, 0), QList<int>(26, 0)}));
    EXPECT_EQ(data.globalDataFS.fsCtrlColor.size(), 5);
    EXPECT_EQ(data.globalDataFS.globalBpm, 120);
    EXPECT_EQ(data.globalDataMIDI.channel, QList<int>({0, 0, 0, 0}));
    EXPECT_EQ(
        data.globalDataDrum.toJson(),
        R"({"drumState":0,"drumBPM":120,"drumVol":80,"drumSync":0,"drumGenre":0,"drumstyle":0})");
}

TEST(GlobalDataStruct, TempoSwitchAndBpmFallBack)
{
    // A discarded value leaves the member out, while nullptr writes a JSON null. Both count as not
    // given: the switch then falls back to globalTempo and after that to 0, and the tempo to 120.
    const struct {
        const char* name;
        Json tempoSwitch; // discarded = member absent
        Json tempo;
        Json bpm;
        int expectedSwitch;
        int expectedBpm;
    } cases[] = {
        {"old name only", Json(Json::value_t::discarded), 1, 100, 1, 100},
        {"neither", Json(Json::value_t::discarded), Json(Json::value_t::discarded), 100, 0, 100},
        {"null switch uses old name", nullptr, 1, 100, 1, 100},
        {"both null", nullptr, nullptr, 100, 0, 100},
        {"new name wins", 0, 1, 100, 0, 100},
        {"no bpm", 1, Json(Json::value_t::discarded), Json(Json::value_t::discarded), 1, 120},
        {"null bpm", 1, Json(Json::value_t::discarded), nullptr, 1, 120},
    };
    for (const auto& c : cases) {
        Json fs = defaultFS();
        // Both members are removed first, otherwise the defaults from toMap would stand in for the
        // ones a case leaves out.
        fs.erase("globalTempoSwitch");
        fs.erase("globalBpm");
        if (!c.tempoSwitch.is_discarded())
            fs["globalTempoSwitch"] = c.tempoSwitch;
        if (!c.tempo.is_discarded())
            fs["globalTempo"] = c.tempo;
        if (!c.bpm.is_discarded())
            fs["globalBpm"] = c.bpm;
        QString error;
        const auto record = GlobalDataFS::fromJson(QString::fromStdString(fs.dump()), &error);
        ASSERT_TRUE(record) << c.name << ": " << error.toStdString();
        EXPECT_EQ(record->globalTempoSwitch, c.expectedSwitch) << c.name;
        EXPECT_EQ(record->globalBpm, c.expectedBpm) << c.name;
    }
}

TEST(GlobalDataStruct, RejectsMissingOrMistypedMembers)
{
    // Builds a whole form with one member of the FS record replaced, or removed when the value is
    // discarded.
    auto fsWith = [](const char* member, const Json& value) {
        Json fs = defaultFS();
        if (value.is_discarded())
            fs.erase(member);
        else
            fs[member] = value;
        return formWith("globalDataFS", fs);
    };
    Json deviceReal = GlobalDataDevice().toMap();
    // A whole number is still refused when it is written as a real: 1.0 is not accepted where 1
    // would be.
    deviceReal["masterVol"] = 1.0;
    Json ioMissing = GlobalDataIO().toMap();
    ioMissing.erase("inputLevel");
    Json midiRealEntry = GlobalDataMIDI().toMap();
    midiRealEntry["channel"] = Json::parse("[0, 0.5, 0, 0]");
    Json displayBig = GlobalDataDisplay().toMap();
    // 4294967296 is 2 to the power of 32, so cut down to 32 bits it would turn into 0 instead of
    // being noticed.
    displayBig["displayTime"] = 4294967296LL;
    Json notText = GlobalDataStruct().toJson();
    notText["globalDataUSBAudio"] = GlobalDataUSBAudio().toMap();
    Json noKey = GlobalDataStruct().toJson();
    noKey.erase("globalDataEXPs");
    Json badText = GlobalDataStruct().toJson();
    badText["globalDataMIDI"] = "{not json";

    // inError is the text the message must contain: the member if the record could be parsed, the
    // record key if the record itself is absent, not a text or not JSON. An optional member may be
    // absent or null, but a wrong type is still refused.
    const struct {
        const char* name;
        Json form;
        const char* inError;
    } cases[] = {
        {"integer written as real", formWith("globalDataDevice", deviceReal), "masterVol"},
        {"missing int member", formWith("globalDataIO", ioMissing), "inputLevel"},
        {"real inside an int list", formWith("globalDataMIDI", midiRealEntry), "channel"},
        {"int beyond 32 bits", formWith("globalDataDisplay", displayBig), "displayTime"},
        {"flat fsFun", fsWith("fsFun", Json::parse("[0, 0]")), "fsFun"},
        {"fsCtrlColor not a list", fsWith("fsCtrlColor", 3), "fsCtrlColor"},
        {"missing recMode", fsWith("recMode", Json(Json::value_t::discarded)), "recMode"},
        {"mistyped optional switch", fsWith("globalTempoSwitch", "1"), "globalTempoSwitch"},
        {"record as object, not text", notText, "globalDataUSBAudio"},
        {"missing record key", noKey, "globalDataEXPs"},
        {"record text not JSON", badText, "globalDataMIDI"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(GlobalDataStruct::fromJson(c.form, &error)) << c.name;
        EXPECT_TRUE(error.contains(c.inError)) << c.name << ": " << error.toStdString();
    }
    // A form that is no object is refused as well, and the error pointer may be left out.
    EXPECT_FALSE(GlobalDataStruct::fromJson(Json::array()));
}

TEST(GlobalDataStruct, SendersWriteSubAddressAndValue)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    // Eight bytes are sent, two little-endian 32-bit numbers: sub-address, then value. The
    // sub-address is group + (item + 1) * 0x100 + index, so 0x3000, 3 and 1 give 0x3401, sent as
    // 01 34 00 00. Without an index the low byte is 0. The value -2 goes out as fe ff ff ff.
    const struct {
        const char* name;
        std::function<bool()> send;
        QByteArray bytes;
    } cases[] = {
        {"with index",
         [&] { return GlobalDataStruct::setGlobalValueFromSoftware(context, 0x3000, 3, 1, 1); },
         QByteArray::fromHex("0134000001000000")},
        {"index absent",
         [&] { return GlobalDataStruct::setGlobalValueFromSoftware(context, 0x3000, 3, 1); },
         QByteArray::fromHex("0034000001000000")},
        {"section 0x6000",
         [&] { return GlobalDataStruct::setGlobalValueFromSoftware(context, 0x6000, 0, -2, 3); },
         QByteArray::fromHex("03610000feffffff")},
        {"group 0", [&] { return GlobalDataStruct::setGlobalValueFromSoftware(context, 0, 4, 7); },
         QByteArray::fromHex("0005000007000000")},
        {"given sub-address",
         [&] { return GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x2600, 140); },
         QByteArray::fromHex("002600008c000000")},
    };
    for (const auto& c : cases) {
        // Clearing first makes the size of 1 below mean exactly one message for this case.
        device.clear();
        EXPECT_TRUE(c.send()) << c.name;
        ASSERT_EQ(device.sent().size(), 1) << c.name;
        EXPECT_EQ(device.last().address, 0x11000001u) << c.name;
        EXPECT_EQ(device.last().type, 18) << c.name;
        EXPECT_EQ(device.last().bytes.toHex(), c.bytes.toHex()) << c.name;
    }
    // Sending stores nothing.
    EXPECT_EQ(GlobalDataStruct::sharedInstance(context).globalDataDevice, GlobalDataDevice());

    device.setAccepting(false);
    // The result of the device is passed on, so a message it does not accept is reported as a
    // failure.
    EXPECT_FALSE(GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x2600, 1));
}

TEST(GlobalDataStruct, SendingWithoutDeviceFailsAndSendsNothing)
{
    WindowContext context;
    // Has to exist before the calls, so that the lines they write to the console are caught.
    test::ConsoleCapture console;
    EXPECT_FALSE(GlobalDataStruct::setGlobalValueFromSoftware(context, 0x2000, 0, 1));
    EXPECT_FALSE(GlobalDataStruct::setGlobalValueFromSoftware2(context, 0x2600, 1));
    EXPECT_FALSE(console.lines().isEmpty());
}

TEST(GlobalDataStruct, PerConnectionInstanceStartsOverAfterDisconnect)
{
    WindowContext context;
    GlobalDataStruct::sharedInstance(context).globalDataFS.globalBpm = 90;
    EXPECT_EQ(GlobalDataStruct::sharedInstance(context).globalDataFS.globalBpm, 90);
    context.dropConnectionState();
    // The instance is fetched anew after the drop, since a reference taken before it may no longer
    // be valid. The tempo of 90 is gone and the default is back.
    EXPECT_EQ(GlobalDataStruct::sharedInstance(context).globalDataFS.globalBpm, 120);
}
