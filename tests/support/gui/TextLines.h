#pragma once

#include <QLabel>
#include <QStringList>

namespace velantro::test {

// The lines a word-wrapped label draws its text in, as a reader sees them
// (without the invisible line-break hints), and the height they take.
struct WrappedText {
    QStringList lines;
    int height = 0;
};
WrappedText wrappedLines(const QLabel& label);

// Whether each line of a text wrapped onto several holds at least two
// characters that are not punctuation: no character stands alone on a line.
bool noLoneCharacter(const QStringList& lines);

} // namespace velantro::test
