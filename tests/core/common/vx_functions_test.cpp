#include "core/common/ConversionCodes.h"
#include "core/common/vx_functions.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cmath>
#include <limits>

using namespace velantro;

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The digits stay text, so leading zeros count: "000" names a list while "000000" is an unknown
// code. The prefix is case-sensitive as well, as the row with "valtostr_000" shows.
QString code(const char* digits)
{
    return QStringLiteral("ValToStr_") + QLatin1String(digits);
}

// This code lacks the usual prefix and still names an option list, so code that filters by prefix
// would lose it.
const QString kTempo = QStringLiteral("0x99999999");

struct PrecisionCase {
    // The step is kept as text because its written digits are counted; "2.0" and "2" would be the
    // same number.
    const char* step;
    int decimals;
};

// A precision of -1 asks for a whole number, rounded just as precision 0 would be.
struct FixedCase {
    double value;
    int precision;
    const char* text;
};

struct DisplayCase {
    QString code;
    double value;
    int precision;
    QString text;
};

// The expected value for unreadable text is mostly 0, but code 047 gives -1, since it takes one
// off whatever it read.
struct ReadCase {
    QString code;
    QString text;
    double value;
};

} // namespace

TEST(ValuePrecision, DecimalsOfAStep)
{
    // The result is the count of digits after the first dot, so "0.125" gives 3, and a second dot
    // adds nothing. Text without a dot gives -1, and so does "1.0", although "2.0" gives 1.
    const PrecisionCase cases[] = {
        {"1.0", -1}, {"1", -1},    {"0.1", 1}, {"0.5", 1}, {"0.01", 2},  {"0.05", 2},
        {"2.0", 1},  {"0.125", 3}, {"10", -1}, {"", -1},   {"1.5.7", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(getValuePrecision(QString::fromLatin1(c.step)), c.decimals) << c.step;
}

TEST(ValuePrecision, FixedPointText)
{
    // Ties go away from zero, judged on the exact binary value: 0.25 is a true tie and becomes
    // 0.3, where rounding half to even would give 0.2. A negative zero loses its sign, but a
    // negative number that rounds to zero keeps it, as -0.04 does.
    const FixedCase cases[] = {
        {-0.0, 1, "0.0"},
        {-0.0, -1, "0"},
        {2.5, -1, "3"},
        {-2.5, -1, "-3"},
        {0.25, 1, "0.3"},
        {-0.04, 1, "-0.0"},
        {3, 2, "3.00"},
        {0.125, 2, "0.13"}, // exact tie: away from zero
        {0.15, 1, "0.1"},   // 0.15 is just below 0.15 as a real
        {1.005, 2, "1.00"}, // likewise below the tie
        {9.96, 1, "10.0"},  // carry into a new digit
        {999.5, -1, "1000"},
        {-0.5, -1, "-1"},
        {0.4, -1, "0"},
        {1e20, 0, "100000000000000000000"},
        {std::numeric_limits<double>::infinity(), 1, "inf"},
        {-std::numeric_limits<double>::infinity(), 1, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "nan"},
        {5e-324, 2, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setValuePrecision(c.value, c.precision), QString::fromLatin1(c.text))
            << c.value << " " << c.precision;
}

TEST(ValueText, CodesShowTheirText)
{
    // Markers are single values shown as a word, such as 19 for "Off" on 022. Those that arrive as
    // 32-bit reals differ slightly from the double, so the match needs a small tolerance, yet
    // 19.01 must still show as a number. Code 047 drops the fraction and adds one, so 2.7 becomes
    // 2 and shows "3". Code 191 changes from ms to s at 1000 and shows one decimal there when the
    // precision is -1: 1500 / 1000 gives "1.5s".
    const DisplayCase cases[] = {
        // units
        {code("025"), 120, -1, "120ms"},
        {code("030"), 45.5, 1, "45.5%"},
        {code("164"), 90, -1, "90°"},
        {code("072"), 1000, -1, "1000Hz"},
        {code("140"), -3.5, 1, "-3.5dB"},
        {code("088"), 5, -1, "5 cents"},
        // words and specials
        {code("043"), 0.5, -1, "Off"},
        {code("043"), -0.5, -1, "Off"},
        {code("043"), 1, -1, "1"},
        {code("043"), 1.5, 1, "1.5"},
        {code("047"), 0, -1, "1"},
        {code("047"), 0.9, -1, "1"},
        {code("047"), 2.7, -1, "3"},
        {code("047"), 4, -1, "5"},
        {code("191"), 999, -1, "999ms"},
        {code("191"), 1000, -1, "1.0s"},
        {code("191"), 1500, -1, "1.5s"},
        {code("191"), 1500, 2, "1.50s"},
        {code("191"), 250, 1, "250.0ms"},
        {code("117"), 0, -1, "Center"},
        {code("117"), -50, -1, "L-50"},
        {code("117"), 50, -1, "R50"},
        {code("022"), 19, -1, "Off"},
        {code("022"), 20, -1, "20Hz"},
        {code("023"), 20001, -1, "Off"},
        {code("023"), 20000, -1, "20000Hz"},
        {code("152"), 0.09, -1, "Off"},
        {code("152"), 0.1, 2, "0.10Hz"},
        {code("152"), 0, -1, "0Hz"},
        {code("059"), 20.1, -1, "Limit"},
        {code("059"), 4, -1, "4:1"},
        {code("060"), 20.1, -1, "Limit"},
        {code("116"), -61, -1, "Mute"},
        {code("116"), -60, -1, "-60dB"},
        // markers sent by the pedal as 32-bit reals
        {code("152"), double(0.09f), -1, "Off"},
        {code("059"), double(20.1f), -1, "Limit"},
        {code("022"), 19.01, 2, "19.01Hz"},
        // tapers
        {code("208"), 0, -1, "0.1"},
        {code("208"), 50, -1, "1.0"},
        {code("208"), 100, 3, "10.0"},
        {code("209"), 0, -1, "20Hz"},
        {code("209"), 100, -1, "157Hz"},
        {code("209"), 1000, -1, "20000Hz"},
        {code("210"), 100, -1, "37Hz"},
        {code("210"), 1000, -1, "1000Hz"},
        {code("211"), 0, -1, "2000Hz"},
        {code("211"), 50, -1, "5993Hz"},
        {code("211"), 100, -1, "20000Hz"},
        {code("212"), 50, -1, "8.0"},
        {code("212"), 100, -1, "64.0"},
        // lists
        {code("000"), 0, -1, "Off"},
        {code("000"), 1, -1, "On"},
        {code("000"), 1.9, -1, "On"},
        {code("173"), 14, -1, "0"},
        {code("173"), 30, -1, "+2Oct"},
        {kTempo, 4, -1, "1/4"},
        // codes without a row, reading-only codes
        {code("071"), 0.707, 2, "0.71"},
        {code("021"), 120, -1, "120"},
        {code("201"), 1, -1, "1"},
        {code("000000"), 42.5, 1, "42.5"},
        {QString(), 3, -1, "3"},
        {QStringLiteral("valtostr_000"), 1, -1, "1"},
        // nothing undefined outside the lists' and tapers' ranges
        {code("000"), -1, -1, "-1"},
        {code("000"), 2, -1, "2"},
        {code("000"), 1e22, -1, "10000000000000000000000"},
        {code("000"), std::numeric_limits<double>::quiet_NaN(), -1, "nan"},
        {code("043"), std::numeric_limits<double>::infinity(), -1, "inf"},
        {code("047"), std::numeric_limits<double>::quiet_NaN(), -1, "nan"},
        {code("209"), 1e6, -1, "infHz"},
        {code("152"), 1e22, -1, "10000000000000000000000Hz"},
    };
    // Converting NaN or 1e22 to an integer is undefined in C++, so a list has to check the range
    // before it picks an entry. Values outside the list print as plain numbers, while 1.9 is cut
    // to 1 and still shows "On".
    for (const auto& c : cases)
        EXPECT_EQ(getControlsConversionValue(c.code, c.value, c.precision), c.text)
            << c.code.toStdString() << " " << c.value;
}

TEST(ValueText, TextReadsBackToItsValue)
{
    // Units are optional and text after them is ignored. On 117 the letter carries no sign: "L-50"
    // gives -50 because of its minus, while "L50" gives 50. On 047 the text must be a whole
    // number, so "3.0" counts as 0 and ends as 0 - 1 = -1.
    const ReadCase cases[] = {
        {code("191"), "1.5s", 1500},
        {code("191"), "250ms", 250},
        {code("191"), "250", 250},
        {code("191"), "abc", 0},
        {code("207"), "2s", 2000},
        {code("022"), "Off", 19},
        {code("022"), "500Hz", 500},
        {code("022"), "500", 500},
        {code("023"), "Off", 20001},
        {code("152"), "Off", 0.09},
        {code("117"), "Center", 0},
        {code("117"), "L-50", -50},
        {code("117"), "R50", 50},
        {code("117"), "50", 50},
        {code("117"), "L50", 50},
        {code("030"), "45%", 45},
        {code("030"), "45", 45},
        {code("030"), "%45", 0},
        {code("164"), "90°x", 90},
        {code("088"), "5 cents", 5},
        {code("059"), "Limit", 20.1},
        {code("059"), "4:1", 4},
        {code("047"), "3", 2},
        {code("047"), "3.0", -1},
        {code("047"), "", -1},
        {code("047"), " -2 ", -3},
        {code("043"), "Off", 0},
        {code("043"), "7", 7},
        {code("116"), "Mute", -61},
        {code("116"), "-60dB", -60},
        {code("025"), " 12.5 ms", 12.5},
        // lists
        {code("000"), "On", 1},
        {code("000"), "on", 0},
        {code("000"), "1", 1},
        {code("201"), "Shift", 2},
        {code("203"), "C2", -24},
        {code("203"), "C4", 0},
        {code("203"), "C6", 24},
        {code("204"), "-Oct", -7},
        {code("204"), "uni", 0},
        {code("204"), "+Oct", 7},
        {kTempo, "1/4", 4},
        {code("127"), "1", 0},
        {code("127"), "7", 7},
        {code("173"), "0", 14},
        {code("216"), "8", 1},
        // tapers
        {code("208"), "10.0", 100},
        {code("208"), "0", 0},
        {code("209"), "20000Hz", 1000},
        {code("209"), "20Hz", 0},
        {code("211"), "0Hz", 0},
        // the number grammar
        {code("071"), "0.71", 0.71},
        {code("071"), " +1.5e2 ", 150},
        {code("071"), ".5", 0.5},
        {code("071"), "5.", 5},
        {code("071"), "-2E-1", -0.2},
        {code("071"), "inf", 0},
        {code("071"), "-infinity", 0},
        {code("071"), "nan", 0},
        {code("071"), "0x10", 0},
        {code("071"), "1e", 0},
        {code("071"), ".", 0},
        {code("071"), "1,5", 0},
        {code("071"), "1e999", 0},
        {code("071"), "", 0},
        {code("140"), "1e999dB", 0},
        {code("191"), "1e306s", 0},
    };
    // A list entry wins over the number it spells: "0" on 173 is entry 14. Text that is no entry
    // is read as a number if it can be, hence "1" gives 1 on 000 but "on" gives 0. Overflow also
    // gives 0, even when it arises from the unit: "1e306s" times 1000 exceeds the largest double.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(getControlsConversionValueNumber(c.code, c.text), c.value)
            << c.code.toStdString() << " '" << c.text.toStdString() << "'";
}

TEST(ValueText, TapersInvertNearTheirExamples)
{
    // Value 50 shows as "1.0" only after rounding, so reading that text gives 50.04 and not 50.
    EXPECT_NEAR(getControlsConversionValueNumber(code("208"), "1.0"), 50.04, 0.01);
    // Text below the taper's bottom is not clamped: 10Hz lies under the 20Hz shown for 0 and reads
    // as a negative value.
    EXPECT_NEAR(getControlsConversionValueNumber(code("209"), "10Hz"), -9.34, 0.01);
    EXPECT_NEAR(getControlsConversionValueNumber(code("212"), "64"), 100, 1e-9);
    // Every taper reaches its top exactly and reads the top back.
    for (const char* c : {"208", "209", "210", "211", "212"}) {
        const auto* info = conversion::findCode(code(c));
        ASSERT_NE(info, nullptr);
        const double top = info->taper->top;
        // At the top the curve covers its whole range, so the number shown is the offset plus the
        // range.
        const double shownTop = info->taper->off + info->taper->range;
        const QString text = getControlsConversionValue(code(c), top);
        EXPECT_EQ(text, info->taper->wholeHz ? setValuePrecision(shownTop, 0) + "Hz"
                                             : setValuePrecision(shownTop, 1))
            << c;
        // The way back runs through the inverse curve in floating point, so a tiny tolerance
        // replaces equality.
        EXPECT_NEAR(getControlsConversionValueNumber(code(c), text), top, 1e-9) << c;
    }
}

TEST(ValueText, EveryOptionListShowsAndReadsBackEachEntry)
{
    const QStringList codes = conversion::optionListCodes();
    // This keeps the loop from passing on an empty list, and proves that the code without the
    // usual prefix is included.
    ASSERT_TRUE(codes.contains(kTempo));
    for (const QString& c : codes) {
        const auto* info = conversion::findCode(c);
        ASSERT_NE(info, nullptr);
        // A set drops duplicates, so equal sizes mean distinct entries. A repeated entry could
        // read back as just one of its two indexes.
        EXPECT_EQ(QSet<QString>(info->entries.begin(), info->entries.end()).size(),
                  info->entries.size())
            << c.toStdString() << " holds an entry twice";
        for (int i = 0; i < info->entries.size(); ++i) {
            const QString& entry = info->entries[i];
            // The offset moves the value that reading returns; the calls that show an entry below
            // still take the bare index.
            EXPECT_EQ(getControlsConversionValueNumber(c, entry), double(i + info->offset))
                << c.toStdString() << " " << entry.toStdString();
            // The added half proves that the fraction is cut: rounding 0.5 up would show entry 1
            // in place of entry 0. A read-only list takes part in reading alone, so its values
            // show as plain numbers.
            if (!info->readOnly)
                EXPECT_EQ(getControlsConversionValue(c, i + 0.5), entry)
                    << c.toStdString() << " " << i;
            else
                EXPECT_EQ(getControlsConversionValue(c, i), QString::number(i)) << c.toStdString();
        }
    }
}

TEST(ValueText, UnitAndSpecialTextReadsBackAsShown)
{
    const struct {
        QString code;
        int precision;
    } shown[] = {{code("025"), -1}, {code("030"), 1},  {code("164"), 0}, {code("072"), 2},
                 {code("140"), 1},  {code("088"), -1}, {code("022"), 1}, {code("023"), -1},
                 {code("152"), 2},  {code("059"), 1},  {code("116"), 1}, {code("117"), -1},
                 {code("191"), -1}, {code("191"), 2},  {code("043"), 1}, {code("047"), -1}};
    // The values sit on or near the points where the text changes form: -61, 0.09, 19, 20.1 and
    // 20001 are markers, and 999.4 and 1000 lie on either side of the change from ms to s.
    const double values[] = {-61, -50.25, -0.75, 0,     0.09, 0.3,    1,
                             19,  20.1,   47.45, 999.4, 1000, 1234.5, 20001};
    for (const auto& s : shown) {
        for (double v : values) {
            const QString text = getControlsConversionValue(s.code, v, s.precision);
            // The number may differ from v. On 191 with precision -1, 1234.5 shows "1.2s", which
            // reads as 1200 and shows "1.2s" again.
            const double back = getControlsConversionValueNumber(s.code, text);
            const QString again = getControlsConversionValue(s.code, back, s.precision);
            // A value shown rounded onto a marker ("R0", "19.0Hz") reads back as the marker.
            const bool word = QStringList{"Off", "Limit", "Mute", "Center"}.contains(again);
            // On 117, 0.3 shows "R0", reads as 0 and then shows "Center". The texts differ
            // although nothing went wrong, so a marker word is accepted the second time.
            EXPECT_TRUE(again == text || word)
                << s.code.toStdString() << " " << v << " -> " << text.toStdString() << " -> "
                << again.toStdString();
        }
    }
}
