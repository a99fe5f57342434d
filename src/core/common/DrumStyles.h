#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velantro {

// The drum machine's rhythms: eight genres, each an ordered list of style
// names. The pedal codes a rhythm as (genre << 16) | style.
struct DrumGenre {
    QString name;
    QStringList styles;
};

const QList<DrumGenre>& drumGenres();

// The style code of the first style named `name` (genres in order, styles in
// order); -1 when no style has that name.
int getIndexForElement(const QString& name);

// The name at that place, or nothing when the genre or the style number is
// outside the table.
std::optional<QString> getElementAtIndex(int genre, int style);

inline constexpr int drumStyleCode(int genre, int style)
{
    return (genre << 16) | (style & 0xFFFF);
}

} // namespace velantro
