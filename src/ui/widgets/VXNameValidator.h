#pragma once

#include <QString>
#include <QValidator>

namespace velantro {

// The characters a name field takes.
enum class NameCharacterSet {
    // The name character set (common/NameCharacters.h): user IR and clone
    // names, the preset search.
    nameSet,
    // Preset names and styles: blank (0x20) to DEL (0x7F); export escapes
    // what a file name cannot hold.
    presetText,
};

// For a line edit (its parent) that holds a name: only what is typed or pasted is
// filtered to the field's character set, so an edit never changes the
// characters the user did not touch (a name from the pedal may hold others).
// The whole text stays within `maxLength`.
class VXNameValidator : public QValidator {
    Q_OBJECT
public:
    VXNameValidator(int maxLength, NameCharacterSet characters, QObject* parent = nullptr);
    // The name character set.
    explicit VXNameValidator(int maxLength, QObject* parent = nullptr)
        : VXNameValidator(maxLength, NameCharacterSet::nameSet, parent)
    {
    }
    State validate(QString& input, int& pos) const override;

private:
    int m_maxLength;
    NameCharacterSet m_characters;
    // The field's text before the edit being validated (the field already
    // holds the edited text then), followed through the field's changes.
    QString m_before;
};

} // namespace velantro
