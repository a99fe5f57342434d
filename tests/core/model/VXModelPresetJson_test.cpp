#include "PresetFixtures.h"

#include "core/model/VXModelPreset.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace velantro;
using namespace velantro::test;

namespace {

// A failed parse is reported with EXPECT_TRUE because the ASSERT macros return without a value and
// cannot be used in a function that returns a preset.
VXModelPreset parsedFullPreset()
{
    VXModelPreset preset;
    EXPECT_TRUE(preset.readData(qbytes(builder::buildPreset(fullPreset()))));
    return preset;
}

} // namespace

TEST(VXModelPresetJson, RoundTripKeepsTheFiveRecordsOnly)
{
    VXModelPreset preset = parsedFullPreset();
    // The modified flag lies outside the five records and must come back as 0, while the added
    // slot id belongs to the slot record and must survive.
    preset.modified = 1;
    preset.slot.effectAddedSlotId = 4;

    const VXModelPreset back = VXModelPreset::fromJson(preset.toJson());
    EXPECT_EQ(back.qKnob, preset.qKnob);
    EXPECT_EQ(back.fs, preset.fs);
    EXPECT_EQ(back.exp, preset.exp);
    EXPECT_EQ(back.ctrl, preset.ctrl);
    EXPECT_EQ(back.slot, preset.slot);
    EXPECT_EQ(back.info, VXModelPresetInfo{});
    EXPECT_EQ(back.scene, VXModelPresetScene{});
    EXPECT_EQ(back.modified, 0);
}

TEST(VXModelPresetJson, WriterOrderNullsAndReals)
{
    VXModelPreset preset;
    // NaN and infinity have no JSON form, so both are written as 0.0. The value 1.0 keeps its
    // fraction part because the reader refuses whole numbers in a real array: written as 1, it
    // could not be read back.
    preset.exp.expTargetAlgorMin = QList<double>{1.0, 0.5, std::numeric_limits<double>::quiet_NaN(),
                                                 std::numeric_limits<double>::infinity()};
    preset.slot.effectSlotSequence = QList<int>{-1, 2};
    EXPECT_EQ(
        preset.toJson().toStdString(),
        R"({"qKnob":{"quickAccessKnobTargetObject":null,"quickAccessKnobTargetAlgorParam":null},)"
        R"("fs":{"stompFSClick":null,"stompFSHold":null,"stompFSABClick":null},)"
        R"("exp":{"expABMode":null,"expTargetAlgorObjectList":null,"expTargetAlgorEffectNum":null,)"
        R"("expTargetAlgorMin":[1.0,0.5,0.0,0.0],"expTargetAlgorMax":null},)"
        R"("ctrl":{"ctrlLED":null,"ctrlTargetSlot":null},)"
        R"("slot":{"effectSlotSequence":[-1,2],"effectSlotModule":null,"effectSlotAlgro":null,)"
        R"("effectSlotState":null,"effectAddedSlotId":null}})");
    // A record written alone gives exactly the text it has inside the whole preset.
    EXPECT_EQ(preset.exp.toJson().toStdString(),
              R"({"expABMode":null,"expTargetAlgorObjectList":null,"expTargetAlgorEffectNum":null,)"
              R"("expTargetAlgorMin":[1.0,0.5,0.0,0.0],"expTargetAlgorMax":null})");

    // Lists never filled come back absent, so such a preset can be opened.
    const VXModelPreset back = VXModelPreset::fromJson(preset.toJson());
    EXPECT_FALSE(back.qKnob.quickAccessKnobTargetObject);
    EXPECT_EQ(back.slot.effectSlotSequence, preset.slot.effectSlotSequence);
    EXPECT_EQ(back.exp.expTargetAlgorMin, (QList<double>{1.0, 0.5, 0.0, 0.0}));
}

