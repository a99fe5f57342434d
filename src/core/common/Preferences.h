#pragma once

#include <QAnyStringView>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <array>

namespace velantro {

// One preference of the program (QSettings): its key and its default, in one
// place; nothing else spells the key. It reads as its key where code hands
// QSettings a key of its own.
template <class T> struct Preference {
    QString key;
    T defaultValue;

    operator const QString&() const { return key; }
    operator QAnyStringView() const { return key; }

    T read(const QSettings& settings) const
    {
        return settings.value(key, QVariant::fromValue(defaultValue)).template value<T>();
    }
    void write(QSettings& settings, const T& value) const
    {
        settings.setValue(key, QVariant::fromValue(value));
    }
};

// Every preference the program keeps.
namespace prefs {
// The main window's size, kept at each resize (the default: 1400 x 740).
inline const Preference<double> kWindowWidth{QStringLiteral("window_width"), 1400};
inline const Preference<double> kWindowHeight{QStringLiteral("window_height"), 740};
// True until the first-run tips were dismissed.
inline const Preference<bool> kFirstInstallation{QStringLiteral("firstInstallation"), true};
// The chosen language ("en", "zh", "ja") and country; without them, the system's.
inline const Preference<QString> kSoftwareLanguage{QStringLiteral("software_language"), {}};
inline const Preference<QString> kSoftwareLanguageCountry{
    QStringLiteral("software_language_country"), {}};
// The font size step (VXFonts::applyFontSizePreference reads it; none: the default).
inline const Preference<QVariant> kFontSize{QStringLiteral("font_size"), {}};
// The web pages the menu opens, one per page and locale. The English address
// is also the translation key under which the other languages find theirs.
// Reserved example domains until the real pages are known.
using WebLinkPreferences = std::array<Preference<QString>, 3>;
inline const WebLinkPreferences kHomeLinks{{
    {QStringLiteral("web_links/home_en_US"), QStringLiteral("https://www.example.com/")},
    {QStringLiteral("web_links/home_zh_CN"), QStringLiteral("https://www.example.com/zh-cn/")},
    {QStringLiteral("web_links/home_ja_JP"), QStringLiteral("https://www.example.com/ja-jp/")},
}};
inline const WebLinkPreferences kManualLinks{{
    {QStringLiteral("web_links/manual_en_US"), QStringLiteral("https://www.example.org/manual/")},
    {QStringLiteral("web_links/manual_zh_CN"),
     QStringLiteral("https://www.example.org/zh-cn/manual/")},
    {QStringLiteral("web_links/manual_ja_JP"),
     QStringLiteral("https://www.example.org/ja-jp/manual/")},
}};
inline const WebLinkPreferences kFeedbackLinks{{
    {QStringLiteral("web_links/feedback_en_US"),
     QStringLiteral("https://www.example.net/feedback/")},
    {QStringLiteral("web_links/feedback_zh_CN"),
     QStringLiteral("https://www.example.net/zh-cn/feedback/")},
    {QStringLiteral("web_links/feedback_ja_JP"),
     QStringLiteral("https://www.example.net/ja-jp/feedback/")},
}};
} // namespace prefs

} // namespace velantro
