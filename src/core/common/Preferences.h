#pragma once

#include <QAnyStringView>
#include <QSettings>
#include <QString>
#include <QVariant>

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
} // namespace prefs

} // namespace velantro
