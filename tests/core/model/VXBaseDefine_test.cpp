#include "core/model/ByteReader.h"
#include "core/model/VXBaseDefine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using namespace velantro;

namespace {

// Takes int so that 0xFF can stand in a braced list; with char elements that would be a narrowing
// error wherever char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

QByteArray padded(QByteArray b, qsizetype size)
{
    // The fill byte is needed: resize(size) alone leaves the added bytes uninitialised.
    b.resize(size, '\0');
    return b;
}

} // namespace

TEST(VXBaseDefine, CoverCharListToIntReadsLittleEndianSignExtended)
{
    struct Case {
        QByteArray in;
        int n;
        qint64 expected;
    };
    // The top bit of the last counted byte, up to the eighth, sets the sign. FF FF with n = 2 is
    // -1, while a third byte 00 turns the same bits into 65535.
    const Case cases[] = {
        {bytes({0xFF, 0xFF}), 2, -1},
        {bytes({0xFF, 0xFF, 0x00}), 3, 65535},
        {bytes({0x00, 0x80}), 2, -32768},
        {bytes({0x01, 0, 0, 0, 0, 0, 0, 0, 0x05}), 9, 1}, // the ninth byte adds nothing
        {bytes({0x80}), 1, -128},
        {bytes({0x7F, 0x99}), 1, 127}, // only n bytes count
        {bytes({0x54, 0x53, 0x52, 0x50}), 4, 0x50525354},
        {bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), 8, -1},
        {bytes({0, 0, 0, 0, 0, 0, 0, 0x80}), 8, std::numeric_limits<qint64>::min()},
        {bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0}), 9, std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoverCharListToInt(c.in, c.n), c.expected)
            << c.in.toHex().toStdString() << " n=" << c.n;
}

TEST(VXBaseDefine, ReadsPastTheEndThrowInsteadOfReadingOutside)
{
    EXPECT_THROW(CoverCharListToInt(bytes({1, 2}), 3), ShortDataError);
    EXPECT_THROW(CoverCharListToInt({}, 1), ShortDataError);
    // The ninth byte adds nothing to the value, yet it must be present when n is 9.
    EXPECT_THROW(CoverCharListToInt(bytes({1, 2, 3, 4, 5, 6, 7, 8}), 9), ShortDataError);
    EXPECT_THROW(CoverCharListToFloat(bytes({0, 0, 0x80})), ShortDataError);
    // Two floats need 8 bytes, so 7 are refused rather than giving one float.
    EXPECT_THROW(CoverCharListToFloatList(padded({}, 7), 2), ShortDataError);
    EXPECT_THROW(CoverIntListToSigned(bytes({1, 2, 3}), 2), ShortDataError);
}

TEST(VXBaseDefine, CoverIntListToSignedCutsIntoGroups)
{
    const QByteArray in = bytes({0x01, 0xFF, 0x7F, 0x80});
    EXPECT_EQ(CoverIntListToSigned(in, 1), (QList<qint64>{1, -1, 127, -128}));
    // 01 FF is 0xFF01, 65281 - 65536 = -255; 7F 80 is 0x807F, 32895 - 65536 = -32641.
    EXPECT_EQ(CoverIntListToSigned(in, 2), (QList<qint64>{-255, -32641}));
    EXPECT_TRUE(CoverIntListToSigned({}, 4).isEmpty());
}

