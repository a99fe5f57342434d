// Value text for one knob and its reading back, per kind of conversion code,
// and over every code the tables know.
#include "core/common/ConversionCodes.h"
#include "core/common/vx_functions.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace velantro;

namespace {

struct Knob {
    const char* code;
    double value;
    int precision;
};

// One code of each kind: unit, marker word, exponential taper, option list.
const Knob kKnobs[] = {
    {"ValToStr_039", -12.5, 1},
    {"ValToStr_022", 0.09, 1},
    {"ValToStr_209", 300, -1},
    {"ValToStr_001", 2, -1},
};

void BM_ValueText(benchmark::State& state)
{
    const Knob& knob = kKnobs[state.range(0)];
    const QString code = QString::fromLatin1(knob.code);
    for (auto _ : state)
        benchmark::DoNotOptimize(getControlsConversionValue(code, knob.value, knob.precision));
    state.SetLabel(knob.code);
}
BENCHMARK(BM_ValueText)->DenseRange(0, 3)->ArgName("kind");

void BM_ValueTextParse(benchmark::State& state)
{
    const Knob& knob = kKnobs[state.range(0)];
    const QString code = QString::fromLatin1(knob.code);
    const QString text = getControlsConversionValue(code, knob.value, knob.precision);
    for (auto _ : state)
        benchmark::DoNotOptimize(getControlsConversionValueNumber(code, text));
    state.SetLabel(knob.code);
}
BENCHMARK(BM_ValueTextParse)->DenseRange(0, 3)->ArgName("kind");

QStringList knownCodes()
{
    QStringList codes{QStringLiteral("0x99999999")};
    for (int n = 0; n < 1000; ++n) {
        const QString code = QStringLiteral("ValToStr_%1").arg(n, 3, 10, QLatin1Char('0'));
        if (conversion::findCode(code))
            codes << code;
    }
    return codes;
}

// Every known code: text of a mid value, then that text read back.
void BM_ValueTextAllCodes(benchmark::State& state)
{
    const QStringList codes = knownCodes();
    for (auto _ : state)
        for (const QString& code : codes)
            benchmark::DoNotOptimize(
                getControlsConversionValueNumber(code, getControlsConversionValue(code, 1.0, 1)));
    state.SetItemsProcessed(state.iterations() * codes.size());
    state.SetLabel(QStringLiteral("%1 codes").arg(codes.size()).toStdString());
}
BENCHMARK(BM_ValueTextAllCodes);

} // namespace

BENCHMARK_MAIN();
