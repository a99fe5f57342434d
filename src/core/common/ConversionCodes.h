#pragma once

#include <QString>
#include <QStringList>

namespace velantro::conversion {

// What a conversion code does with a value. Every known code has exactly one kind.
enum class Kind { Unit, Special, Taper, List };

// x = off + range * (e^(k*value) - 1) / (e^(k*top) - 1); `wholeHz` codes show x
// truncated with "Hz", the others with one decimal and no unit.
struct Taper {
    double k;
    double top;
    double off;
    double range;
    bool wholeHz;
};

struct CodeInfo {
    Kind kind = Kind::Unit;
    // The three digits after "ValToStr_" as a number; -1 for "0x99999999".
    int number = -1;
    QString unit;                 // Unit codes
    const Taper* taper = nullptr; // Taper codes
    QStringList entries;          // List codes, index 0 first
    int offset = 0;               // added to the index an entry reads back to
    // Known only when reading text back; values of these codes show as plain numbers.
    bool readOnly = false;
};

// The code's row, or nullptr for a code that no row names. Codes are compared
// whole and case-sensitively.
const CodeInfo* findCode(const QString& code);

// Every code with an option list (shown ones and reading-only ones), in table order.
QStringList optionListCodes();

// The code's option list; empty for a code without one.
QStringList optionList(const QString& code);

} // namespace velantro::conversion