TEST(VXBaseDefine, CoverCharListToFloat)
{
    EXPECT_EQ(CoverCharListToFloat(bytes({0x00, 0x00, 0x80, 0x3F})), 1.0);
    // Four FF bytes are a NaN bit pattern, but this one is mapped to -1.0; the NaN pattern on the
    // next line stays NaN.
    EXPECT_EQ(CoverCharListToFloat(bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1.0);
    EXPECT_TRUE(std::isnan(CoverCharListToFloat(bytes({0xFF, 0xFF, 0xFF, 0x7F}))));
    EXPECT_EQ(CoverCharListToFloat(bytes({0x00, 0x00, 0x80, 0xBF})), -1.0); // the real -1.0 too
    EXPECT_EQ(CoverCharListToFloatList(
                  bytes({0, 0, 0x80, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x40}), 3),
              (QList<double>{1.0, -1.0, 2.0}));
}

TEST(VXBaseDefine, GetDataStringTextFieldRules)
{
    struct Case {
        const char* what;
        QByteArray in;
        QString expected;
    };
    // A zero must end the text, and one control byte or byte above 127 before it empties the whole
    // result. Bytes after the zero are not judged: 41 00 C8 gives "A".
    const Case cases[] = {
        {"text then zero", padded(bytes({0x41, 0x42, 0x00, 0x43}), 17), "AB"},
        {"zero first", bytes({0x00, 0x41, 0x42, 0x43}), ""},
        {"byte above 127 before the zero", bytes({0x41, 0xC8, 0x00}), ""},
        {"byte above 127 after the zero", bytes({0x41, 0x00, 0xC8}), "A"},
        {"control byte before the zero", bytes({0x41, 0x0A, 0x00}), ""},
        {"field filled without a zero", QByteArray(17, 'x'), ""},
        {"sixteen characters and a zero", QByteArray(16, 'x') + QByteArray(1, '\0'),
         QString(16, 'x')},
        {"127 is taken", bytes({0x7F, 0x20, 0x00}), "\x7F "},
        {"empty field", QByteArray(), ""},
        {"ten 0xFF bytes", QByteArray(10, '\xFF'), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getDataString(c.in), c.expected) << c.what;
}

TEST(VXBaseDefine, CoverIntToList1KeepsTheLowByte)
{
    EXPECT_EQ(CoverIntToList1(-1), QList<int>{255});
    EXPECT_EQ(CoverIntToList1(0x1234), QList<int>{0x34});
}

TEST(VXBaseDefine, StrPathToUrlPath)
{
    const std::pair<QString, QString> cases[] = {
        {"a/b:(c)", "a%2Fb%3A%28c%29"},
        {"50%", "50%"},
        {"*\"/:?\\<>|$()", "%2A%22%2F%3A%3F%5C%3C%3E%7C%24%28%29"},
        {"Clean", "Clean"},
        {QString("Lead") + QChar(0x7F), "Lead%7F"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(strPathToUrlPath(in), out) << in.toStdString();
}

TEST(ByteReader, BoundsAreCheckedIn64Bits)
{
    const QByteArray data = bytes({1, 2, 3, 4, 5, 6});
    ByteReader r(data);
    EXPECT_FALSE(r.has(-1));
    EXPECT_FALSE(r.has(7));
    EXPECT_THROW(r.skip(-1), ShortDataError);
    EXPECT_THROW(r.take(std::numeric_limits<qint64>::max()), ShortDataError);
    // Counts whose byte size overflows 64 bits are refused, not wrapped.
    EXPECT_THROW(r.readFloatList(std::numeric_limits<qint64>::max() / 2), ShortDataError);
    // At 4 bytes per value this count would wrap to -4 in 64 bits.
    EXPECT_THROW(r.readInt32List(std::numeric_limits<qint64>::max()), ShortDataError);
    EXPECT_EQ(r.position(), 0); // a refused read consumes nothing
    EXPECT_EQ(r.readInt16(), 0x0201);
    // Making the sub-reader moves the outer one past its two bytes, from position 2 to 4, which
    // leaves 2 of the 6.
    ByteReader inner = r.sub(2);
    EXPECT_EQ(inner.readByte(), 3);
    EXPECT_EQ(inner.readByte(), 4);
    EXPECT_THROW(inner.readByte(), ShortDataError); // a sub-reader ends at its own end
    EXPECT_EQ(r.remaining(), 2);
    EXPECT_EQ(r.readInt8List(2), (QList<int>{5, 6}));
    EXPECT_TRUE(r.atEnd());
}