// List members must be present but may be null, while the mode and the added slot id may also be
// absent. Numbers are not converted: 1.0 is refused in an integer array and 0 in a real one. An
// integer that does not fit is refused rather than cut; 4294967296 is 2 to the power 32, and its
// low 32 bits would read as 0. Unknown members are ignored at both levels.
TEST(VXModelPresetJson, ReaderStrictness)
{
    const Json valid = parsedFullPreset().toMap();
    struct Case {
        const char* what;
        // Edits a copy of the valid map in place, normally in one spot, so that a refusal can be
        // traced to that edit.
        std::function<void(Json&)> change;
        bool accepted;
    };
    const Case cases[] = {
        {"unchanged", [](Json&) {}, true},
        {"only four outer members", [](Json& j) { j.erase("slot"); }, false},
        {"outer member not an object", [](Json& j) { j["fs"] = Json::array(); }, false},
        {"outer member null", [](Json& j) { j["ctrl"] = nullptr; }, false},
        {"array member missing", [](Json& j) { j["fs"].erase("stompFSHold"); }, false},
        {"array member not an array", [](Json& j) { j["fs"]["stompFSClick"] = 3; }, false},
        {"array member an object", [](Json& j) { j["ctrl"]["ctrlLED"] = Json::object(); }, false},
        {"array member null", [](Json& j) { j["ctrl"]["ctrlLED"] = nullptr; }, true},
        {"real in an integer array", [](Json& j) { j["slot"]["effectSlotAlgro"][0] = 1.0; }, false},
        {"text in an integer array",
         [](Json& j) { j["qKnob"]["quickAccessKnobTargetObject"][0] = "1"; }, false},
        {"truth value in an integer array", [](Json& j) { j["fs"]["stompFSABClick"][1] = true; },
         false},
        {"null element", [](Json& j) { j["slot"]["effectSlotState"][2] = nullptr; }, false},
        {"integer beyond int", [](Json& j) { j["slot"]["effectSlotAlgro"][0] = 4294967296LL; },
         false},
        {"whole number in a real array",
         [](Json& j) { j["exp"]["expTargetAlgorMin"] = Json::parse("[0, 1.5]"); }, false},
        {"reals with fraction parts",
         [](Json& j) { j["exp"]["expTargetAlgorMin"] = Json::parse("[0.0, 1.5]"); }, true},
        {"real list member missing", [](Json& j) { j["exp"].erase("expTargetAlgorMax"); }, false},
        {"mode absent", [](Json& j) { j["exp"].erase("expABMode"); }, true},
        {"mode null", [](Json& j) { j["exp"]["expABMode"] = nullptr; }, true},
        {"mode a real", [](Json& j) { j["exp"]["expABMode"] = 1.0; }, false},
        {"mode a text", [](Json& j) { j["exp"]["expABMode"] = "1"; }, false},
        {"added slot absent", [](Json& j) { j["slot"].erase("effectAddedSlotId"); }, true},
        {"added slot a list", [](Json& j) { j["slot"]["effectAddedSlotId"] = Json::array({1}); },
         false},
        {"extra outer member",
         [](Json& j) {
             // The info record is not among the five that are read, so its presence must not
             // disturb the reading.
             j["info"] = {{"presetName", "x"}};
         },
         true},
        {"extra inner member", [](Json& j) { j["fs"]["more"] = 1.5; }, true},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the edits from adding up.
        Json j = valid;
        c.change(j);
        if (c.accepted)
            EXPECT_NO_THROW(VXModelPreset::fromMap(j)) << c.what;
        else
            EXPECT_THROW(VXModelPreset::fromMap(j), JsonFormatError) << c.what;
        // The text form reads alike.
        if (c.accepted)
            EXPECT_NO_THROW(VXModelPreset::fromJson(jsonText(j))) << c.what;
        else
            EXPECT_THROW(VXModelPreset::fromJson(jsonText(j)), JsonFormatError) << c.what;
    }
}

TEST(VXModelPresetJson, ModeAndAddedSlotReadAsWritten)
{
    // The fixture has a mode and no added slot id. Removing the one and setting the other shows
    // that absence reads as no value and a number as itself, with the neighbouring lists
    // unaffected.
    Json j = parsedFullPreset().toMap();
    j["exp"].erase("expABMode");
    j["slot"]["effectAddedSlotId"] = 3;
    const VXModelPreset read = VXModelPreset::fromMap(j);
    EXPECT_FALSE(read.exp.expABMode);
    EXPECT_EQ(read.slot.effectAddedSlotId, 3);
    EXPECT_EQ(read.exp.expTargetAlgorMin->at(1), 0.5);
}

TEST(VXModelPresetJson, TextThatIsNotAJsonObjectIsRejected)
{
    // Covers valid JSON of the wrong type, unfinished JSON and text after the closing brace. All
    // of them must raise JsonFormatError, so a caller needs to handle one kind of exception.
    for (const char* text : {"", "[]", "1", "null", "\"qKnob\"", "{\"qKnob\":", "{} trailing"})
        EXPECT_THROW(VXModelPreset::fromJson(QString::fromUtf8(text)), JsonFormatError) << text;
}
