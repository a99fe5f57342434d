#include "core/common/DrumStyles.h"

#include <gtest/gtest.h>

#include <QSet>

namespace velantro {
namespace {

TEST(DrumStyles, NamesAndCodesFindEachOther)
{
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"Rock 1", 0x00000}, {"Nu-Metal 2", 0x0001D},  {"Blues 1", 0x10000},
        {"Folk", 0x10009},   {"Jazz Funk 3", 0x20006}, {"Fusion", 0x30006},
        {"Pub", 0x40007},    {"Drum&Bass", 0x50006},   {"World", 0x60014},
        {"1/4", 0x70000},    {"9/8", 0x70009},
    };
    // 0x20006 splits into genre 2 and style 6, which is "Jazz Funk 3".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getIndexForElement(QString::fromUtf8(c.name)), c.code);
        EXPECT_EQ(getElementAtIndex(c.code >> 16, c.code & 0xFFFF), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(getIndexForElement(QStringLiteral("Polka Dot")), -1);
    EXPECT_EQ(getIndexForElement(QString()), -1);
}

TEST(DrumStyles, PlacesOutsideTheTableHaveNoName)
{
    // Covers the first style past the end of genres with 30 and 10 styles, the first genre past
    // the end, and negative values, which must not be used as list indexes.
    const struct {
        int genre;
        int style;
    } cases[] = {{0, 30}, {0, -1}, {1, 10}, {7, 10}, {8, 0}, {-1, 0}, {0x7FFF, 0x7FFF}};
    for (const auto& c : cases)
        EXPECT_EQ(getElementAtIndex(c.genre, c.style), std::nullopt) << c.genre << "/" << c.style;
}

TEST(DrumStyles, EightGenresOfOneHundredDistinctStyles)
{
    const auto& genres = drumGenres();
    const QStringList names{"Rock", "Blues",      "Funk",  "Jazz",
                            "Pop",  "Electronic", "World", "Metronome"};
    const QList<int> sizes{30, 10, 7, 7, 8, 7, 21, 10};
    ASSERT_EQ(genres.size(), names.size());
    QSet<QString> all;
    for (int g = 0; g < genres.size(); ++g) {
        EXPECT_EQ(genres[g].name, names[g]);
        EXPECT_EQ(genres[g].styles.size(), sizes[g]) << names[g].toStdString();
        for (const QString& style : genres[g].styles)
            all.insert(style);
    }
    // The sizes add up to 100 and a set drops repeats, so a smaller count means a name occurs
    // twice and could not lead back to both of its codes.
    EXPECT_EQ(all.size(), 100);
}

} // namespace
} // namespace velantro
