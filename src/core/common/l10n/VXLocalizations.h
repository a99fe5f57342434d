#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

#include <array>

namespace velantro {

class WindowContext;

// The window's translation table and current locale. Every visible text is
// written as its English wording (the key) and looked up at display time.
//
// Tables: "en_US" (every text equal to its key), "zh_CN" and "ja_JP", read from
// ":/assets/l10n/<locale>.json" when the window creates its copy. Keys are
// compared exactly, blanks at either end included ("Footswitch" and
// "Footswitch " are different keys).
//
// The three web-link keys are web addresses themselves (the English page); the
// "zh_CN" and "ja_JP" tables map them to the Chinese and Japanese pages, and
// "en_US" has no entry for them. All nine addresses are preferences
// (prefs::kHomeLinks, kManualLinks, kFeedbackLinks in core/common/Preferences.h),
// read when the table is built.
class VXLocalizations : public QObject {
    Q_OBJECT
public:
    enum class WebLink { home, manual, feedback };

    using Table = QHash<QString, QString>;

    explicit VXLocalizations(WindowContext& context);
    VXLocalizations();
    ~VXLocalizations() override;

    static VXLocalizations& instance(WindowContext& context);

    // Locale code -> (key -> text); a fresh copy on each call.
    QMap<QString, Table> keys() const { return m_tables; }

    // The translated text of `key`: the current locale's table, then the table
    // of the current language, then "en_US", then the key itself. With no
    // current locale (empty language) the key itself.
    QString tr(const QString& key) const;

    // Language "en", "zh", "ja" with country "US", "CN", "JP"; a language alone
    // ("zh", as sent with "updateLocale") finds that language's table. An empty
    // language means no locale.
    void setCurrentLocale(const QString& language, const QString& country = QString());
    QString currentLanguage() const { return m_language; }
    QString currentCountry() const { return m_country; }
    // The language the texts are shown in: the current one where it has a
    // table, else English (the fallback's), as for a system language the
    // editor has no texts for.
    QString shownLanguage() const;

    // The picture name of a per-language picture: `base` + "_cn"/"_en"/"_jp" +
    // ".png" (the translation of "_en").
    QString localizedPicture(const QString& base) const;

    // The English address of a web link: the key under which the other
    // languages' addresses are found.
    QString webLinkKey(WebLink link) const { return m_linkKeys[size_t(link)]; }
    // The address for the current language.
    QString webLink(WebLink link) const { return tr(webLinkKey(link)); }

    // The settings key of a link's address in `localeCode` ("en_US", "zh_CN",
    // "ja_JP"); empty for another locale.
    static QString webLinkSetting(WebLink link, const QString& localeCode);

    static inline const QString fallbackLocale = QStringLiteral("en_US");

signals:
    void localeChanged();

private:
    QMap<QString, Table> m_tables;
    std::array<QString, 3> m_linkKeys;
    QString m_language = QStringLiteral("en");
    QString m_country = QStringLiteral("US");
};

// Shorthand for views: the text of `key` in the window's current language.
QString vxTr(WindowContext& context, const QString& key);

} // namespace velantro
