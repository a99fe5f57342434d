#pragma once

#include <QString>

namespace velantro {

class VXLocalizations;

// Display text of a parameter value by its conversion code ("ValToStr_140",
// "0x99999999", ...). `l10n` chooses the language of the few texts that depend
// on it; nullptr means English.
QString getControlsConversionValue(const QString& code, double value, int precision = -1,
                                   const VXLocalizations* l10n = nullptr);
// Decimals implied by a step written as text; -1 for "1" and for a text without a point.
int getValuePrecision(const QString& step);
// `value` in fixed-point notation with `precision` decimals (none when negative).
QString setValuePrecision(double value, int precision);
// Reads display text back into a value; never fails (what it cannot read gives 0).
double getControlsConversionValueNumber(const QString& code, const QString& text);

} // namespace velantro
