/*
 * Reads and writes strict JSON values, with every broken rule ending in a JsonFormatError. Readers
 * reach a required member through requireMember, then pass it to a converter that checks its exact
 * type. The list readers and writers mirror each other: an absent list is null in JSON and nullopt
 * in C++, distinct from an empty one.
 */
#include "StrictJson.h"

#include <cmath>
#include <limits>
#include <string>

namespace velantro {

namespace {

// Being noreturn lets jsonToInt end in a call to it without a return value.
[[noreturn]] void fail(const char* name, const char* what)
{
    throw JsonFormatError(std::string("\"") + name + "\": " + what);
}

} // namespace

Json parseJsonText(QByteArrayView utf8)
{
    try {
        return Json::parse(utf8.begin(), utf8.end());
    } catch (const Json::exception& e) {
        // Library exceptions are rethrown as the one type the other helpers throw, so a caller
        // needs a single handler.
        throw JsonFormatError(e.what());
    }
}

QString jsonText(const Json& value)
{
    // Replacing invalid UTF-8 never happens for text we built from QStrings,
    // but dump() would throw on it otherwise.
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// The result refers into `object`, which must outlive it; passing a temporary would leave it
// dangling.
const Json& requireMember(const Json& object, const char* name)
{
    if (!object.is_object())
        fail(name, "not inside an object");
    auto it = object.find(name);
    if (it == object.end())
        fail(name, "missing");
    return *it;
}

const Json& requireObject(const Json& object, const char* name)
{
    const Json& member = requireMember(object, name);
    if (!member.is_object())
        fail(name, "not an object");
    return member;
}

int jsonToInt(const Json& value, const char* name)
{
    // Unsigned values also count as integers, so they are handled first; a huge one read as int64
    // could wrap into the int range.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            fail(name, "integer out of range");
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            fail(name, "integer out of range");
        return static_cast<int>(v);
    }
    fail(name, "not an integer");
}

double jsonToReal(const Json& value, const char* name)
{
    if (!value.is_number_float())
        fail(name, "not a real with a fraction part");
    return value.get<double>();
}

std::optional<int> readOptionalInt(const Json& object, const char* name)
{
    auto it = object.find(name);
    // Only absence and null are forgiven: a present "5" or 5.0 still throws in jsonToInt.
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return jsonToInt(*it, name);
}

namespace {

template <class T, class Convert>
std::optional<QList<T>> readList(const Json& object, const char* name, Convert convert)
{
    const Json& member = requireMember(object, name);
    // A missing member has already thrown, so nullopt here means an explicit null; [] goes on to
    // give an empty list.
    if (member.is_null())
        return std::nullopt;
    if (!member.is_array())
        fail(name, "not an array");
    QList<T> list;
    list.reserve(static_cast<qsizetype>(member.size()));
    // Elements are converted under the list's own name, so an error names the list and not the
    // position.
    for (const Json& element : member)
        list.append(convert(element, name));
    return list;
}

} // namespace

std::optional<QList<int>> readIntListOrNull(const Json& object, const char* name)
{
    return readList<int>(object, name, jsonToInt);
}

std::optional<QList<double>> readRealListOrNull(const Json& object, const char* name)
{
    return readList<double>(object, name, jsonToReal);
}

Json realToJson(double value)
{
    // The fallback is 0.0 and not 0, since an integer would be refused by jsonToReal on reading
    // back.
    return std::isfinite(value) ? Json(value) : Json(0.0);
}

Json optionalIntToJson(const std::optional<int>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json intListToJson(const std::optional<QList<int>>& list)
{
    if (!list)
        return nullptr;
    Json array = Json::array();
    for (int v : *list)
        array.push_back(v);
    return array;
}

Json realListToJson(const std::optional<QList<double>>& list)
{
    if (!list)
        return nullptr;
    Json array = Json::array();
    for (double v : *list)
        array.push_back(realToJson(v));
    return array;
}

} // namespace velantro
