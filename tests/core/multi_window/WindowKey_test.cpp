// The start argument each kind of secondary window is made with.
#include "core/multi_window/WindowKey.h"
#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace velantro {
namespace {

// Size and title follow from the key, while the data is treated differently by kind. Firmware
// update drops it and writes null, global settings embeds it as a JSON object, and global EQ
// passes it on as a quoted string. Global settings data that is not an object, such as an array,
// becomes null and reports an error.
TEST(WindowStartArgument, KeySizeTitleAndDataByKind)
{
    struct Case {
        WindowKey key;
        QString data;
        QString expected;
        bool error = false;
    };
    const Case cases[] = {
        {WindowKey::globalFW, "ignored",
         R"j({"key":"WindowKey.globalFW","size":"Size(680.0, 570.0)","title":"Firmware Update","data":null})j"},
        {WindowKey::globalSettings, R"({"globalDataIO":"{\"inputMode\":1}"})",
         R"j({"key":"WindowKey.globalSettings","size":"Size(680.0, 980.0)","title":"Global Settings","data":{"globalDataIO":"{\"inputMode\":1}"}})j"},
        {WindowKey::globalSettings, "[1]",
         R"j({"key":"WindowKey.globalSettings","size":"Size(680.0, 980.0)","title":"Global Settings","data":null})j",
         true},
        {WindowKey::globalEQ, R"({"globalEQSwitch":1})",
         R"j({"key":"WindowKey.globalEQ","size":"Size(700.0, 664.0)","title":"Global EQ","data":"{\"globalEQSwitch\":1}"})j"},
        {WindowKey::patchSettings, "",
         R"j({"key":"WindowKey.patchSettings","size":"Size(740.0, 540.0)","title":"Preset Settings","data":null})j"},
        {WindowKey::globalAbout, "",
         R"j({"key":"WindowKey.globalAbout","size":"Size(600.0, 430.0)","title":"About","data":null})j"},
        {WindowKey::globalHistory, "",
         R"j({"key":"WindowKey.globalHistory","size":"Size(600.0, 430.0)","title":"Software History","data":null})j"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from one case cannot count as an error in the
        // next.
        QString error;
        EXPECT_EQ(makeWindowStartArgument(c.key, c.data, &error).toStdString(),
                  c.expected.toStdString());
        EXPECT_EQ(!error.isEmpty(), c.error) << c.expected.toStdString();
        // The text form starts with "WindowKey.", which is 10 characters long; the lookup takes
        // the bare name after it and must lead back to the same key.
        EXPECT_EQ(windowKeyFromName(windowKeyToString(c.key).mid(10)), c.key);
    }
}

TEST(WindowKey, FromText)
{
    const struct {
        const char* text;
        std::optional<WindowKey> key;
    } cases[] = {
        {"globalFW", WindowKey::globalFW},
        {"globalEQ", WindowKey::globalEQ},
        {"WindowKey.globalEQ", WindowKey::globalEQ},
        {"a.b.globalHistory", WindowKey::globalHistory},
        {"GlobalFW", std::nullopt},
        {"", std::nullopt},
        {"globalEQ.", std::nullopt},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(enumFromString(windowKeyValues(), c.text, &error), c.key) << c.text;
        EXPECT_EQ(error.isEmpty(), c.key.has_value()) << c.text;
    }

    test::ConsoleCapture console;
    QString error;
    EXPECT_FALSE(
        enumFromString({WindowKey::globalSettings, WindowKey::globalEQ}, "GlobalFW", &error));
    const QString expected = "string转枚举类型出现异常，values:[WindowKey.globalSettings, "
                             "WindowKey.globalEQ], value:GlobalFW";
    EXPECT_EQ(error, expected);
    EXPECT_TRUE(console.lines().contains(expected));
}

} // namespace
} // namespace velantro
