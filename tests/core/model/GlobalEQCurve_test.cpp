#include "core/model/GlobalEQCurve.h"
#include "core/model/VXGlobalEQModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velantro;

namespace {

constexpr double kWidth = 608.6;
constexpr double kHeight = 243.2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Index of a frequency in the point table, compared exactly since the table holds whole numbers.
// An unknown frequency fails the test but returns 0, so the caller can carry on with a valid
// index.
int pointAt(double hz)
{
    const auto& f = eqPointFrequencies();
    for (int i = 0; i < kEQPointCount; ++i)
        if (f[i] == hz)
            return i;
    ADD_FAILURE() << hz << " Hz is no point frequency";
    return 0;
}

// A model with every section off, to switch on what a case needs.
VXGlobalEQModel allOff()
{
    VXGlobalEQModel m;
    m.globalEQLowCutSwitch = m.globalEQBand1Switch = m.globalEQBand2Switch = 0;
    m.globalEQBand3Switch = m.globalEQBand4Switch = m.globalEQHighCutSwitch = 0;
    return m;
}

double xOf(double hz)
{
    // 20 Hz to 20 kHz spans three decades, hence the division by 3: 20 Hz lands at 0, 2 kHz at two
    // thirds of the width and 20 kHz at the right edge.
    return std::log10(hz / 20.0) / 3.0 * kWidth;
}
double yOf(double dB)
{
    // The box covers +25 dB at the top to -25 dB at the bottom, with y growing downwards: 0 dB
    // lies at half the height, 121.6.
    return (1.0 - (dB + 25.0) / 50.0) * kHeight;
}

size_t pointCount(const std::vector<std::vector<QPointF>>& strokes)
{
    size_t n = 0;
    for (const auto& s : strokes)
        n += s.size();
    return n;
}

TEST(GlobalEQCurve, PointFrequenciesRunFrom20HzTo20kHzInFourSteps)
{
    // The spacing widens as the frequency rises: 1 Hz up to 100, 4 Hz up to 1400, 50 Hz up to
    // 10000, then a fourth step. The checks sit on both sides of each change, for example index
    // 404 = 100 + 4 * 324 = 1396, followed by 1400.
    const auto& f = eqPointFrequencies();
    EXPECT_EQ(f.front(), 20);
    EXPECT_EQ(f[79], 99);
    EXPECT_EQ(f[80], 100);
    EXPECT_EQ(f[404], 1396);
    EXPECT_EQ(f[405], 1400);
    EXPECT_EQ(f[576], 9950);
    EXPECT_EQ(f[577], 10000);
    EXPECT_EQ(f.back(), 20000);
    for (int i = 1; i < kEQPointCount; ++i)
        EXPECT_LT(f[i - 1], f[i]) << i;

    const auto points = globelEQFilter(EQFilterKind::peaking1, 0, 1000, 0.7);
    ASSERT_EQ(points.size(), size_t(kEQPointCount));
    EXPECT_NEAR(points.front().x, 0.0, 1e-12);
    EXPECT_NEAR(points.back().x, 3.0, 1e-12);
    EXPECT_NEAR(points[pointAt(2000)].x, 2.0, 1e-12);
}

// Reference levels evaluated at 40 digits straight from H(z) on the unit
// circle (complex arithmetic, not the tangent form), with the same digits of
// pi and the cookbook's coefficients.
TEST(GlobalEQCurve, SectionLevelsMatchTheCookbookFilters)
{
    struct Case {
        const char* what;
        EQFilterKind kind;
        double gain, freq, Q;
        std::vector<std::pair<double, double>> hzToDb;
    };
    // Two values can be checked by hand. A cut has 20 * log10(Q) dB at its own frequency: -3.098
    // for Q 0.7, 13.979 for Q 5 and 12.041 for Q 4. A band has exactly its gain at its centre.
    const Case cases[] = {
        {"low cut 100 Hz, Q 0.7",
         EQFilterKind::highPass,
         0,
         100,
         0.7,
         {{20, -27.973098}, {50, -12.346206}, {100, -3.098039}, {1000, -0.002198}, {20000, 0}}},
        {"low cut 1 kHz, narrow Q 5",
         EQFilterKind::highPass,
         0,
         1000,
         5,
         {{200, -27.641152}, {1000, 13.979400}, {2000, 2.394161}, {20000, 0.000938}}},
        {"band +6 dB 1 kHz, Q 0.7",
         EQFilterKind::peaking1,
         6,
         1000,
         0.7,
         {{20, 0.005278}, {500, 2.853190}, {1000, 6}, {2000, 2.834855}, {20000, 0.001459}}},
        {"band -12 dB 1 kHz, Q 0.7",
         EQFilterKind::peaking2,
         -12,
         1000,
         0.7,
         {{20, -0.013167}, {500, -5.735518}, {1000, -12}, {2000, -5.702471}, {20000, -0.003641}}},
        {"band +12 dB 200 Hz, narrow Q 8",
         EQFilterKind::peaking3,
         12,
         200,
         8,
         {{20, 0.002581}, {180, 3.427280}, {200, 12}, {224, 3.116328}, {20000, 0.000001}}},
        {"band -20 dB 5 kHz, wide Q 0.3",
         EQFilterKind::peaking4,
         -20,
         5000,
         0.3,
         {{20, -0.007000}, {1000, -7.141018}, {5000, -20}, {20000, -1.239489}}},
        {"high cut 5 kHz, Q 0.7",
         EQFilterKind::lowPass,
         0,
         5000,
         0.7,
         {{20, -0.000003},
          {1000, -0.012380},
          {5000, -3.098039},
          {10000, -14.808265},
          {20000, -50.473381}}},
        {"high cut 1 kHz, narrow Q 4",
         EQFilterKind::lowPass,
         0,
         1000,
         4,
         {{20, 0.003355}, {1000, 12.041200}, {2000, -9.777487}, {20000, -79.158478}}},
    };
    for (const Case& c : cases) {
        const auto points = globelEQFilter(c.kind, c.gain, c.freq, c.Q);
        // pointAt only finds frequencies of the table, so a reference frequency added here has to
        // be one of them.
        for (const auto& [hz, dB] : c.hzToDb)
            EXPECT_NEAR(points[pointAt(hz)].dB, dB, 1e-3) << c.what << " at " << hz << " Hz";
    }
}

TEST(GlobalEQCurve, OffFrequenciesGiveZeroAndBrokenValuesGiveNoNumber)
{
    struct Case {
        const char* what;
        EQFilterKind kind;
        double gain, freq, Q;
        bool noNumber; // else 0 dB at every point
    };
    // 19 and 20001 mean off for every kind of filter, and this is decided before Q is looked at,
    // so Q 0 does no harm there. Elsewhere a zero, negative zero, infinite or NaN input makes the
    // level NaN at every point, whereas x stays finite.
    const Case cases[] = {
        {"low cut off", EQFilterKind::highPass, 0, 19, 0.7, false},
        {"high cut off", EQFilterKind::lowPass, 0, 20001, 0.7, false},
        {"off frequency on any kind", EQFilterKind::peaking1, 12, 19, 2, false},
        {"off frequency even with Q 0", EQFilterKind::lowPass, 0, 20001, 0, false},
        {"Q 0", EQFilterKind::highPass, 0, 100, 0, true},
        {"Q -0", EQFilterKind::peaking2, 6, 1000, -0.0, true},
        {"Q NaN", EQFilterKind::peaking1, 6, 1000, kNaN, true},
        {"Q infinite", EQFilterKind::lowPass, 0, 5000, kInf, true},
        {"gain NaN", EQFilterKind::peaking3, kNaN, 1000, 0.7, true},
        {"gain infinite", EQFilterKind::peaking4, -kInf, 1000, 0.7, true},
        {"frequency NaN", EQFilterKind::highPass, 0, kNaN, 0.7, true},
        {"frequency infinite", EQFilterKind::lowPass, 0, kInf, 0.7, true},
    };
    for (const Case& c : cases) {
        const auto points = globelEQFilter(c.kind, c.gain, c.freq, c.Q);
        ASSERT_EQ(points.size(), size_t(kEQPointCount)) << c.what;
        for (const EQPoint& p : points) {
            EXPECT_TRUE(std::isfinite(p.x)) << c.what;
            if (c.noNumber)
                EXPECT_TRUE(std::isnan(p.dB)) << c.what;
            else
                EXPECT_EQ(p.dB, 0.0) << c.what;
        }
    }
}

TEST(GlobalEQCurve, WholeModelsSumTheSectionsThatAreOnAndMapThemToTheBox)
{
    struct Case {
        const char* what;
        VXGlobalEQModel model;
        size_t strokes;
        size_t points;
        // (Hz, expected dB of the summed line) checked at their pixels
        std::vector<std::pair<double, double>> at;
    };
    // The base for the next two models, which copy it and add to it, so a change here shifts their
    // expected values too.
    VXGlobalEQModel band1 = allOff();
    band1.globalEQBand1Switch = 1;
    band1.globalEQBand1Freq = 1000;
    band1.globalEQBand1Q = 0.7;
    band1.globalEQBand1Gain = 6;

    VXGlobalEQModel twoBands = band1; // +6 at 1 kHz and -12 at 1 kHz cancel to -6
    twoBands.globalEQBand2Switch = 1;
    twoBands.globalEQBand2Freq = 1000;
    twoBands.globalEQBand2Q = 0.7;
    twoBands.globalEQBand2Gain = -12;

    VXGlobalEQModel offIgnored = band1; // a switched-off band adds nothing
    offIgnored.globalEQBand3Gain = 20;
    offIgnored.globalEQBand3Freq = 1000;
    offIgnored.globalEQBand3Switch = 0;
    offIgnored.globalEQBand4Gain = 20;
    offIgnored.globalEQBand4Switch = 2; // only exactly 1 is on

    VXGlobalEQModel cutsOffValue = allOff(); // "Off" cuts switched on add nothing
    cutsOffValue.globalEQLowCutSwitch = cutsOffValue.globalEQHighCutSwitch = 1;
    cutsOffValue.globalEQLowCutFreq = 19;
    cutsOffValue.globalEQHighCutFreq = 20001;

    VXGlobalEQModel flat = allOff(); // nothing on, high cut switch not 0: a 0 dB line
    // 0.5 is not 1, so the high cut adds nothing, but it is not 0 either, so a line is still
    // drawn. With all six switches at 0 there is no stroke at all.
    flat.globalEQHighCutSwitch = 0.5;

    // Both cuts reach each other's range slightly: at 100 Hz the low cut alone gives -3.098039 dB,
    // and the high cut lowers the sum to -3.098105.
    VXGlobalEQModel lowAndHigh = allOff();
    lowAndHigh.globalEQLowCutSwitch = lowAndHigh.globalEQHighCutSwitch = 1;
    lowAndHigh.globalEQLowCutFreq = 100;
    lowAndHigh.globalEQHighCutFreq = 5000;

    const Case cases[] = {
        {"every section off", allOff(), 0, 0, {}},
        {"default model", VXGlobalEQModel(), 1, kEQPointCount, {}},
        {"one band", band1, 1, kEQPointCount, {{1000, 6.0}, {500, 2.853190}, {20000, 0.001459}}},
        {"two bands at one frequency", twoBands, 1, kEQPointCount, {{1000, -6.0}}},
        {"switched-off bands", offIgnored, 1, kEQPointCount, {{1000, 6.0}}},
        {"cuts at Off", cutsOffValue, 1, kEQPointCount, {{20, 0}, {1000, 0}, {20000, 0}}},
        {"flat line with nothing on", flat, 1, kEQPointCount, {{20, 0}, {20000, 0}}},
        // Below 24 Hz and above 14.2 kHz the sum leaves the drawn range.
        {"low and high cut",
         lowAndHigh,
         1,
         616,
         {{24, -24.816379}, {100, -3.098105}, {5000, -3.098105}}},
    };
    for (const Case& c : cases) {
        const auto strokes = globalEQCurve(c.model, kWidth, kHeight);
        EXPECT_EQ(strokes.size(), c.strokes) << c.what;
        EXPECT_EQ(pointCount(strokes), c.points) << c.what;
        for (const auto& s : strokes)
            for (const QPointF& p : s) {
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << c.what;
                // Points may pass the box by half a dB before the line is broken. Half a dB is
                // 2.432 pixels here, so y may run from -2.432 to 245.632.
                EXPECT_GE(p.y(), yOf(25.5)) << c.what;
                EXPECT_LE(p.y(), yOf(-25.5)) << c.what;
            }
        for (const auto& [hz, dB] : c.at) {
            // Without this flag a case would pass silently when no drawn point lies at the
            // expected x.
            bool found = false;
            for (const auto& s : strokes)
                for (const QPointF& p : s)
                    if (std::abs(p.x() - xOf(hz)) < 1e-9) {
                        found = true;
                        // The tolerance is 0.001 dB turned into pixels, 0.001 * 243.2 / 50, or
                        // about 0.005.
                        EXPECT_NEAR(p.y(), yOf(dB), 1e-3 * kHeight / 50) << c.what << " " << hz;
                    }
            EXPECT_TRUE(found) << c.what << ": no point at " << hz << " Hz";
        }
    }
}

TEST(GlobalEQCurve, SumsOutsideTheDrawnRangeLiftThePen)
{
    // Two +20 dB bands side by side pass 25.5 dB around them: one gap.
    VXGlobalEQModel peak = allOff();
    peak.globalEQBand1Switch = peak.globalEQBand2Switch = 1;
    peak.globalEQBand1Freq = 1000;
    // 1004 Hz is the table's next point after 1000 Hz, so the two peaks nearly coincide and their
    // sum comes close to 40 dB.
    peak.globalEQBand2Freq = 1004;
    peak.globalEQBand1Gain = peak.globalEQBand2Gain = 20;
    peak.globalEQBand1Q = peak.globalEQBand2Q = 0.7;
    auto strokes = globalEQCurve(peak, kWidth, kHeight);
    // Must stop the test on failure, as the lines below use strokes[1].
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_LT(strokes[0].back().x(), xOf(1000));
    EXPECT_GT(strokes[1].front().x(), xOf(1004));
    EXPECT_NEAR(strokes[0].front().x(), 0.0, 1e-9);
    EXPECT_NEAR(strokes[1].back().x(), kWidth, 1e-9);
    // The points next to the gap still lie within 25.5 dB, some above the box.
    EXPECT_LT(strokes[0].back().y(), 0.0);
    EXPECT_GT(strokes[0].back().y(), yOf(25.5));

    // A section switched on with a Q of 0 gives no number anywhere: no line.
    VXGlobalEQModel broken = VXGlobalEQModel();
    // One NaN spreads through the sum at every frequency, so a single broken section removes the
    // whole line. Switching that section off leaves it out of the sum, and the line returns at
    // full length.
    broken.globalEQBand2Q = 0;
    EXPECT_TRUE(globalEQCurve(broken, kWidth, kHeight).empty());
    broken.globalEQBand2Switch = 0;
    EXPECT_EQ(pointCount(globalEQCurve(broken, kWidth, kHeight)), size_t(kEQPointCount));

    // A notch deeper than 25.5 dB breaks the line in two as well.
    VXGlobalEQModel deep = allOff();
    deep.globalEQBand3Switch = deep.globalEQBand4Switch = 1;
    deep.globalEQBand3Freq = deep.globalEQBand4Freq = 300;
    // Both notches share one centre, so they add up to -40 dB at 300 Hz, well below the limit of
    // -25.5 dB.
    deep.globalEQBand3Gain = deep.globalEQBand4Gain = -20;
    deep.globalEQBand3Q = deep.globalEQBand4Q = 2;
    strokes = globalEQCurve(deep, kWidth, kHeight);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_LT(strokes[0].back().x(), xOf(300));
    EXPECT_GT(strokes[1].front().x(), xOf(300));
}

} // namespace
