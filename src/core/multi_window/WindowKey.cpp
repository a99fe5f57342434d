#include "WindowKey.h"

#include <array>

namespace velantro {

namespace {
constexpr std::array<const char*, 6> kNames = {"globalSettings", "globalEQ",    "globalFW",
                                               "patchSettings",  "globalAbout", "globalHistory"};
}

QString windowKeyToString(WindowKey key)
{
    return QStringLiteral("WindowKey.") + QString::fromLatin1(kNames[size_t(key)]);
}

std::optional<WindowKey> windowKeyFromName(const QString& name)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return WindowKey(int(i));
    }
    return std::nullopt;
}

} // namespace velantro
