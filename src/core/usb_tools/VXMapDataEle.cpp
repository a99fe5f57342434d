/*
 * Stores message payloads as named, typed elements in insertion order and turns an element into
 * text for diagnostics. Inserting and finding both walk the vector comparing names, which keeps
 * each name unique.
 */
#include "VXMapDataEle.h"

#include <QStringList>

namespace velantro {

namespace {
QString valueText(const VXValue& value)
{
    // Each alternative of VXValue has its own overload; a type added to the variant needs one here
    // too.
    struct Visitor {
        QString operator()(std::monostate) const { return QStringLiteral("null"); }
        QString operator()(qint64 v) const { return QString::number(v); }
        QString operator()(double v) const { return QString::number(v); }
        QString operator()(const QString& v) const { return v; }
        QString operator()(const QList<qint64>& v) const
        {
            QStringList parts;
            for (qint64 x : v)
                parts << QString::number(x);
            return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
        }
        QString operator()(const QList<double>& v) const
        {
            QStringList parts;
            for (double x : v)
                parts << QString::number(x);
            return QStringLiteral("[%1]").arg(parts.join(QStringLiteral(", ")));
        }
    };
    return std::visit(Visitor{}, value);
}
} // namespace

QString VXMapDataEle::toString() const
{
    // Type and value are filled in by one arg() call, so a value text that contains "%3" is not
    // substituted again.
    return QStringLiteral("length: %1 --- type: %2 --- value: %3")
        .arg(length)
        .arg(type, valueText(value));
}

VXPayload::VXPayload(std::initializer_list<std::pair<QString, VXMapDataEle>> elements)
{
    // Going through insert() means a repeated name keeps its first position and takes the last
    // element.
    for (const auto& [name, element] : elements)
        insert(name, element);
}

void VXPayload::insert(const QString& name, VXMapDataEle element)
{
    for (auto& [existing, value] : m_elements) {
        if (existing == name) {
            value = std::move(element);
            return;
        }
    }
    m_elements.emplace_back(name, std::move(element));
}

const VXMapDataEle* VXPayload::find(const QString& name) const
{
    for (const auto& [existing, value] : m_elements) {
        // The pointer leads into the vector, so inserting a new name may invalidate it.
        if (existing == name)
            return &value;
    }
    return nullptr;
}

} // namespace velantro
