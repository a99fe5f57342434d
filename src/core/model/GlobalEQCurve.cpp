#include "GlobalEQCurve.h"

#include "VXGlobalEQModel.h"

#include <cmath>
#include <limits>

// The curve relies on IEEE arithmetic: NaN must compare false and survive
// sums, or a broken section would draw garbage instead of leaving a gap.
#if defined(__FAST_MATH__)
#error "GlobalEQCurve.cpp must not be built with -ffast-math"
#endif

namespace velantro {

namespace {

// The digits of 2 pi and pi the pedal's own curve uses; kept so the drawn
// curve matches what the pedal shows to the pixel.
constexpr double kTwoPi = 6.2831852;
constexpr double kPi = 3.1415926;
constexpr double kSampleRate = 44100;
// log10(2): x = log10(f / 10) - log10(2).
constexpr double kLog10Of2 = 0.301029995663981;

constexpr double kOffLowCut = 19;
constexpr double kOffHighCut = 20001;

constexpr double kDrawnLimit = 25.5;

std::array<double, kEQPointCount> makeFrequencies()
{
    std::array<double, kEQPointCount> f{};
    int i = 0;
    for (int v = 20; v <= 99; ++v)
        f[i++] = v;
    for (int v = 100; v <= 1396; v += 4)
        f[i++] = v;
    for (int v = 1400; v <= 9950; v += 50)
        f[i++] = v;
    for (int v = 10000; v <= 20000; v += 100)
        f[i++] = v;
    return f;
}

// What depends only on the point frequencies, computed once: x and the
// tangent t = tan(pi f / fs) with its square.
struct PointTable {
    std::array<double, kEQPointCount> x{};
    std::array<double, kEQPointCount> t{};
    std::array<double, kEQPointCount> t2{};
};

const PointTable& pointTable()
{
    static const PointTable table = [] {
        PointTable p;
        const auto& f = eqPointFrequencies();
        for (int j = 0; j < kEQPointCount; ++j) {
            p.x[j] = std::log10(f[j] / 10.0) - kLog10Of2;
            p.t[j] = std::tan(kPi * f[j] / kSampleRate);
            p.t2[j] = p.t[j] * p.t[j];
        }
        return p;
    }();
    return table;
}

struct Biquad {
    double b0, b1, b2, a0, a1, a2;
};

Biquad cookbook(EQFilterKind kind, double gain, double freq, double Q)
{
    const double A = std::pow(10.0, gain / 40.0);
    const double w0 = kTwoPi * freq / kSampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * Q);
    switch (kind) {
    case EQFilterKind::highPass:
        return {(1 + cosw) / 2, -(1 + cosw), (1 + cosw) / 2, 1 + alpha, -2 * cosw, 1 - alpha};
    case EQFilterKind::lowPass:
        return {(1 - cosw) / 2, 1 - cosw, (1 - cosw) / 2, 1 + alpha, -2 * cosw, 1 - alpha};
    case EQFilterKind::peaking1:
    case EQFilterKind::peaking2:
    case EQFilterKind::peaking3:
    case EQFilterKind::peaking4:
        break;
    }
    return {1 + alpha * A, -2 * cosw, 1 - alpha * A, 1 + alpha / A, -2 * cosw, 1 - alpha / A};
}

struct Section {
    double switchValue;
    EQFilterKind kind;
    double gain, freq, Q;
};

} // namespace

const std::array<double, kEQPointCount>& eqPointFrequencies()
{
    static const std::array<double, kEQPointCount> frequencies = makeFrequencies();
    return frequencies;
}

