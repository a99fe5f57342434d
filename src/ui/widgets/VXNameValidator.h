#pragma once

#include <QValidator>

namespace velantro {

// For a line edit that holds a name: typed and pasted text keeps only the
// name character set (common/NameCharacters.h), cut to `maxLength`.
class VXNameValidator : public QValidator {
    Q_OBJECT
public:
    explicit VXNameValidator(int maxLength, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int m_maxLength;
};

} // namespace velantro
