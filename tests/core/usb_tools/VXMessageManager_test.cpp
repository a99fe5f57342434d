#include "core/usb_tools/VXMessageManager.h"

#include <gtest/gtest.h>

using namespace velantro;

namespace {

// The tables space their bytes for reading: "ff ff" gives two bytes and "" gives none.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Takes the type before the length, the reverse of the order in which the element itself is
// filled.
VXMapDataEle element(const char* type, int length, VXValue value)
{
    return {length, QString::fromLatin1(type), std::move(value)};
}

} // namespace

TEST(VXMessageManager, EncodesEachElementTypeAsTheTableGives)
{
    struct Case {
        const char* name;
        VXMapDataEle element;
        const char* bytes;
    };
    const QString longText = QStringLiteral("0123456789é123456789"); // 21 UTF-8 bytes (é takes two)
    // Three results are worth working out. 300 is 0x012c, so one byte keeps 2c. The two bytes of é
    // lie at offsets 10 and 11, so a field of 11 ends after c3. An int16Array counts its elements
    // as the length halved and rounded up: 5 gives 3 elements, hence 6 bytes, more than the length
    // says.
    const Case cases[] = {
        {"int -1 in 4", element("int", 4, qint64{-1}), "ff ff ff ff"},
        {"int -2 in 10 keeps the sign fill", element("int", 10, qint64{-2}),
         "fe ff ff ff ff ff ff ff ff ff"},
        {"int 300 in 1 drops high bits", element("int", 1, qint64{300}), "2c"},
        {"int little-endian", element("int", 4, qint64{0x01020304}), "04 03 02 01"},
        {"int positive beyond 8 bytes", element("int", 9, qint64{1}), "01 00 00 00 00 00 00 00 00"},
        {"int of length 0", element("int", 0, qint64{7}), ""},
        {"string padded", element("string", 16, QStringLiteral("abc")),
         "61 62 63 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        {"string cut to its field", element("string", 16, longText),
         "30 31 32 33 34 35 36 37 38 39 c3 a9 31 32 33 34"},
        {"string cut inside a character", element("string", 11, longText),
         "30 31 32 33 34 35 36 37 38 39 c3"},
        {"charArray padded", element("charArray", 4, QList<qint64>{1, 2}), "01 02 00 00"},
        {"charArray cut", element("charArray", 4, QList<qint64>{1, 2, 3, 4, 5}), "01 02 03 04"},
        {"charArray low byte", element("charArray", 4, QList<qint64>{0x1FF}), "ff 00 00 00"},
        {"charArray empty", element("charArray", 0, QList<qint64>{}), ""},
        {"float ignores length", element("float", 9, 1.0), "00 00 80 3f"},
        {"float rounds to single", element("float", 4, 0.1), "cd cc cc 3d"},
        {"float negative", element("float", 4, -2.5), "00 00 20 c0"},
        {"int8Array", element("int8Array", 3, QList<qint64>{1, -1, 0x102}), "01 ff 02"},
        {"int16Array of length 3 takes 2 elements", element("int16Array", 3, QList<qint64>{1, 2}),
         "01 00 02 00"},
        {"int16Array of length 5 takes 3 elements",
         element("int16Array", 5, QList<qint64>{1, 2, -1}), "01 00 02 00 ff ff"},
        {"intArray", element("intArray", 8, QList<qint64>{1, -1}), "01 00 00 00 ff ff ff ff"},
        {"intArray ignores extra values", element("intArray", 4, QList<qint64>{5, 6}),
         "05 00 00 00"},
        {"floatArray", element("floatArray", 8, QList<double>{1.0, -1.0}),
         "00 00 80 3f 00 00 80 bf"},
        {"unknown type adds nothing", element("bool", 4, qint64{1}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bytes =
            VXMessageManager::makeDataList(VXPayload{{QStringLiteral("x"), c.element}});
        ASSERT_TRUE(bytes.has_value());
        // Compared as text so that a mismatch prints readable bytes.
        EXPECT_EQ(bytes->toHex(' '), hex(c.bytes).toHex(' '));
    }
}

TEST(VXMessageManager, EncodesElementsInInsertionOrderWithoutNames)
{
    VXPayload payload{
        {QStringLiteral("type"), VXMapDataEle::makeInt(0x01BB0005)},
        {QStringLiteral("skipped"), element("bool", 4, qint64{1})},
        {QStringLiteral("value"), VXMapDataEle::makeFloat(1.0)},
        {QStringLiteral("name"), VXMapDataEle::makeString(QStringLiteral("A"), 2)},
    };
    // Re-inserting a name replaces the element in place.
    payload.insert(QStringLiteral("type"), VXMapDataEle::makeInt(2, 1));
    // 02 is the replaced integer, now one byte long and still in first place. The unknown element
    // adds nothing, 00 00 80 3f is 1.0, and 41 00 is "A" padded to two bytes.
    EXPECT_EQ(VXMessageManager::makeDataList(payload)->toHex(' '),
              hex("02 00 00 80 3f 41 00").toHex(' '));
    EXPECT_EQ(VXMessageManager::makeDataList(VXPayload{})->size(), 0);
}

TEST(VXMessageManager, RejectsValuesOfTheWrongKindAndShortArrays)
{
    struct Case {
        const char* name;
        VXMapDataEle element;
    };
    // The short arrays turn on the element count: length 8 asks for two 4-byte elements and length
    // 5 for three 2-byte ones. Missing values are an error here, not filled with zeros as in a
    // charArray.
    const Case cases[] = {
        {"int holding a real", element("int", 4, 1.5)},
        {"int holding a text", element("int", 4, QStringLiteral("1"))},
        {"string holding an integer", element("string", 4, qint64{1})},
        {"charArray holding a text", element("charArray", 4, QStringLiteral("ab"))},
        {"float holding a text", element("float", 4, QStringLiteral("1.0"))},
        {"intArray holding reals", element("intArray", 4, QList<double>{1.0})},
        {"floatArray holding integers", element("floatArray", 4, QList<qint64>{1})},
        {"intArray too short", element("intArray", 8, QList<qint64>{1})},
        {"int16Array too short for a rounded-up count",
         element("int16Array", 5, QList<qint64>{1, 2})},
        {"floatArray too short", element("floatArray", 8, QList<double>{1.0})},
        {"negative length", element("string", -1, QStringLiteral("a"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // The good element comes first, so the error has to name the one that failed, and the part
        // already encoded must not come back as a result.
        const VXPayload payload{{QStringLiteral("first"), VXMapDataEle::makeInt(1)},
                                {QStringLiteral("bad"), c.element}};
        EXPECT_FALSE(VXMessageManager::makeDataList(payload, &error).has_value());
        EXPECT_TRUE(error.contains(QStringLiteral("bad"))) << error.toStdString();
    }
}

TEST(VXMessageManager, CoverIntToListAndFloat)
{
    EXPECT_EQ(VXMessageManager::coverIntToList(-1, 2), hex("ff ff"));
    EXPECT_EQ(VXMessageManager::coverIntToList(0x1122334455667788LL, 8),
              hex("88 77 66 55 44 33 22 11"));
    EXPECT_EQ(VXMessageManager::coverIntToList(5, 0), QByteArray());
    // 1e300 is beyond the range of a 32-bit float and becomes infinity, 0x7f800000 before the
    // bytes are put in little-endian order; the negative value keeps its sign bit.
    EXPECT_EQ(VXMessageManager::coverFloatTocharList(1e300), hex("00 00 80 7f"));
    EXPECT_EQ(VXMessageManager::coverFloatTocharList(-1e300), hex("00 00 80 ff"));
}
