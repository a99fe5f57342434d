#include "core/common/WindowContext.h"
#include "core/model/VXGlobalEQModel.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace velantro;
using Json = nlohmann::ordered_json;
using test::RecordingDevice;

namespace {

// Builds the expected index part of a message; float32 below builds the value part that follows
// it.
QByteArray int32(qint32 v)
{
    QByteArray b(4, 0);
    std::memcpy(b.data(), &v, 4); // little-endian host
    return b;
}

QByteArray float32(float v)
{
    QByteArray b(4, 0);
    std::memcpy(b.data(), &v, 4);
    return b;
}

// Every field's value, in declaration order, for before/after comparisons.
QList<double> allValues(const VXGlobalEQModel& m)
{
    QList<double> values{double(m.globalEQSwitch), double(m.globalEQOutput)};
    const Json map = m.toMap();
    // get<double>() converts integer and real entries alike, so one list can hold both kinds.
    for (auto it = map.begin(); it != map.end(); ++it)
        values << it.value().get<double>();
    return values;
}

} // namespace

TEST(VXGlobalEQModel, NewInstanceText)
{
    const VXGlobalEQModel model;
    // The exact text matters because of the number kinds: the switch and output are written as
    // integers, the other members with a decimal point, and fromJson refuses a member of the wrong
    // kind.
    EXPECT_EQ(
        model.toJson().toStdString(),
        R"({"globalEQSwitch":0,"globalEQOutput":0,"globalEQVolume":0.0,)"
        R"("globalEQLowCutSwitch":1.0,"globalEQLowCutFreq":20.0,"globalEQLowCutQ":0.7,)"
        R"("globalEQBand1Switch":1.0,"globalEQBand1Freq":100.0,"globalEQBand1Q":0.7,"globalEQBand1Gain":0.0,)"
        R"("globalEQBand2Switch":1.0,"globalEQBand2Freq":500.0,"globalEQBand2Q":0.7,"globalEQBand2Gain":0.0,)"
        R"("globalEQBand3Switch":1.0,"globalEQBand3Freq":1600.0,"globalEQBand3Q":0.7,"globalEQBand3Gain":0.0,)"
        R"("globalEQBand4Switch":1.0,"globalEQBand4Freq":5000.0,"globalEQBand4Q":0.7,"globalEQBand4Gain":0.0,)"
        R"("globalEQHighCutSwitch":1.0,"globalEQHighCutFreq":20000.0,"globalEQHighCutQ":0.7})");
}

TEST(VXGlobalEQModel, SetValueStoresByIndex)
{
    // The band rows fit 7 + 4 * (band - 1) + offset, with offset 0 for the switch, 1 for the
    // frequency and 3 for the gain. Band 3 frequency is 7 + 8 + 1 = 16, and band 4 gain is 7 + 12
    // + 3 = 22.
    const struct {
        int index;
        double VXGlobalEQModel::*field; // nullptr: no field changes
    } cases[] = {
        {0, &VXGlobalEQModel::globalEQLowCutSwitch},
        {1, &VXGlobalEQModel::globalEQLowCutFreq},
        {2, &VXGlobalEQModel::globalEQLowCutQ},
        {3, nullptr},
        {6, nullptr},
        {7, &VXGlobalEQModel::globalEQBand1Switch},
        {10, &VXGlobalEQModel::globalEQBand1Gain},
        {14, &VXGlobalEQModel::globalEQBand2Gain},
        {16, &VXGlobalEQModel::globalEQBand3Freq},
        {22, &VXGlobalEQModel::globalEQBand4Gain},
        {23, nullptr},
        {26, nullptr},
        {27, &VXGlobalEQModel::globalEQHighCutSwitch},
        {29, &VXGlobalEQModel::globalEQHighCutQ},
        {30, &VXGlobalEQModel::globalEQVolume},
        {31, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases) {
        VXGlobalEQModel model;
        VXGlobalEQModel expected;
        // With a null member pointer the expected model keeps its defaults, so the comparison
        // proves that the index changed nothing.
        if (c.field)
            expected.*c.field = -3.5;
        // An index without a field still returns true. The value is stored without clamping, as
        // -3.5 lands even in a frequency.
        EXPECT_TRUE(model.setEQValue(c.index, -3.5, false));
        EXPECT_EQ(allValues(model), allValues(expected)) << c.index;
    }
}

TEST(VXGlobalEQModel, SendsIndexAndSingleValueWhateverTheIndex)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    VXGlobalEQModel& model = VXGlobalEQModel::sharedInstance(context);

    EXPECT_TRUE(model.setEQValue(30, -3.5, true));
    EXPECT_EQ(model.globalEQVolume, -3.5);
    EXPECT_TRUE(model.setEQValue(5, 2.0, true));
    // With false as the last argument nothing goes out, which is why five calls leave three
    // messages.
    EXPECT_TRUE(model.setEQValue(5, 9.0, false));
    EXPECT_TRUE(model.setEQSwitch(1, false));
    EXPECT_EQ(model.globalEQSwitch, 1);
    EXPECT_TRUE(model.setEQSwitch(0, true));

    // Stops the test here on a wrong count, since the lines below index into the list.
    ASSERT_EQ(device.sent().size(), 3);
    EXPECT_EQ(device.sent()[0].address, 0x16000002u);
    // The payload is 8 bytes: the index as a 32-bit integer, then the value as a 32-bit float.
    // -3.5 and 2.0 are exact as floats, so the bytes can be compared directly.
    EXPECT_EQ(device.sent()[0].bytes.toHex(), (int32(30) + float32(-3.5f)).toHex());
    EXPECT_EQ(device.sent()[1].bytes.toHex(), (int32(5) + float32(2.0f)).toHex());
    EXPECT_EQ(device.sent()[2].address, 0x16000001u);
    EXPECT_EQ(device.sent()[2].type, 18);
    // The first four bytes, read little-endian, equal the address 0x16000001; the other four are
    // zero, like the switch value passed in.
    EXPECT_EQ(device.sent()[2].bytes.toHex(), QByteArray::fromHex("0100001600000000").toHex());
}

