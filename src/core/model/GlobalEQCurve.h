#pragma once

#include <QPointF>

#include <array>
#include <vector>

namespace velantro {

class VXGlobalEQModel;

// The response of the global EQ as the editor draws it: each section is one
// second-order filter of the audio-EQ cookbook at 44100 Hz, evaluated at a
// fixed list of frequencies from 20 Hz to 20 kHz.

// The filter form of a section.
enum class EQFilterKind {
    highPass = 0, // low cut
    peaking1 = 2, // bands 1 to 4
    peaking2 = 3,
    peaking3 = 4,
    peaking4 = 5,
    lowPass = 7 // high cut
};

// One point of a response: x = log10(f / 20), 0 at 20 Hz and 3 at 20 kHz; the
// level in dB, NaN where the section gives no number.
struct EQPoint {
    double x = 0;
    double dB = 0;
};

inline constexpr int kEQPointCount = 678;

// The point frequencies in Hz, rising: 20..99 by 1, 100..1396 by 4,
// 1400..9950 by 50, 10000..20000 by 100.
const std::array<double, kEQPointCount>& eqPointFrequencies();

// One section's response at every point frequency. A frequency of exactly 19
// or 20001 (the cut sections' "Off") gives 0 dB everywhere. A Q of 0, or a
// gain, frequency or Q that is not finite, gives no number at any point; so
// does a point whose level is not finite.
std::vector<EQPoint> globelEQFilter(EQFilterKind kind, double gain, double freq, double Q);

// The drawn line in a box of width x height: the sum of the sections whose
// switch is 1, point by point, at (x / 3 * width, (1 - (sum + 25) / 50) *
// height). A sum that is not strictly inside -25.5 .. 25.5 (or no number)
// lifts the pen, so the line is a list of strokes, each of one or more points
// and every coordinate finite. No stroke at all when nothing is to be drawn.
std::vector<std::vector<QPointF>> globalEQCurve(const VXGlobalEQModel& model, double width,
                                                double height);

} // namespace velantro
