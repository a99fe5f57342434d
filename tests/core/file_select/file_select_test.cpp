#include "core/file_select/file_select.h"

#include <gtest/gtest.h>

#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velantro::test {
namespace {

// Zero-filled image with the text written at offset 16. Replacing near the end can lengthen the
// array, so it is cut back to size: image(22, "ZRK-710") ends in "ZRK-71", one byte short of the
// 16 + 7 = 23 needed.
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

TEST(CheckFirmwareFile, ExtensionFirstThenTheImage)
{
    using file_select::FirmwareFileCheck;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes; // none: the file is not there
        FirmwareFileCheck expected;
    };
    // Unlike the extension check for user imports, this one is case-sensitive and needs a dot, so
    // "update.BIN" and a bare "bin" are both wrongType. An image too short for the model string
    // counts as otherModel, not as unreadable.
    const Case cases[] = {
        {"update.bin", image(4096, "ZRK-710"), FirmwareFileCheck::firmware},
        {"v1.2.bin", image(23, "ZRK-710"), FirmwareFileCheck::firmware},
        {"update.BIN", image(4096, "ZRK-710"), FirmwareFileCheck::wrongType},
        {"update.bin.txt", image(4096, "ZRK-710"), FirmwareFileCheck::wrongType},
        {"update", image(4096, "ZRK-710"), FirmwareFileCheck::wrongType},
        {"bin", image(4096, "ZRK-710"), FirmwareFileCheck::wrongType},
        {"other.bin", image(4096, "ZRK-999"), FirmwareFileCheck::otherModel},
        {"short.bin", image(22, "ZRK-710"), FirmwareFileCheck::otherModel},
        {"gone.bin", std::nullopt, FirmwareFileCheck::unreadable},
    };
    for (const Case& c : cases) {
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.name));
        if (c.bytes) {
            // The file object ends with this block, which flushes and closes it before
            // checkFirmwareFile opens the same path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        EXPECT_EQ(file_select::checkFirmwareFile(path), c.expected) << c.name;
    }
}

} // namespace
} // namespace velantro::test
