#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace velantro {

// The kinds of secondary window, in this order.
enum class WindowKey {
    globalSettings,
    globalEQ,
    globalFW,
    patchSettings,
    globalAbout,
    globalHistory
};

inline constexpr WindowKey kAllWindowKeys[] = {WindowKey::globalSettings, WindowKey::globalEQ,
                                               WindowKey::globalFW,       WindowKey::patchSettings,
                                               WindowKey::globalAbout,    WindowKey::globalHistory};

// kAllWindowKeys as a list.
QList<WindowKey> windowKeyValues();

// The first of `values` whose name equals the part of `text` after its last "."
// ("globalEQ" and "WindowKey.globalEQ" both give globalEQ). When none matches,
// nullopt, with "string转枚举类型出现异常，values:[WindowKey.…, …], value:<text>"
// in `error` (when given) and on the console; nothing is thrown.
std::optional<WindowKey> enumFromString(const QList<WindowKey>& values, const QString& text,
                                        QString* error = nullptr);

// "WindowKey.globalEQ" and back; nullopt for a text that names no member.
QString windowKeyToString(WindowKey key);
std::optional<WindowKey> windowKeyFromName(const QString& name); // "globalEQ"

// The English title (translated by the window that shows it) and the fixed
// size of each kind.
QString windowKeyTitle(WindowKey key);
QSizeF windowKeySize(WindowKey key);

// What the opener hands a window of each kind: the global settings travel as
// a JSON object, the EQ record and the preset as their JSON text inside a
// JSON string, the other kinds carry nothing.
enum class WindowDataForm { none, object, text };
WindowDataForm windowKeyDataForm(WindowKey key);

class WindowContext;

// The core's half of a kind's descriptor, one row per kind in WindowKey.cpp
// (tied to the enum by a static_assert); the shell's half, with the page and
// the reader of the kind's record, is a row in
// ui/multi_window/SubWindowKinds.cpp.
struct WindowKind {
    WindowKey key;
    const char* name;  // "globalEQ"
    const char* title; // English, translated by the window that shows it
    double width;
    double height;
    WindowDataForm data;
    // The device notices after which an open window of the kind gets a
    // "refreshUI" with `refreshText` (both null for a kind without data).
    bool (*refreshedBy)(qint64 address);
    QString (*refreshText)(WindowContext& mainWindow);
    // What the opener hands a new window of the kind: the pedal's current
    // record from the main window's connection (empty before a pedal was
    // connected); null for a kind without data.
    QString (*openerData)(WindowContext& mainWindow);
    // The window also hears "overrideIRName" and "overrideCloneName".
    bool userSlotNames;
};
const WindowKind& windowKind(WindowKey key);

// The opener data of the global settings and global EQ kinds.
QString currentGlobalSettingsJson(WindowContext& context);
QString currentGlobalEQJson(WindowContext& context);

// The start argument of a secondary window: a JSON object {"key", "size",
// "title", "data"} in that order. `data` is the opener's text: the object's
// JSON for the object form (a text that is not an object gives null and
// `error`), the text itself for the text form (empty gives null).
QString makeWindowStartArgument(WindowKey key, const QString& data, QString* error = nullptr);

// The window messages, named once.
namespace window_messages {
inline const QString updateLocale = QStringLiteral("updateLocale");
inline const QString sendDeviceObject = QStringLiteral("sendDeviceObject");
inline const QString refreshUI = QStringLiteral("refreshUI");
inline const QString overrideIRName = QStringLiteral("overrideIRName");
inline const QString overrideCloneName = QStringLiteral("overrideCloneName");
inline const QString fwUpdate = QStringLiteral("fw_update");
inline const QString knowMore = QStringLiteral("Know_More");
} // namespace window_messages

} // namespace velantro
