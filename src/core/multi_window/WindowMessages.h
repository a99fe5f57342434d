#pragma once

#include "core/multi_window/WindowKey.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace velantro {

class GlobalDataStruct;
class VXGlobalEQModel;
class VXModelPreset;
class WindowContext;

// What a secondary window is started with, read from the start argument that
// makeWindowStartArgument writes.
struct WindowStart {
    WindowKey key = WindowKey::globalSettings;
    QString title;                         // untranslated; empty when missing
    nlohmann::ordered_json data = nullptr; // null when missing
};

// The start argument: a JSON object (an empty text reads as an empty object)
// whose "key" text names a kind, as "WindowKey.globalEQ" or "globalEQ".
// nullopt, with `error`, for anything else.
std::optional<WindowStart> readWindowStartArgument(const QString& text, QString* error = nullptr);

// The record of each kind in a window's data (the start data, or the JSON
// value of a "refreshUI" text): nullopt / nullptr, with `error`, when the
// value does not read. Nothing else is changed.
std::optional<GlobalDataStruct> readGlobalSettingsData(const nlohmann::ordered_json& data,
                                                       QString* error = nullptr);
// `context` is the window's (the record is bound to it).
std::optional<VXGlobalEQModel> readGlobalEQData(const nlohmann::ordered_json& data,
                                                WindowContext& context, QString* error = nullptr);
std::shared_ptr<VXModelPreset> readPresetData(const nlohmann::ordered_json& data,
                                              QString* error = nullptr);

// The text of a message as a JSON value; discarded when it is no JSON.
nlohmann::ordered_json parseWindowMessage(const QString& text);

// The user slot names of "overrideIRName" and "overrideCloneName": a JSON
// array of texts; nullopt for anything else.
std::optional<QStringList> readSlotNames(const QString& text);

} // namespace velantro
