#include "VXLocalizations.h"

#include "core/common/Logging.h"
#include "core/common/Preferences.h"
#include "core/common/WindowContext.h"

#include <QFile>
#include <QSettings>

#include <nlohmann/json.hpp>

namespace velantro {

namespace {

// Each code names both a JSON resource and the ending of the web link settings, so a new locale
// needs its own table file.
const std::array<QString, 3> kLocales = {QStringLiteral("en_US"), QStringLiteral("zh_CN"),
                                         QStringLiteral("ja_JP")};
constexpr std::array<VXLocalizations::WebLink, 3> kLinks = {VXLocalizations::WebLink::home,
                                                            VXLocalizations::WebLink::manual,
                                                            VXLocalizations::WebLink::feedback};

const prefs::WebLinkPreferences& linkPreferences(VXLocalizations::WebLink link)
{
    switch (link) {
    case VXLocalizations::WebLink::home:
        return prefs::kHomeLinks;
    case VXLocalizations::WebLink::manual:
        return prefs::kManualLinks;
    case VXLocalizations::WebLink::feedback:
        return prefs::kFeedbackLinks;
    }
    return prefs::kHomeLinks;
}

// The link's preference for `localeCode`, known by its key's ending; null for
// a locale without one.
const Preference<QString>* linkPreference(VXLocalizations::WebLink link, const QString& localeCode)
{
    for (const Preference<QString>& preference : linkPreferences(link))
        if (preference.key.endsWith(QLatin1Char('_') + localeCode))
            return &preference;
    return nullptr;
}

// One table from its resource: a JSON object of texts. A broken resource is a
// console line and an empty table, so the keys show themselves.
VXLocalizations::Table readTable(const QString& locale)
{
    VXLocalizations::Table table;
    const QString path = QStringLiteral(":/assets/l10n/%1.json").arg(locale);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcUi).noquote() << QStringLiteral("translation table %1 is missing").arg(path);
        return table;
    }
    const QByteArray bytes = file.readAll();
    // The final false turns parse exceptions off: malformed text gives a discarded value, which
    // the is_object test below rejects together with arrays and plain values.
    const auto json = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object()) {
        qCWarning(lcUi).noquote()
            << QStringLiteral("translation table %1 is not a JSON object").arg(path);
        return table;
    }
    for (const auto& [key, text] : json.items()) {
        if (!text.is_string()) {
            qCWarning(lcUi).noquote()
                << QStringLiteral("translation table %1: the text of \"%2\" is not a string")
                       .arg(path, QString::fromStdString(key));
            // One bad entry is skipped and the rest of the table stays usable.
            continue;
        }
        table.insert(QString::fromStdString(key), QString::fromStdString(text.get<std::string>()));
    }
    return table;
}

} // namespace

// WindowContext prefers a constructor that takes the context; this one accepts it and needs
// nothing from it.
VXLocalizations::VXLocalizations(WindowContext&) : VXLocalizations() {}

VXLocalizations::VXLocalizations()
{
    for (const QString& locale : kLocales)
        m_tables.insert(locale, readTable(locale));
    // The link keys: English has none (the key is its address), the others map it.
    const QSettings settings;
    for (WebLink link : kLinks) {
        const auto address = [&](const QString& locale) {
            const Preference<QString>* preference = linkPreference(link, locale);
            return preference ? preference->read(settings) : QString();
        };
        const QString key = address(fallbackLocale);
        m_linkKeys[size_t(link)] = key;
        for (const QString& locale : kLocales) {
            if (locale == fallbackLocale)
                continue;
            m_tables[locale].insert(key, address(locale));
        }
    }
}

VXLocalizations::~VXLocalizations() = default;

VXLocalizations& VXLocalizations::instance(WindowContext& context)
{
    return context.service<VXLocalizations>();
}

QString VXLocalizations::tr(const QString& key) const
{
    // Until a language is set the key itself is returned, without trying the fallback table.
    if (m_language.isEmpty())
        return key;
    // The search goes from the exact locale to any table of the language, then to the fallback
    // locale, and ends with the key. A key missing from one table moves on to the next step, so an
    // incomplete translation still shows text.
    const auto own = m_tables.constFind(m_language + QLatin1Char('_') + m_country);
    if (own != m_tables.constEnd()) {
        const auto it = own->constFind(key);
        if (it != own->constEnd())
            return *it;
    }
    // Each language has one table: "zh" with any country, or none, finds "zh_CN".
    const QString prefix = m_language + QLatin1Char('_');
    for (auto table = m_tables.constBegin(); table != m_tables.constEnd(); ++table) {
        if (!table.key().startsWith(prefix))
            continue;
        const auto it = table->constFind(key);
        if (it != table->constEnd())
            return *it;
    }
    const auto fallback = m_tables.constFind(fallbackLocale);
    if (fallback != m_tables.constEnd()) {
        const auto it = fallback->constFind(key);
        if (it != fallback->constEnd())
            return *it;
    }
    return key;
}

QString VXLocalizations::shownLanguage() const
{
    const QString prefix = m_language + QLatin1Char('_');
    for (auto table = m_tables.constBegin(); table != m_tables.constEnd(); ++table)
        if (!m_language.isEmpty() && table.key().startsWith(prefix))
            return m_language;
    return fallbackLocale.section(QLatin1Char('_'), 0, 0);
}

void VXLocalizations::setCurrentLocale(const QString& language, const QString& country)
{
    if (language == m_language && country == m_country)
        return;
    // Both parts are stored before the signal, so views that translate again in response already
    // get the new language.
    m_language = language;
    m_country = country;
    emit localeChanged();
}

QString VXLocalizations::localizedPicture(const QString& base) const
{
    // The suffix is itself a translated text. If no table has it, the key stands in: "logo"
    // becomes "logo_en.png".
    return base + tr(QStringLiteral("_en")) + QStringLiteral(".png");
}

QString VXLocalizations::webLinkSetting(WebLink link, const QString& localeCode)
{
    const Preference<QString>* preference = linkPreference(link, localeCode);
    return preference ? preference->key : QString();
}

QString vxTr(WindowContext& context, const QString& key)
{
    return VXLocalizations::instance(context).tr(key);
}

} // namespace velantro
