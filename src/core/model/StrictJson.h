#pragma once

#include <nlohmann/json.hpp>

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace velantro {

// Helpers for the program's strict JSON forms. Members keep insertion order;
// a reader demands every required member with its JSON type, takes integers
// only where integers are meant (and in int range) and reals only where reals
// are meant (a whole number written without a fraction part is rejected);
// writers write every real with a fraction part.
using Json = nlohmann::ordered_json;

// A JSON text or value that breaks its form; the message names the member.
class JsonFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a whole JSON text; a syntax error throws JsonFormatError.
Json parseJsonText(QByteArrayView utf8);
QString jsonText(const Json& value);

// `object` must be a JSON object holding `name`.
const Json& requireMember(const Json& object, const char* name);
// As requireMember, and the member must itself be an object.
const Json& requireObject(const Json& object, const char* name);

int jsonToInt(const Json& value, const char* name);
double jsonToReal(const Json& value, const char* name);

// Optional integer: absent or null gives nullopt.
std::optional<int> readOptionalInt(const Json& object, const char* name);
// Required array member; null, where the form allows an absent list, gives nullopt.
std::optional<QList<int>> readIntListOrNull(const Json& object, const char* name);
std::optional<QList<double>> readRealListOrNull(const Json& object, const char* name);

// A real with a fraction part; a non-finite value, which JSON cannot hold, as 0.0.
Json realToJson(double value);
Json optionalIntToJson(const std::optional<int>& value);
Json intListToJson(const std::optional<QList<int>>& list);
Json realListToJson(const std::optional<QList<double>>& list);

} // namespace velantro
