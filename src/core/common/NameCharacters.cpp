/*
 * Tests and filters text against a fixed ASCII set.
 */
#include "NameCharacters.h"

namespace velantro {

bool isNameCharacter(QChar c)
{
    static const QString punctuation = QStringLiteral(" ~!#%.&^*,?_+-'();:<=>[]\\{}|@\"`");
    const char16_t u = c.unicode();
    // Explicit ranges, because QChar::isLetterOrNumber would also accept accented letters and the
    // digits of other scripts.
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    return punctuation.contains(c);
}

QString keepNameCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (isNameCharacter(c))
            kept.append(c);
    return kept;
}

} // namespace velantro
