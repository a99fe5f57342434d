#pragma once

#include <QString>

namespace velantro {

class VXLocalizations;

// Display text of a parameter value by its conversion code ("ValToStr_140",
// "0x99999999", ...): a number with its unit, an option-list entry, a word at a
// marker value or a number through an exponential taper; a code without a row
// shows the plain number. `precision` is the number of decimals (none when
// negative). `l10n` chooses the language of the one translated word ("Mute");
// nullptr means English.
QString getControlsConversionValue(const QString& code, double value, int precision = -1,
                                   const VXLocalizations* l10n = nullptr);
// Decimals implied by a step written as text; -1 for "1" (also "1.0") and for a
// text without a point.
int getValuePrecision(const QString& step);
// `value` in fixed-point notation with `precision` decimals (none when negative),
// rounded on the exact value of the real, halfway cases away from zero. Zero never
// shows a minus sign; a negative value that rounds to zero keeps it ("-0.0").
QString setValuePrecision(double value, int precision);
// Reads display text (or typed text) back into a value under the same code.
// Never fails: what it cannot read gives 0 ("ValToStr_047": -1). The result is
// always finite and not limited to any range. `l10n` as above.
double getControlsConversionValueNumber(const QString& code, const QString& text,
                                        const VXLocalizations* l10n = nullptr);

} // namespace velantro