std::vector<EQPoint> globelEQFilter(EQFilterKind kind, double gain, double freq, double Q)
{
    std::vector<EQPoint> points(kEQPointCount);
    const bool off = freq == kOffLowCut || freq == kOffHighCut;
    const bool usable = std::isfinite(gain) && std::isfinite(freq) && std::isfinite(Q) && Q != 0.0;
    const double noNumber = std::numeric_limits<double>::quiet_NaN();

    // |H|^2 on the unit circle through t = tan(w / 2), from the sums and
    // differences of the coefficients (they need no normalising by a0).
    double B0 = 0, B2 = 0, Bd = 0, A0 = 0, A2 = 0, Ad = 0;
    if (!off && usable) {
        const Biquad c = cookbook(kind, gain, freq, Q);
        B0 = c.b0 + c.b1 + c.b2;
        B2 = c.b0 - c.b1 + c.b2;
        Bd = c.b0 - c.b2;
        A0 = c.a0 + c.a1 + c.a2;
        A2 = c.a0 - c.a1 + c.a2;
        Ad = c.a0 - c.a2;
    }
    const PointTable& table = pointTable();
    for (int j = 0; j < kEQPointCount; ++j) {
        EQPoint& p = points[j];
        p.x = table.x[j];
        if (off) {
            p.dB = 0;
            continue;
        }
        if (!usable) {
            p.dB = noNumber;
            continue;
        }
        const double t = table.t[j];
        const double t2 = table.t2[j];
        const double num = (B0 - B2 * t2) * (B0 - B2 * t2) + (2 * Bd * t) * (2 * Bd * t);
        const double den = (A0 - A2 * t2) * (A0 - A2 * t2) + (2 * Ad * t) * (2 * Ad * t);
        // 20 log10 |H| with |H| = sqrt(num / den).
        const double dB = 10.0 * std::log10(num / den);
        p.dB = std::isfinite(dB) ? dB : noNumber;
    }
    return points;
}

std::vector<std::vector<QPointF>> globalEQCurve(const VXGlobalEQModel& m, double width,
                                                double height)
{
    const std::array<Section, 6> sections{{
        {m.globalEQLowCutSwitch, EQFilterKind::highPass, 0, m.globalEQLowCutFreq,
         m.globalEQLowCutQ},
        {m.globalEQBand1Switch, EQFilterKind::peaking1, m.globalEQBand1Gain, m.globalEQBand1Freq,
         m.globalEQBand1Q},
        {m.globalEQBand2Switch, EQFilterKind::peaking2, m.globalEQBand2Gain, m.globalEQBand2Freq,
         m.globalEQBand2Q},
        {m.globalEQBand3Switch, EQFilterKind::peaking3, m.globalEQBand3Gain, m.globalEQBand3Freq,
         m.globalEQBand3Q},
        {m.globalEQBand4Switch, EQFilterKind::peaking4, m.globalEQBand4Gain, m.globalEQBand4Freq,
         m.globalEQBand4Q},
        {m.globalEQHighCutSwitch, EQFilterKind::lowPass, 0, m.globalEQHighCutFreq,
         m.globalEQHighCutQ},
    }};

    bool anyOn = false;
    for (const Section& s : sections)
        anyOn = anyOn || s.switchValue == 1;
    // With every section off the pedal's own curve still shows a flat line
    // unless the high cut's switch reads exactly 0; kept as it draws.
    if (!anyOn && m.globalEQHighCutSwitch == 0)
        return {};

    std::vector<std::vector<EQPoint>> responses;
    for (const Section& s : sections)
        if (s.switchValue == 1)
            responses.push_back(globelEQFilter(s.kind, s.gain, s.freq, s.Q));

    const PointTable& table = pointTable();
    std::vector<std::vector<QPointF>> strokes;
    bool penDown = false;
    for (int j = 0; j < kEQPointCount; ++j) {
        double sum = 0;
        for (const auto& r : responses)
            sum += r[j].dB;
        // NaN fails both comparisons and lifts the pen too.
        if (!(sum > -kDrawnLimit && sum < kDrawnLimit)) {
            penDown = false;
            continue;
        }
        const QPointF at(table.x[j] / 3.0 * width, (1.0 - (sum + 25.0) / 50.0) * height);
        if (!penDown)
            strokes.emplace_back();
        strokes.back().push_back(at);
        penDown = true;
    }
    return strokes;
}

} // namespace velantro
