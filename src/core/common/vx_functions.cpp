#include "vx_functions.h"

#include "ConversionCodes.h"
#include "core/common/l10n/VXLocalizations.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace velantro {

using conversion::CodeInfo;
using conversion::Kind;
using conversion::Taper;

namespace {

// A double is a multiple of 2^-1074, so its exact decimal form never needs more
// fraction digits than this; more requested decimals would only be zeros.
constexpr int kMaxDecimals = 1074;

QString translatedMute(const VXLocalizations* l10n)
{
    const QString key = QStringLiteral("Mute");
    return l10n ? l10n->tr(key) : key;
}

// The pedal sends reals in single precision, so a marker such as 0.09 or 20.1
// arrives widened from the nearest float: compare in single precision.
bool atMarker(double value, double marker)
{
    if (!(std::fabs(value) <= double(FLT_MAX)))
        return false; // non-finite or beyond float: no marker
    return float(value) == float(marker);
}

// The entry at the whole part of `value`, or nothing when there is none.
std::optional<QString> listEntry(const QStringList& entries, double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < 0 || whole >= double(entries.size()))
        return std::nullopt;
    return entries.at(qsizetype(whole));
}

double taperValue(const Taper& t, double value)
{
    // k*top and k*value are the same product at value == top, so the quotient is
    // then exactly 1 and the top shows off + range.
    const double big = std::exp(t.k * t.top) - 1.0;
    return t.off + t.range * (std::exp(t.k * value) - 1.0) / big;
}

double taperInverse(const Taper& t, double x)
{
    const double y = (x - t.off) / t.range * (std::exp(t.k * t.top) - 1.0) + 1.0;
    return y > 0 ? std::log(y) / t.k : 0.0;
}

QString specialText(const CodeInfo& info, double value, int precision, const VXLocalizations* l10n)
{
    const auto n = [&](double v) { return setValuePrecision(v, precision); };
    switch (info.number) {
    case 22:
        return atMarker(value, 19) ? QStringLiteral("Off") : n(value) + QStringLiteral("Hz");
    case 23:
        return atMarker(value, 20001) ? QStringLiteral("Off") : n(value) + QStringLiteral("Hz");
    case 152:
        return atMarker(value, 0.09) ? QStringLiteral("Off") : n(value) + QStringLiteral("Hz");
    case 43:
        // Every value above -1 and below 1 is off.
        return std::isfinite(value) && std::trunc(value) == 0 ? QStringLiteral("Off") : n(value);
    case 47:
        // Counted from 1.
        return std::isfinite(value) ? setValuePrecision(std::trunc(value) + 1, 0) : n(value);
    case 59:
    case 60:
        return atMarker(value, 20.1) ? QStringLiteral("Limit") : n(value) + QStringLiteral(":1");
    case 116:
        return atMarker(value, -61) ? translatedMute(l10n) : n(value) + QStringLiteral("dB");
    case 117:
        if (atMarker(value, 0))
            return QStringLiteral("Center");
        return (value < 0 ? QStringLiteral("L") : QStringLiteral("R")) + n(value);
    case 191:
        if (value >= 1000)
            return setValuePrecision(value / 1000, precision < 0 ? 1 : precision) +
                   QStringLiteral("s");
        return n(value) + QStringLiteral("ms");
    default:
        return n(value);
    }
}

// ---- reading text ----

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Optional sign, decimal digits with an optional fraction (at least one digit),
// optional exponent; white space around is ignored. No "inf", "nan" or hex.
std::optional<double> readNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype end = t.size();
    if (i < end && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    while (i < end && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < end && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < end && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < end && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < end && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        qsizetype expDigits = 0;
        while (i < end && isDigit(t[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;

    // Only ASCII remains; from_chars takes no leading '+'.
    const std::string latin = t.mid(mantissaStart).toStdString();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (ec != std::errc() || ptr != latin.data() + latin.size())
        return std::nullopt; // beyond the range of a real
    return t.startsWith(QLatin1Char('-')) ? -value : value;
}

double numberOrZero(const QString& text)
{
    return readNumber(text).value_or(0.0);
}

QString without(QString text, const QString& part)
{
    return text.remove(part);
}

// Optional sign and decimal digits only.
std::optional<double> readWholeNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) ? 1 : 0;
    if (i == t.size())
        return std::nullopt;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return std::nullopt;
    }
    return readNumber(t);
}

double unitNumber(const CodeInfo& info, const QString& text)
{
    const QString& unit = info.unit;
    if (unit == QStringLiteral("%") || unit == QStringLiteral("°")) {
        const qsizetype at = text.indexOf(unit);
        return numberOrZero(at < 0 ? text : text.left(at));
    }
    if (unit == QStringLiteral(" cents"))
        return numberOrZero(without(text, QStringLiteral("cents")));
    return numberOrZero(without(text, unit));
}

double secondsOrMilliseconds(const QString& text)
{
    if (text.contains(QStringLiteral("ms")))
        return numberOrZero(without(text, QStringLiteral("ms")));
    if (text.contains(QLatin1Char('s')))
        return numberOrZero(without(text, QStringLiteral("s"))) * 1000;
    return numberOrZero(text);
}

double specialNumber(const CodeInfo& info, const QString& text, const VXLocalizations* l10n)
{
    const QString hz = QStringLiteral("Hz");
    const QString off = QStringLiteral("Off");
    switch (info.number) {
    case 22:
        return text == off ? 19 : numberOrZero(without(text, hz));
    case 23:
        return text == off ? 20001 : numberOrZero(without(text, hz));
    case 152:
        return text == off ? 0.09 : numberOrZero(without(text, hz));
    case 43:
        return text == off ? 0 : numberOrZero(text);
    case 47:
        return readWholeNumber(text).value_or(0.0) - 1;
    case 59:
    case 60:
        return text == QStringLiteral("Limit") ? 20.1
                                               : numberOrZero(without(text, QStringLiteral(":1")));
    case 116:
        return text == translatedMute(l10n) ? -61
                                            : numberOrZero(without(text, QStringLiteral("dB")));
    case 117:
        if (text == QStringLiteral("Center"))
            return 0;
        return numberOrZero(without(without(text, QStringLiteral("L")), QStringLiteral("R")));
    case 191:
    case 207:
        return secondsOrMilliseconds(text);
    default:
        return numberOrZero(text);
    }
}

} // namespace

