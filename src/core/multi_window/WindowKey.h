#pragma once

#include <QString>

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

// "WindowKey.globalEQ" and back; nullopt for a text that names no member.
QString windowKeyToString(WindowKey key);
std::optional<WindowKey> windowKeyFromName(const QString& name); // "globalEQ"

} // namespace velantro
