#pragma once

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

namespace velantro {

class WindowContext;

// The window's translation table and current locale. Every visible text is
// written as its English wording (the key) and looked up at display time.
class VXLocalizations : public QObject {
    Q_OBJECT
public:
    explicit VXLocalizations(WindowContext& context);
    VXLocalizations();
    ~VXLocalizations() override;

    static VXLocalizations& instance(WindowContext& context);

    // The translated text of `key` (the key itself when no table has it).
    QString tr(const QString& key) const;

    // "en_US", "zh_CN", "ja_JP"; a language alone ("zh") is accepted too.
    void setCurrentLocale(const QString& language, const QString& country = QString());
    QString currentLanguage() const { return m_language; }
    QString currentCountry() const { return m_country; }

signals:
    void localeChanged();

private:
    QString m_language = QStringLiteral("en");
    QString m_country = QStringLiteral("US");
};

// Shorthand for views: the text of `key` in the window's current language.
QString vxTr(WindowContext& context, const QString& key);

} // namespace velantro
