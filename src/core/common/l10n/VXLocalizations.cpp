// Placeholder lookup until the translation tables land: every key shows itself.
#include "VXLocalizations.h"

#include "common/WindowContext.h"

namespace velantro {

VXLocalizations::VXLocalizations(WindowContext&) {}
VXLocalizations::VXLocalizations() = default;
VXLocalizations::~VXLocalizations() = default;

VXLocalizations& VXLocalizations::instance(WindowContext& context)
{
    return context.service<VXLocalizations>();
}

QString VXLocalizations::tr(const QString& key) const
{
    return key;
}

void VXLocalizations::setCurrentLocale(const QString& language, const QString& country)
{
    if (language == m_language && country == m_country)
        return;
    m_language = language;
    m_country = country;
    emit localeChanged();
}

QString vxTr(WindowContext& context, const QString& key)
{
    return VXLocalizations::instance(context).tr(key);
}

} // namespace velantro
