#include "PresetFixtures.h"

#include "core/common/WindowContext.h"
#include "core/model/VXModelPreset.h"
#include "core/usb_tools/VXDeviceManager.h"

#include "support/StandInLink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velantro;
using namespace velantro::test;

namespace {

class PresetFileTest : public ::testing::Test {
protected:
    // Each call takes a new number, so files written in one test never overwrite each other. The
    // QFile closes when it goes out of scope, so the content is flushed before the caller opens
    // the path.
    QString write(const QByteArray& content)
    {
        const QString path = m_dir.filePath(QStringLiteral("file%1.prst").arg(m_next++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    WindowContext m_context;

private:
    QTemporaryDir m_dir;
    int m_next = 0;
};

// Old binary form: "TSRP", int32, user-IR flag, int32, int16 format, then
// (format 256) two checksum nibbles and the content.
QByteArray oldForm(int format, int userIr, QByteArray afterFormat)
{
    // These are 13 bytes: 4 for the tag, 4 for the first integer, 1 for the flag and 4 for the
    // second integer. With the 2-byte format the head is 15 bytes long, which is the shortest old
    // file the cases accept.
    builder::Bytes head = {'T', 'S', 'R', 'P', 0, 0, 0, 0, static_cast<std::uint8_t>(userIr),
                           9,   9,   9,   9};
    builder::appendInt(head, format, 2);
    return qbytes(head) + afterFormat;
}

// Content whose bytes sum to 0x1234.
QByteArray contentSumming0x1234()
{
    QByteArray content(0x12, '\xFF'); // 0x12 * 0xFF = 0x11EE
    content.append(char(0x46));       // 0x11EE + 0x46 = 0x1234
    return content;
}

QByteArray nibbles(int high, int low)
{
    // The 1 is a length, not a data byte. Each operand is a single byte, so nibbles(3, 4) gives
    // the two bytes 3 and 4.
    return QByteArray{1, static_cast<char>(high)} + QByteArray(1, static_cast<char>(low));
}

QByteArray prstText(const QByteArray& jsonText)
{
    return jsonText.toBase64();
}

// The cast to uchar matters: byte 0xFF must be written as 255, because the decoder refuses
// negative elements.
QByteArray jsonArrayOf(const QByteArray& bytes)
{
    QByteArray text = "[";
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text += (i ? "," : "") + QByteArray::number(static_cast<uchar>(bytes[i]));
    return text + "]";
}

} // namespace

TEST_F(PresetFileTest, OldFormRecognitionAndChecksum)
{
    struct Case {
        const char* what;
        QByteArray file;
        // 1 is an old file without user IR data, 2 one with it, and -1 anything that is not a
        // valid old file.
        int expected;
    };
    // The checksum covers the low byte of the sum, high nibble first: 0x1234 has the low byte
    // 0x34, so the file must hold 3 and then 4.
    const QByteArray sum = contentSumming0x1234();
    const Case cases[] = {
        {"checksum 3, 4 over a sum of 0x1234", oldForm(256, 0, nibbles(3, 4) + sum), 1},
        {"same with user IR data", oldForm(256, 1, nibbles(3, 4) + sum), 2},
        {"nibbles swapped", oldForm(256, 0, nibbles(4, 3) + sum), -1},
        {"whole low byte in one place", oldForm(256, 0, nibbles(0x34, 0) + sum), -1},
        {"checksum over nothing", oldForm(256, 0, nibbles(0, 0)), 1},
        {"16 bytes, format 0, no user IR", oldForm(0, 0, QByteArray(1, '\x7F')), 1},
        {"16 bytes, format 0, user IR", oldForm(0, 1, QByteArray(1, '\x7F')), 2},
        {"16 bytes, format 0, flag 2 is not 1", oldForm(0, 2, QByteArray(1, '\x7F')), 1},
        {"16 bytes, format 256", oldForm(256, 1, QByteArray(1, '\0')), -1},
        {"15 bytes, format 0", oldForm(0, 1, {}), 2},
        {"14 bytes", oldForm(0, 1, {}).chopped(1), -1},
        {"other format skips the checksum", oldForm(257, 0, nibbles(9, 9) + sum), 1},
        {"not TSRP", QByteArray("PRST") + oldForm(0, 0, sum).mid(4), -1},
        {"lower case tsrp", QByteArray("tsrp") + oldForm(0, 0, sum).mid(4), -1},
        {"empty file", {}, -1},
    };
    for (const auto& c : cases) {
        const QString path = write(c.file);
        EXPECT_EQ(VXModelPreset::checkFilePathisOldPresetVersion(path), c.expected) << c.what;
        // A recognised old file is enough for checkData to pass. The refused ones must also fail
        // as the current form, so the two answers have to agree.
        EXPECT_EQ(VXModelPreset::checkData(m_context, path), c.expected != -1) << c.what;
    }
    EXPECT_EQ(VXModelPreset::checkFilePathisOldPresetVersion(QStringLiteral("/nonexistent/x.prst")),
              -1);
    EXPECT_EQ(VXModelPreset::checkFilePathisOldPresetVersion(QDir::tempPath()), -1);
    EXPECT_FALSE(VXModelPreset::checkData(m_context, QStringLiteral("/nonexistent/x.prst")));
}

TEST(PresetFileText, DecodingIsStrict)
{
    struct Case {
        const char* what;
        QByteArray fileText;
        QByteArray expected; // empty: refused
    };
    const Case cases[] = {
        {"array of bytes", prstText("[1,2,255,0]"), QByteArray("\x01\x02\xFF\x00", 4)},
        {"spaces inside the JSON", prstText(" [ 7 , 8 ] "), QByteArray("\x07\x08", 2)},
        {"empty array", prstText("[]"), {}},
        {"empty file", {}, {}},
        {"real element", prstText("[1.0]"), {}},
        {"element above 255", prstText("[256]"), {}},
        {"negative element", prstText("[-1]"), {}},
        {"text element", prstText("[\"1\"]"), {}},
        {"object", prstText("{\"a\":1}"), {}},
        {"unfinished JSON", prstText("[1,2"), {}},
        {"invalid UTF-8", prstText("[1,\xC3]"), {}},
        {"UTF-8 cut inside a character", prstText("[1]\xE2\x82"), {}},
        {"not Base64", "@@@@", {}},
        {"Base64 with a line break", prstText("[1,2,3,4,5,6]").insert(4, '\n'), {}},
        {"a text editor's final line break", prstText("[1,2,3]") + "\n",
         QByteArray("\x01\x02\x03", 3)},
        {"blanks and line breaks around the text", " \t" + prstText("[9]") + "\r\n\n",
         QByteArray("\x09", 1)},
        {"a line break inside the padding", QByteArray("WzI1NF0=").insert(7, '\n'), {}},
        {"padded", "WzI1NF0=", QByteArray("\xFE", 1)},
        {"padding left out", "WzI1NF0", {}},
        {"too much padding", "WzI1NF0==", {}},
        {"padding inside", "WzI1N=F0", {}},
        {"URL alphabet characters", "W-_d", {}},
        {"plain JSON without Base64", "[1,2,3]", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VXModelPreset::decodePresetFileText(c.fileText), c.expected) << c.what;
}

TEST_F(PresetFileTest, CurrentFormFailuresGiveFalse)
{
    // Without data that decompresses and parses, the check fails; these hold
    // whatever the compressor does.
    for (const QByteArray& text : {prstText("[]"), QByteArray("not base64!"), QByteArray(),
                                   prstText("[1,2,3]"), prstText("{}"), prstText("[1.5]")})
        EXPECT_FALSE(VXModelPreset::checkData(m_context, write(text))) << text.toStdString();
}

TEST_F(PresetFileTest, CurrentFormRoundTripLeavesTheWindowCounts)
{
    // Compression lives in the device link library.
    ASSERT_TRUE(test::loadStandInLink());
    auto& devices = VXDeviceManager::instance(m_context);
    builder::PresetData p = fullPreset();
    // These counts differ from the defaults on purpose, so that a leak into the window context
    // shows in the comparison below.
    p.counts = {2, 1, 4, 2, 1, 8};
    const QByteArray data = qbytes(builder::buildPreset(p));
    const QByteArray compressed = devices.startCompressData(data);
    ASSERT_FALSE(compressed.isEmpty());

    const QString good = write(prstText(jsonArrayOf(compressed)));
    EXPECT_EQ(VXModelPreset::readPresetFileData(m_context, good), data);
    EXPECT_TRUE(VXModelPreset::checkData(m_context, good));
    EXPECT_EQ(VXDeviceDimensions::instance(m_context), VXDeviceDimensions{});

    // Data that decompresses but does not parse as a preset.
    const QByteArray notPreset = devices.startCompressData(data.chopped(3));
    ASSERT_FALSE(notPreset.isEmpty());
    EXPECT_FALSE(VXModelPreset::checkData(m_context, write(prstText(jsonArrayOf(notPreset)))));
}
