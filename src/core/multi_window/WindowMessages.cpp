#include "WindowMessages.h"

#include "core/common/common.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelPreset.h"

#include <exception>
#include <iterator>

namespace velantro {

namespace {

using Json = nlohmann::ordered_json;

// A JSON text carried as a JSON string: the inner text, or nothing.
std::optional<QString> innerText(const Json& value)
{
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

void setError(QString* error, const QString& why)
{
    if (error)
        *error = why;
}

} // namespace

std::optional<WindowStart> readWindowStartArgument(const QString& text, QString* error)
{
    const std::string utf8 = text.toStdString();
    const Json start = utf8.empty() ? Json::object() : Json::parse(utf8, nullptr, false);
    if (start.is_discarded() || !start.is_object()) {
        setError(error, QStringLiteral("the start argument is not a JSON object"));
        return std::nullopt;
    }
    const std::string keyText = start.contains("key") && start["key"].is_string()
                                    ? start["key"].get<std::string>()
                                    : std::string();
    const auto key = enumFromString(windowKeyValues(), QString::fromStdString(keyText), error);
    if (!key)
        return std::nullopt;
    WindowStart read;
    read.key = *key;
    if (start.contains("title") && start["title"].is_string())
        read.title = QString::fromStdString(start["title"].get<std::string>());
    if (start.contains("data"))
        read.data = start["data"];
    return read;
}

std::optional<GlobalDataStruct> readGlobalSettingsData(const Json& data, QString* error)
{
    if (!data.is_object()) {
        setError(error, QStringLiteral("the data is not a JSON object"));
        return std::nullopt;
    }
    return GlobalDataStruct::fromJson(data, error);
}

std::optional<VXGlobalEQModel> readGlobalEQData(const Json& data, WindowContext& context,
                                                QString* error)
{
    const auto text = innerText(data);
    if (!text) {
        setError(error, QStringLiteral("the data is not a JSON text"));
        return std::nullopt;
    }
    return VXGlobalEQModel::fromJson(*text, error, &context);
}

std::shared_ptr<VXModelPreset> readPresetData(const Json& data, QString* error)
{
    const auto text = innerText(data);
    if (!text) {
        setError(error, QStringLiteral("the data is not a JSON text"));
        return nullptr;
    }
    try {
        return std::make_shared<VXModelPreset>(VXModelPreset::fromJson(*text));
    } catch (const std::exception& e) {
        setError(error, QString::fromUtf8(e.what()));
        return nullptr;
    }
}

Json parseWindowMessage(const QString& text)
{
    return Json::parse(text.toStdString(), nullptr, false);
}

std::optional<QStringList> readSlotNames(const QString& text)
{
    const Json names = parseWindowMessage(text);
    if (names.is_discarded() || !names.is_array())
        return std::nullopt;
    QStringList list;
    for (const Json& name : names) {
        if (!name.is_string())
            return std::nullopt;
        list.append(QString::fromStdString(name.get<std::string>()));
    }
    return list;
}

} // namespace velantro
