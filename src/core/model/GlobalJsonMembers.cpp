/*
 * Converts JSON members to Qt values and back, reporting trouble through return values instead of
 * exceptions. The integer readers share one path: find the member, convert it through asInt or
 * asIntList, and on failure store a message and return nullopt. An `error` string is written only
 * on failure, so a success leaves any earlier text in place. Text comes in through parseObject and
 * goes out through dumpText.
 */
#include "GlobalJsonMembers.h"

#include <limits>

namespace velantro::globaljson {

// `error` may be null, for callers that need only the nullopt.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

namespace {

QString problem(const char* member, const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(member), QString::fromUtf8(what));
}

std::optional<int> asInt(const Json& value)
{
    // Unsigned must be tested first, because is_number_integer() is true for unsigned values too.
    // Read as int64, 18446744073709551615 would become -1 and pass the range check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<QList<int>> asIntList(const Json& value)
{
    if (!value.is_array())
        return std::nullopt;
    QList<int> list;
    // One bad entry rejects the whole list: [1, 2.0] gives nullopt, while [] gives an empty list.
    for (const Json& entry : value) {
        const auto v = asInt(entry);
        if (!v)
            return std::nullopt;
        list.append(*v);
    }
    return list;
}

} // namespace

std::optional<int> readInt(const Json& object, const char* member, QString* error)
{
    // find() on a value that is not an object returns end(), so that case is also reported as
    // missing.
    auto it = object.find(member);
    if (it == object.end()) {
        setError(error, problem(member, "missing"));
        return std::nullopt;
    }
    auto v = asInt(*it);
    if (!v)
        setError(error, problem(member, "not an integer"));
    return v;
}

std::optional<double> readReal(const Json& object, const char* member, QString* error)
{
    auto it = object.find(member);
    if (it == object.end()) {
        setError(error, problem(member, "missing"));
        return std::nullopt;
    }
    if (!it->is_number_float()) {
        setError(error, problem(member, "not a real with a fraction part"));
        return std::nullopt;
    }
    return it->get<double>();
}

std::optional<QList<int>> readIntList(const Json& object, const char* member, QString* error)
{
    auto it = object.find(member);
    if (it == object.end()) {
        setError(error, problem(member, "missing"));
        return std::nullopt;
    }
    auto v = asIntList(*it);
    if (!v)
        setError(error, problem(member, "not an array of integers"));
    return v;
}

std::optional<QList<QList<int>>> readIntLists(const Json& object, const char* member, QString* error)
{
    auto it = object.find(member);
    if (it == object.end()) {
        setError(error, problem(member, "missing"));
        return std::nullopt;
    }
    QList<QList<int>> lists;
    // A non-array and a bad inner list end in the same message below; inner lengths are not
    // checked and may differ.
    bool ok = it->is_array();
    if (ok) {
        for (const Json& entry : *it) {
            auto list = asIntList(entry);
            if (!list) {
                ok = false;
                break;
            }
            lists.append(*list);
        }
    }
    if (!ok) {
        setError(error, problem(member, "not an array of arrays of integers"));
        return std::nullopt;
    }
    return lists;
}

std::optional<Json> parseObject(const QString& text, QString* error)
{
    const QByteArray utf8 = text.toUtf8();
    // The final false turns parse exceptions off, so a syntax error or empty text comes back as a
    // discarded value.
    Json value = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
    if (value.is_discarded()) {
        setError(error, QStringLiteral("not JSON"));
        return std::nullopt;
    }
    if (!value.is_object()) {
        setError(error, QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    return value;
}

QString dumpText(const Json& value)
{
    return QString::fromStdString(value.dump());
}

Json toJson(const QList<int>& list)
{
    // Starting from array() matters for an empty list: a default Json is null, which asIntList
    // would refuse on reading back.
    Json array = Json::array();
    for (int v : list)
        array.push_back(v);
    return array;
}

Json toJson(const QList<QList<int>>& lists)
{
    Json array = Json::array();
    for (const auto& list : lists)
        array.push_back(toJson(list));
    return array;
}

} // namespace velantro::globaljson
