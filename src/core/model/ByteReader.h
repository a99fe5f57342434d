#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace velantro {

// A read asked for bytes that are not there.
class ShortDataError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The one way device and file bytes are read. Every read checks first that
// its bytes are there and throws ShortDataError otherwise; positions, counts
// and sizes are 64-bit, so no length taken from the data can wrap. Integers
// are little-endian two's complement. The reader does not own the bytes.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(QByteArrayView bytes) : m_data(bytes) {}

    qint64 size() const { return m_data.size(); }
    qint64 position() const { return m_pos; }
    qint64 remaining() const { return size() - m_pos; }
    bool atEnd() const { return remaining() == 0; }
    // False for a negative count too.
    bool has(qint64 count) const { return count >= 0 && count <= remaining(); }

    void skip(qint64 count);
    // The next `count` bytes, consumed.
    QByteArrayView take(qint64 count);
    // A reader over the next `count` bytes, consumed from this one.
    ByteReader sub(qint64 count) { return ByteReader(take(count)); }
    // Everything not read yet, consumed.
    QByteArrayView rest() { return take(remaining()); }

    quint8 readByte();
    // `width` bytes (at least 1). Widths 1 to 8 are sign-extended; above 8 the
    // first eight bytes are summed as byte i << 8i and the others add nothing.
    qint64 readInt(int width);
    qint32 readInt32() { return static_cast<qint32>(readInt(4)); }
    qint16 readInt16() { return static_cast<qint16>(readInt(2)); }
    // Single precision widened to double; the pattern FF FF FF FF reads as -1.0.
    double readFloat();

    QList<int> readInt8List(qint64 count);
    QList<int> readUInt8List(qint64 count);
    QList<int> readInt32List(qint64 count);
    QList<double> readFloatList(qint64 count);
    // A fixed-width zero-terminated ASCII field (see getDataString).
    QString readText(qint64 width);

private:
    // Throws unless `count` items of `width` bytes are there.
    void require(qint64 count, qint64 width = 1) const;
    template <class T, class ReadOne>
    QList<T> readList(qint64 count, qint64 width, ReadOne readOne);

    QByteArrayView m_data;
    qint64 m_pos = 0;
};

} // namespace velantro
