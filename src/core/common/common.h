#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace velantro {

// The label of a 0-based preset index: two-digit bank, "-", letter A to D
// (0 -> "01-A", 5 -> "02-B", 239 -> "60-D").
QString getPresetNumberWithIndex(int index);

// Colours (32-bit ARGB) of a module type's gradient, matched exactly: two for a
// known type (the first is the second at half opacity), three for any other
// text. Callers use the last as text colour and the first for the import links.
QList<quint32> getProgressColor(const QString& moduleType);

// A footswitch function as the pedal codes it in its footswitch and external
// footswitch settings. The names are also translation keys.
struct FsFunction {
    const char* name;
    int code;
};

// In the order shown; codes 9, 10 and 13 to 17 have no name.
inline constexpr std::array<FsFunction, 14> kFSMapFunc{{
    {"None", 0},
    {"CTRL 1", 1},
    {"CTRL 2", 2},
    {"CTRL 3", 3},
    {"CTRL 4", 4},
    {"TapTempo", 8},
    {"LOOPER", 5},
    {"DRUM ON/OFF", 6},
    {"Drum Preset-", 19},
    {"Drum Preset+", 18},
    {"TUNER", 7},
    {"Exp 1 A/B", 20},
    {"Preset-", 12},
    {"Preset+", 11},
}};

// The name of a function code, "error" for a code without one.
QString getFsFuncNameWithValue(int code);
// The code of an exact name (case-sensitive, untrimmed), -2 for any other text.
int getFsValueWithName(const QString& name);

// The ten preset styles, in the order offered; also translation keys.
const QStringList& styleNameList();

// Lets a long name wrap at any character: every code point is followed by a
// zero-width space (U+200B). A surrogate pair stays whole.
QString breakWord(const QString& text);

} // namespace velantro