QString getControlsConversionValue(const QString& code, double value, int precision,
                                   const VXLocalizations* l10n)
{
    const CodeInfo* info = conversion::findCode(code);
    if (!info || info->readOnly)
        return setValuePrecision(value, precision);
    switch (info->kind) {
    case Kind::Unit:
        return setValuePrecision(value, precision) + info->unit;
    case Kind::Special:
        return specialText(*info, value, precision, l10n);
    case Kind::Taper: {
        const double x = taperValue(*info->taper, value);
        if (info->taper->wholeHz)
            return setValuePrecision(std::trunc(x), 0) + QStringLiteral("Hz");
        return setValuePrecision(x, 1);
    }
    case Kind::List:
        // A whole part outside the list shows the plain number, which reads back.
        return listEntry(info->entries, value).value_or(setValuePrecision(value, precision));
    }
    return setValuePrecision(value, precision);
}

int getValuePrecision(const QString& step)
{
    if (step == QStringLiteral("1.0"))
        return -1;
    const qsizetype point = step.indexOf(QLatin1Char('.'));
    if (point < 0)
        return -1;
    const qsizetype next = step.indexOf(QLatin1Char('.'), point + 1);
    return int((next < 0 ? step.size() : next) - point - 1);
}

QString setValuePrecision(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == 0)
        value = 0.0; // no "-0"
    const int decimals = std::clamp(precision, 0, kMaxDecimals);

    // Print the exact decimal expansion (value = m * 2^(e-53), so 53 - e fraction
    // digits are enough) and round it here: printing at `decimals` directly would
    // round halfway cases to even.
    int exponent = 0;
    std::frexp(value, &exponent);
    const int exact = std::clamp(53 - exponent, 0, kMaxDecimals);
    const int printed = std::max(decimals + 1, exact);
    std::vector<char> buffer(size_t(printed) + DBL_MAX_10_EXP + 8);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, printed);
    std::string text(buffer.data(), result.ptr);

    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, size_t(decimals));
    const char next = text[point + 1 + size_t(decimals)];
    if (next >= '5') {
        // Away from zero: add one unit in the last kept place.
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] != '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    const size_t wholeDigits = digits.size() - size_t(decimals);
    std::string out = negative ? "-" : "";
    out += digits.substr(0, wholeDigits);
    if (decimals > 0)
        out += '.' + digits.substr(wholeDigits);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double getControlsConversionValueNumber(const QString& code, const QString& text,
                                        const VXLocalizations* l10n)
{
    const CodeInfo* info = conversion::findCode(code);
    double result = 0;
    if (!info) {
        result = numberOrZero(text);
    } else {
        switch (info->kind) {
        case Kind::Unit:
            result = unitNumber(*info, text);
            break;
        case Kind::Special:
            result = specialNumber(*info, text, l10n);
            break;
        case Kind::Taper: {
            const QString source =
                info->taper->wholeHz ? without(text, QStringLiteral("Hz")) : text;
            result = taperInverse(*info->taper, numberOrZero(source));
            break;
        }
        case Kind::List: {
            // An entry wins over the number it spells ("1" of a list "1".."4" is index 0).
            const qsizetype index = info->entries.indexOf(text);
            result = index >= 0 ? double(index + info->offset) : numberOrZero(text);
            break;
        }
        }
    }
    // Text that spells a number beyond the reals' range reads as nothing.
    return std::isfinite(result) ? result : 0.0;
}

} // namespace velantro
