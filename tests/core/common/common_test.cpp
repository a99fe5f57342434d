#include "core/common/common.h"

#include <gtest/gtest.h>

using namespace velantro;

// GoogleTest finds this by argument-dependent lookup, so it has to stay at global scope, where
// QString lives. The quotes make a trailing blank visible in a failure message.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

TEST(Common, PresetLabels)
{
    // The number is index / 4 + 1 padded to two digits, and the letter is index % 4 counted from
    // A. Index 39 gives 39 / 4 + 1 = 10 and remainder 3, hence "10-D"; 399 shows that a third
    // digit is not cut.
    const struct {
        int index;
        const char* label;
    } cases[] = {{0, "01-A"},  {3, "01-D"},   {4, "02-A"},   {5, "02-B"},
                 {39, "10-D"}, {239, "60-D"}, {399, "100-D"}};
    for (const auto& c : cases)
        EXPECT_EQ(getPresetNumberWithIndex(c.index), c.label) << c.index;
}

TEST(Common, ModuleColours)
{
    // A known type yields one colour twice, with 0x80 and then 0xFF in the top byte. Anything else
    // yields these three, so a caller can't count on two entries. The match is exact: "amp" and
    // "AMP " both fall back.
    const QList<quint32> fallback = {0xFFFFCC80u, 0xFFFFE0B2u, 0xFFFFB74Du};
    const struct {
        const char* type;
        QList<quint32> colours;
    } cases[] = {
        {"AMP", {0x804DE1FFu, 0xFF4DE1FFu}},
        {"IR", {0x80FFF04Du, 0xFFFFF04Du}},
        {"CAB", {0x80FFF04Du, 0xFFFFF04Du}},
        {"EQ", {0x804DFF79u, 0xFF4DFF79u}},
        {"DRV", {0x80FF524Du, 0xFFFF524Du}},
        {"DYN", {0x804DF0FFu, 0xFF4DF0FFu}},
        {"FREQ", {0x8079FF4Cu, 0xFF79FF4Cu}},
        {"RVB", {0x804DFFDBu, 0xFF4DFFDBu}},
        {"FX SND", {0x80C2EDF2u, 0xFFC2EDF2u}},
        {"FXSND", {0x80C2EDF2u, 0xFFC2EDF2u}},
        {"FX LOOP", {0x80C2EDF2u, 0xFFC2EDF2u}},
        {"FXRTN", {0x80C2EDF2u, 0xFFC2EDF2u}},
        {"VOL", {0x80F64DFFu, 0xFFF64DFFu}},
        {"MOD", {0x804D79FFu, 0xFF4D79FFu}},
        {"WAH", {0x80FF4C91u, 0xFFFF4C91u}},
        {"DLY", {0x806A4DFFu, 0xFF6A4DFFu}},
        {"CLONE", {0x80FF8533u, 0xFFFF8533u}},
        {"amp", fallback},
        {"", fallback},
        {"AMP ", fallback},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getProgressColor(QString::fromLatin1(c.type)), c.colours) << c.type;
}

TEST(Common, FootswitchFunctions)
{
    // A code without a function gives the text "error". That includes -2, which the reverse lookup
    // returns for an unknown name, so a failed lookup can't turn into a real function.
    const struct {
        int code;
        const char* name;
    } names[] = {{0, "None"},  {8, "TapTempo"}, {5, "LOOPER"}, {20, "Exp 1 A/B"}, {11, "Preset+"},
                 {9, "error"}, {13, "error"},   {17, "error"}, {-2, "error"}};
    for (const auto& c : names)
        EXPECT_EQ(getFsFuncNameWithValue(c.code), c.name) << c.code;

    // Names are compared character by character: the stored name is "TapTempo", so "Tap Tempo"
    // with a blank is a miss.
    const struct {
        const char* name;
        int code;
    } codes[] = {{"Preset+", 11}, {"Drum Preset-", 19}, {"Tap Tempo", -2},
                 {"tuner", -2},   {"TUNER ", -2},       {"", -2}};
    for (const auto& c : codes)
        EXPECT_EQ(getFsValueWithName(c.name), c.code) << c.name;

    // Every name leads to its code and back.
    for (const FsFunction& f : kFSMapFunc) {
        // Two rows sharing a name but not a code, or a code but not a name, would fail here,
        // because a lookup can return just one of them.
        EXPECT_EQ(getFsValueWithName(f.name), f.code);
        EXPECT_EQ(getFsFuncNameWithValue(f.code), f.name);
    }
}

TEST(Common, BreakWord)
{
    const QString zwsp(QChar(0x200B));
    // This character takes two UTF-16 units in a QString. Walking the text unit by unit would put
    // a break between its halves and destroy it.
    const QString wide = QString::fromUcs4(U"\U0001F3B8");
    const struct {
        QString text;
        QString broken;
    } cases[] = {
        {"", ""},
        {"ab", "a" + zwsp + "b" + zwsp},
        {wide, wide + zwsp},
        {"x" + wide + "y", "x" + zwsp + wide + zwsp + "y" + zwsp},
        {"预设", QString::fromUtf8("预") + zwsp + QString::fromUtf8("设") + zwsp},
        {QString(QChar(0xD800)), QString(QChar(0xD800)) + zwsp}, // a lone surrogate is kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(breakWord(c.text), c.broken);
}

TEST(Common, StyleNames)
{
    EXPECT_EQ(styleNameList(), (QStringList{"Rock", "Metal", "Pop", "Blues", "Country", "Jazz",
                                            "Fusion", "Folk", "Funk", "Acoustic"}));
}
