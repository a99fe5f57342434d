#include "file_select/file_select.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace velantro::test {
namespace {

QByteArray image(qsizetype size, const QByteArray& at16)
{
    QByteArray bytes(size, '\0');
    bytes.replace(16, at16.size(), at16);
    return bytes.left(size);
}

TEST(IsDeviceFirmware, ModelStringAtBytes16To22)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool firmware;
    };
    const Case cases[] = {
        {"model string, nothing after it", image(23, "ZRK-710"), true},
        {"model string in a larger image", image(4096, "ZRK-710"), true},
        {"one byte short", image(22, "ZRK-710"), false},
        {"empty file", QByteArray(), false},
        {"another model", image(64, "ZRK-711"), false},
        {"lower case", image(64, "zrk-710"), false},
        {"model string one byte early", QByteArray(15, '\0') + "ZRK-710" + QByteArray(10, '\0'),
         false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(file_select::isDeviceFirmware(c.bytes), c.firmware) << c.what;
}

} // namespace
} // namespace velantro::test
