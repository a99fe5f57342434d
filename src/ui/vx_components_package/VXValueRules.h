#pragma once

#include <QString>

namespace velantro {

// Number rules the kit's sliders share.

// A real's default text: the shortest decimal form that reads back to the same
// value, a whole number with ".0" (1 -> "1.0", 0.5 -> "0.5", 100 -> "100.0").
// Steps are handed to getValuePrecision in this form, and field lengths are
// counted in it.
QString realText(double value);

// Decimals a step implies (a step of 1 gives none, -1; 0.1 gives 1; 2 gives 1).
int stepPrecision(double step);

// `value` rounded to `precision` decimals (a whole number when negative), the
// way the value text rounds it: halfway cases away from zero.
double roundToPrecision(double value, int precision);

// A value read from a field, brought into min..max and rounded to the
// control's decimals (values outside the range take the nearer end).
double typedValueInRange(double value, double min, double max, int precision);

// Divisions of a discrete slider over min..max in steps of `step`: the whole
// number of steps when it is 11 or fewer, otherwise 0 (continuous). A quotient
// that misses a whole number only by rounding (0.3 / 0.1) counts as that number.
int sliderDivisions(double min, double max, double step);

// Characters a user may type into a value field: the default text of `max`,
// plus one for a minus sign when `signRoom` and `min` is negative.
int typedLengthLimit(double min, double max, bool signRoom);

// Range test for values that travel as 32-bit reals: compared in single
// precision, so a stored 0.1f is not "above" a maximum of 0.1.
bool outsideRange(double value, double min, double max);

} // namespace velantro
