#include "VXBaseDefine.h"

#include "ByteReader.h"

#include <array>
#include <utility>

namespace velantro {

qint64 CoverCharListToInt(QByteArrayView bytes, int n)
{
    return ByteReader(bytes).readInt(n);
}

QList<qint64> CoverIntListToSigned(QByteArrayView bytes, int width)
{
    // This check must precede the modulo, where a width of 0 would divide by zero.
    if (width < 1)
        throw std::invalid_argument("group width below 1");
    // With a width of 2, six bytes give three values and five bytes throw; no bytes give an empty
    // list.
    if (bytes.size() % width != 0)
        throw ShortDataError("byte list is not a whole number of groups");
    ByteReader reader(bytes);
    QList<qint64> values;
    values.reserve(bytes.size() / width);
    while (!reader.atEnd())
        values.append(reader.readInt(width));
    return values;
}

double CoverCharListToFloat(QByteArrayView bytes)
{
    return ByteReader(bytes).readFloat();
}

QList<double> CoverCharListToFloatList(QByteArrayView bytes, qint64 count)
{
    return ByteReader(bytes).readFloatList(count);
}

QString getDataString(QByteArrayView bytes)
{
    qint64 collected = 0;
    qint64 firstZero = -1;
    for (; collected < bytes.size(); ++collected) {
        const auto b = static_cast<uchar>(bytes[collected]);
        // A byte outside 0 and 32..127 ends the scan, so a zero after it is not seen: 'A', 10, 0
        // gives an empty string, while 'A', 'B', 0, 10 gives "AB".
        if (b != 0 && (b < 32 || b > 127))
            break;
        if (b == 0 && firstZero < 0)
            firstZero = collected;
    }
    if (firstZero <= 0) // no zero among the collected bytes, or a zero first
        return {};
    return QString::fromLatin1(bytes.first(firstZero));
}

QList<int> CoverIntToList1(qint64 value)
{
    // Keeps the low eight bits: 300 gives 44 and -1 gives 255.
    return {static_cast<int>(value & 0xFF)};
}

QString strPathToUrlPath(const QString& text)
{
    static constexpr std::array<std::pair<char16_t, const char*>, 13> codes{{
        {u'*', "%2A"},
        {u'"', "%22"},
        {u'/', "%2F"},
        {u':', "%3A"},
        {u'?', "%3F"},
        {u'\\', "%5C"},
        {u'<', "%3C"},
        {u'>', "%3E"},
        {u'|', "%7C"},
        {u'$', "%24"},
        {u'(', "%28"},
        {u')', "%29"},
        // DEL may stand in a preset name but has no place in a file name.
        {u'\x7F', "%7F"},
    }};
    QString result = text;
    for (const auto& [ch, code] : codes)
        result.replace(QChar(ch), QLatin1String(code));
    return result;
}

} // namespace velantro
