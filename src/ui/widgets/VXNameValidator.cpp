#include "VXNameValidator.h"

#include "core/common/NameCharacters.h"

#include <QLineEdit>

#include <algorithm>

namespace velantro {

namespace {

QString keep(const QString& text, NameCharacterSet characters)
{
    if (characters == NameCharacterSet::nameSet)
        return keepNameCharacters(text);
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7F)
            out.append(c);
    return out;
}

} // namespace

VXNameValidator::VXNameValidator(int maxLength, NameCharacterSet characters, QObject* parent)
    : QValidator(parent), m_maxLength(maxLength), m_characters(characters)
{
    if (auto* field = qobject_cast<QLineEdit*>(parent)) {
        m_before = field->text();
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_before = text; });
    }
}

QValidator::State VXNameValidator::validate(QString& input, int& pos) const
{
    // What the edit inserted: the text between the parts it left as they were.
    const QString& before = m_before;
    const qsizetype shorter = std::min(before.size(), input.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == input[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == input[input.size() - 1 - suffix])
        ++suffix;
    const QString inserted = input.mid(prefix, input.size() - prefix - suffix);
    const QString kept = keep(inserted, m_characters);
    if (pos > prefix) {
        const qsizetype intoInserted = std::min<qsizetype>(pos - prefix, inserted.size());
        pos = int(prefix + keep(inserted.left(intoInserted), m_characters).size() +
                  (pos - prefix - intoInserted));
    }
    input = input.left(prefix) + kept + input.right(suffix);
    return input.size() > m_maxLength ? Invalid : Acceptable;
}

} // namespace velantro
