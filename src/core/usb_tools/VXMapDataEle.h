#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>
#include <variant>
#include <vector>

namespace velantro {

// The value of one payload element: an integer, a real, a text or a list.
using VXValue = std::variant<std::monostate, qint64, double, QString, QList<qint64>, QList<double>>;

// One typed element of a message payload. `length` is the byte size the element
// occupies (for arrays: of the array part); "float" ignores it.
struct VXMapDataEle {
    int length = 0;
    QString type; // "int", "string", "charArray", "float", "int8Array", "int16Array", "intArray",
                  // "floatArray"
    VXValue value;

    static VXMapDataEle makeInt(qint64 v, int length = 4)
    {
        return {length, QStringLiteral("int"), v};
    }
    // The usual width of indexes, values and sub-types on the wire.
    static VXMapDataEle makeInt32(qint64 v) { return makeInt(v, 4); }
    static VXMapDataEle makeFloat(double v) { return {4, QStringLiteral("float"), v}; }
    static VXMapDataEle makeString(const QString& v, int length)
    {
        return {length, QStringLiteral("string"), v};
    }
    static VXMapDataEle makeCharArray(QList<qint64> v, int length)
    {
        return {length, QStringLiteral("charArray"), std::move(v)};
    }
    static VXMapDataEle makeIntArray(QList<qint64> v, int length,
                                     const QString& type = QStringLiteral("intArray"))
    {
        return {length, type, std::move(v)};
    }
    static VXMapDataEle makeFloatArray(QList<double> v, int length)
    {
        return {length, QStringLiteral("floatArray"), std::move(v)};
    }

    // "length: <n> --- type: <t> --- value: <v>", for diagnostics.
    QString toString() const;
};

// A payload: elements by name in insertion order. Names are labels for the
// sender only and are never sent. Inserting an existing name replaces the
// element in place.
class VXPayload {
public:
    VXPayload() = default;
    VXPayload(std::initializer_list<std::pair<QString, VXMapDataEle>> elements);

    void insert(const QString& name, VXMapDataEle element);
    const VXMapDataEle* find(const QString& name) const;
    bool isEmpty() const { return m_elements.empty(); }
    int size() const { return static_cast<int>(m_elements.size()); }

    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    std::vector<std::pair<QString, VXMapDataEle>> m_elements;
};

} // namespace velantro