TEST(VXGlobalEQModel, WithoutDeviceStoresThenFails)
{
    WindowContext context;
    test::ConsoleCapture console;
    VXGlobalEQModel& model = VXGlobalEQModel::sharedInstance(context);
    EXPECT_FALSE(model.setEQValue(8, 120.0, true));
    // The failed send does not roll the stored value back.
    EXPECT_EQ(model.globalEQBand1Freq, 120.0);
    EXPECT_FALSE(model.setEQSwitch(1, true));
    EXPECT_EQ(model.globalEQSwitch, 1);
    // An instance read without a context cannot send either.
    VXGlobalEQModel unbound;
    EXPECT_FALSE(unbound.setEQValue(8, 1.0, true));
    EXPECT_FALSE(console.lines().isEmpty());
}

TEST(VXGlobalEQModel, ReadsItsTextBackAndBindsWhenAsked)
{
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
    VXGlobalEQModel model;
    model.globalEQSwitch = 1;
    model.globalEQOutput = 2;
    // 640.5 and -0.25 are exact in binary, so the values read back can be compared for equality.
    model.setEQValue(12, 640.5, false);
    model.setEQValue(30, -0.25, false);

    QString error;
    auto back = VXGlobalEQModel::fromJson(model.toJson(), &error, &context);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(allValues(*back), allValues(model));
    EXPECT_TRUE(back->setEQValue(12, 1.0, true));
    // Reading the text back sends nothing by itself; the single message comes from the call above.
    EXPECT_EQ(device.sent().size(), 1);
}

TEST(VXGlobalEQModel, RejectsMissingAndMistypedMembers)
{
    const struct {
        const char* name;
        const char* member;
        Json value; // discarded = member removed
    } cases[] = {
        {"integer volume", "globalEQVolume", 0},
        {"integer frequency", "globalEQBand2Freq", 500},
        {"text Q", "globalEQLowCutQ", "0.7"},
        {"real switch", "globalEQSwitch", 1.0},
        {"real output", "globalEQOutput", 0.0},
        {"missing high cut", "globalEQHighCutQ", Json(Json::value_t::discarded)},
        {"missing switch", "globalEQSwitch", Json(Json::value_t::discarded)},
    };
    for (const auto& c : cases) {
        Json map = VXGlobalEQModel().toMap();
        // A discarded value cannot be written as JSON, so it serves as the marker for removing the
        // member.
        if (c.value.is_discarded())
            map.erase(c.member);
        else
            map[c.member] = c.value;
        QString error;
        // dump() writes 1.0 with its decimal point and 500 without one, so the number kind under
        // test survives the text.
        EXPECT_FALSE(VXGlobalEQModel::fromJson(QString::fromStdString(map.dump()), &error))
            << c.name;
        EXPECT_TRUE(error.contains(c.member)) << c.name << ": " << error.toStdString();
    }
    // Valid JSON that is not an object is refused like broken JSON, here without an error string
    // to fill.
    EXPECT_FALSE(VXGlobalEQModel::fromJson("[1, 2]"));
    EXPECT_FALSE(VXGlobalEQModel::fromJson("{"));
}
