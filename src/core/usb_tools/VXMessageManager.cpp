#include "VXMessageManager.h"

#include "core/common/WindowContext.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace velantro {

namespace {

// How many array elements a byte length calls for: the length divided by the
// element size, rounded up (a 5-byte int16 array carries 3 elements).
qsizetype elementCount(int length, int elementSize)
{
    return (static_cast<qsizetype>(length) + elementSize - 1) / elementSize;
}

bool fail(QString* error, const QString& name, const VXMapDataEle& element, const char* why)
{
    if (error)
        *error = QStringLiteral("element \"%1\" (%2): %3")
                     .arg(name, element.toString(), QString::fromUtf8(why));
    return false;
}

template <class T> const QList<T>* listOf(const VXMapDataEle& element)
{
    // Null when the variant holds another alternative, which the callers report as an error; an
    // empty list still gives a pointer.
    return std::get_if<QList<T>>(&element.value);
}

void appendLittleEndian(QByteArray& out, quint64 value, int bytes)
{
    // Lowest byte first, and bits above the asked width are dropped: 300 (0x12C) in one byte
    // becomes 2C, and -2 in two bytes becomes FE FF.
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The 4 little-endian bytes of `value` rounded to single precision. Out of the
// single range rounds to infinity (a plain cast would be undefined).
void appendSingle(QByteArray& out, double value)
{
    float single;
    // NaN and the infinities fail the isfinite test and take the plain cast, which keeps them.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        single = value > 0 ? std::numeric_limits<float>::infinity()
                           : -std::numeric_limits<float>::infinity();
    else
        single = static_cast<float>(value);
    quint32 bits = 0;
    // Copies the bit pattern without breaking the aliasing rules: 1.0 is 0x3F800000 and goes out
    // as 00 00 80 3F.
    std::memcpy(&bits, &single, sizeof bits);
    appendLittleEndian(out, bits, 4);
}

bool encodeElement(QByteArray& out, const QString& name, const VXMapDataEle& e, QString* error)
{
    const QString& type = e.type;
    // A single float takes 4 bytes whatever its length says, so a negative length is an error only
    // for the other types, unknown ones included.
    const bool lengthUsed = type != QLatin1String("float");
    if (lengthUsed && e.length < 0)
        return fail(error, name, e, "negative length");

    if (type == QLatin1String("int")) {
        const auto* v = std::get_if<qint64>(&e.value);
        if (!v)
            return fail(error, name, e, "value is not an integer");
        out.append(VXMessageManager::coverIntToList(*v, e.length));
    } else if (type == QLatin1String("string")) {
        const auto* v = std::get_if<QString>(&e.value);
        if (!v)
            return fail(error, name, e, "value is not a text");
        // Cut to the field or zero-filled; a cut may split a multi-byte character.
        QByteArray utf8 = v->toUtf8().left(e.length);
        // left() has already capped the size at the length, so the fill count is never negative. A
        // text that fills the field gets no terminating zero.
        utf8.append(QByteArray(e.length - utf8.size(), '\0'));
        out.append(utf8);
    } else if (type == QLatin1String("charArray")) {
        const auto* v = listOf<qint64>(e);
        if (!v)
            return fail(error, name, e, "value is not a list of integers");
        // A short list is zero-filled here, whereas the typed arrays below refuse one. Values past
        // the length are ignored.
        for (qsizetype i = 0; i < e.length; ++i)
            out.append(i < v->size() ? static_cast<char>(v->at(i) & 0xFF) : '\0');
    } else if (type == QLatin1String("float")) {
        const auto* v = std::get_if<double>(&e.value);
        if (!v)
            return fail(error, name, e, "value is not a real number");
        appendSingle(out, *v);
    } else if (type == QLatin1String("int8Array") || type == QLatin1String("int16Array") ||
               type == QLatin1String("intArray")) {
        const int size = type == QLatin1String("int8Array")    ? 1
                         : type == QLatin1String("int16Array") ? 2
                                                               : 4;
        const auto* v = listOf<qint64>(e);
        if (!v)
            return fail(error, name, e, "value is not a list of integers");
        // The length counts bytes, not elements, and whole elements are written: a 5-byte
        // int16Array needs 3 values and adds 6 bytes.
        const qsizetype count = elementCount(e.length, size);
        if (v->size() < count)
            return fail(error, name, e, "fewer values than the length needs");
        for (qsizetype i = 0; i < count; ++i)
            appendLittleEndian(out, static_cast<quint64>(v->at(i)), size);
    } else if (type == QLatin1String("floatArray")) {
        const auto* v = listOf<double>(e);
        if (!v)
            return fail(error, name, e, "value is not a list of real numbers");
        const qsizetype count = elementCount(e.length, 4);
        if (v->size() < count)
            return fail(error, name, e, "fewer values than the length needs");
        for (qsizetype i = 0; i < count; ++i)
            appendSingle(out, v->at(i));
    }
    // Any other type adds nothing; the elements after it are still encoded.
    return true;
}

} // namespace

VXMessageManager& VXMessageManager::sharedInstance(WindowContext& context)
{
    return context.service<VXMessageManager>();
}

std::optional<QByteArray> VXMessageManager::makeDataList(const VXPayload& payload, QString* error)
{
    QByteArray out;
    qsizetype expected = 0;
    // Only a capacity estimate: rounded-up arrays add more than their length and unknown types add
    // nothing. qMax keeps a negative length, rejected later, from lowering the sum.
    for (const auto& [name, element] : payload)
        expected += element.type == QLatin1String("float") ? 4 : qMax(element.length, 0);
    out.reserve(expected);
    for (const auto& [name, element] : payload) {
        if (!encodeElement(out, name, element, error))
            return std::nullopt;
    }
    return out;
}

QByteArray VXMessageManager::coverIntToList(qint64 value, int count)
{
    QByteArray out;
    if (count <= 0)
        return out;
    out.reserve(count);
    const char fill = value < 0 ? '\xFF' : '\0';
    // Shifting a 64-bit value by 64 or more is undefined, so bytes from the ninth on use the fill:
    // -2 with a count of 10 gives FE and nine FF.
    for (int i = 0; i < count; ++i)
        out.append(i < 8 ? static_cast<char>((static_cast<quint64>(value) >> (8 * i)) & 0xFF)
                         : fill);
    return out;
}

QByteArray VXMessageManager::coverFloatTocharList(double value)
{
    QByteArray out;
    out.reserve(4);
    appendSingle(out, value);
    return out;
}

} // namespace velantro
