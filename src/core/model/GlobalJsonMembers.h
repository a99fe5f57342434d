#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velantro::globaljson {

// Strict member readers shared by the global settings and global EQ forms:
// a member must be present with exactly its JSON type. Integers must fit an int;
// reals must be written with a fraction part (nlohmann keeps 1 and 1.0 apart).
// Each returns nullopt and writes "<member>: <problem>" into `error`.
using Json = nlohmann::ordered_json;

std::optional<int> readInt(const Json& object, const char* member, QString* error);
std::optional<double> readReal(const Json& object, const char* member, QString* error);
std::optional<QList<int>> readIntList(const Json& object, const char* member, QString* error);
std::optional<QList<QList<int>>> readIntLists(const Json& object, const char* member, QString* error);

// Decodes `text` as one JSON object; nullopt (with the reason) for anything else.
std::optional<Json> parseObject(const QString& text, QString* error);

QString dumpText(const Json& value);

inline Json toJson(int value)
{
    return Json(value);
}
Json toJson(const QList<int>& list);
Json toJson(const QList<QList<int>>& lists);

void setError(QString* error, const QString& text);

} // namespace velantro::globaljson
