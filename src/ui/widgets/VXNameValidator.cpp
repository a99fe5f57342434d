#include "VXNameValidator.h"

#include "common/NameCharacters.h"

namespace velantro {

VXNameValidator::VXNameValidator(int maxLength, QObject* parent)
    : QValidator(parent), m_maxLength(maxLength)
{
}

QValidator::State VXNameValidator::validate(QString& input, int& pos) const
{
    // The cursor keeps its place among the characters that stay.
    const int keptBeforeCursor = int(keepNameCharacters(input.left(pos)).size());
    input = keepNameCharacters(input);
    if (input.size() > m_maxLength)
        return Invalid;
    pos = keptBeforeCursor;
    return Acceptable;
}

} // namespace velantro
