#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace velantro {

// Conversions of the pedal's little-endian byte data. Each reads through a
// ByteReader, so a list shorter than the read throws ShortDataError.

// The first n bytes as a sign-extended integer of 8n bits (n 1 to 8); for n
// above 8 the first eight bytes summed as byte i << 8i, the rest adding nothing.
qint64 CoverCharListToInt(QByteArrayView bytes, int n);
// Groups of `width` bytes from the start, each read as CoverCharListToInt.
// A length that is not a multiple of width throws ShortDataError.
QList<qint64> CoverIntListToSigned(QByteArrayView bytes, int width);
// The first four bytes as a single-precision real; FF FF FF FF gives -1.0.
double CoverCharListToFloat(QByteArrayView bytes);
// `count` reals from consecutive four-byte groups.
QList<double> CoverCharListToFloatList(QByteArrayView bytes, qint64 count);
// A fixed-width, zero-terminated ASCII field. The bytes are taken while each
// is 0 or 32..127; the text is what comes before the first 0 among them. No
// 0 among them, or a 0 first, gives the empty text, so a field filled to its
// last byte, or holding a byte outside 32..127 before its 0, reads as empty.
QString getDataString(QByteArrayView bytes);
// {value & 0xFF}.
QList<int> CoverIntToList1(qint64 value);
// Percent-codes the twelve characters * " / : ? \ < > | $ ( ) so that a preset
// name can be part of a file name. '%' itself stays; nothing turns it back.
QString strPathToUrlPath(const QString& text);

} // namespace velantro
