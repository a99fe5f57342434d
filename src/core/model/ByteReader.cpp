/*
 * Decodes numbers, lists and texts from borrowed bytes while one position moves forward. The reads
 * rest on require, which throws before the position changes, so a read that runs short leaves the
 * reader where it was. List readers check their whole length first and then decode entry by entry
 * with the single-value readers.
 */
#include "ByteReader.h"

#include "VXBaseDefine.h"

#include <bit>
#include <cstring>
#include <limits>

namespace velantro {

namespace {

qint64 littleEndian(const uchar* p, int width)
{
    quint64 sum = 0;
    const int used = width < 8 ? width : 8;
    for (int i = 0; i < used; ++i)
        sum |= quint64(p[i]) << (8 * i);
    // The last byte holds the sign: FE FF with width 2 sums to 0xFFFE and becomes -2. Width 8
    // fills the value already, and a shift by 64 would be undefined.
    if (width < 8 && (p[width - 1] & 0x80) != 0)
        sum |= ~quint64(0) << (8 * width); // sign extension
    return static_cast<qint64>(sum);
}

} // namespace

// The division rounds down to whole items: with 10 bytes left and width 4, two items fit and a
// count of 3 throws.
void ByteReader::require(qint64 count, qint64 width) const
{
    // count * width may not fit: compare by division instead.
    if (count < 0 || width < 0 || (width > 0 && count > remaining() / width))
        throw ShortDataError("byte data too short");
}

void ByteReader::skip(qint64 count)
{
    require(count);
    m_pos += count;
}

QByteArrayView ByteReader::take(qint64 count)
{
    require(count);
    QByteArrayView part = m_data.sliced(m_pos, count);
    m_pos += count;
    return part;
}

quint8 ByteReader::readByte()
{
    require(1);
    return static_cast<quint8>(m_data[m_pos++]);
}

qint64 ByteReader::readInt(int width)
{
    if (width < 1)
        throw std::invalid_argument("integer width below 1");
    const auto* p = reinterpret_cast<const uchar*>(take(width).data());
    return littleEndian(p, width);
}

double ByteReader::readFloat()
{
    const auto bits = static_cast<quint32>(readInt(4));
    // Tested on the bits because this pattern is a NaN as a float, and a NaN equals nothing, not
    // even itself.
    if (bits == 0xFFFFFFFFu)
        return -1.0;
    return static_cast<double>(std::bit_cast<float>(bits));
}

// `count` values of `width` bytes each, all checked to be there before the
// list is allocated, so a huge count from the data fails instead of reserving.
template <class T, class ReadOne>
QList<T> ByteReader::readList(qint64 count, qint64 width, ReadOne readOne)
{
    require(count, width);
    QList<T> list;
    list.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        list.append(readOne());
    return list;
}

QList<int> ByteReader::readInt8List(qint64 count)
{
    // The cast to qint8 makes byte FF read as -1; readUInt8List gives 255 for it.
    return readList<int>(count, 1, [this] { return int(static_cast<qint8>(readByte())); });
}

QList<int> ByteReader::readUInt8List(qint64 count)
{
    return readList<int>(count, 1, [this] { return int(readByte()); });
}

QList<int> ByteReader::readInt32List(qint64 count)
{
    return readList<int>(count, 4, [this] { return readInt32(); });
}

QList<double> ByteReader::readFloatList(qint64 count)
{
    return readList<double>(count, 4, [this] { return readFloat(); });
}

QString ByteReader::readText(qint64 width)
{
    return getDataString(take(width));
}

} // namespace velantro
