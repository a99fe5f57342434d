// The global EQ's response curve: six sections at 678 frequencies, summed
// and turned into strokes, as every repaint of the EQ graph computes it.
#include "core/model/GlobalEQCurve.h"
#include "core/model/VXGlobalEQModel.h"

#include <benchmark/benchmark.h>

using namespace velantro;

namespace {

VXGlobalEQModel shaped()
{
    VXGlobalEQModel m;
    m.globalEQLowCutFreq = 80;
    m.globalEQBand1Gain = 12;
    m.globalEQBand2Gain = -10;
    m.globalEQBand3Gain = 6;
    m.globalEQBand4Gain = -15;
    m.globalEQHighCutFreq = 12000;
    return m;
}

void BM_GlobalEQCurveSixSections(benchmark::State& state)
{
    VXGlobalEQModel m = shaped();
    double gain = 0;
    for (auto _ : state) {
        // A drag changes one band between paints; nothing is cached.
        m.globalEQBand2Gain = gain;
        gain = gain > 19 ? -19 : gain + 0.5;
        benchmark::DoNotOptimize(globalEQCurve(m, 608.6, 243.2));
    }
}
BENCHMARK(BM_GlobalEQCurveSixSections)->Unit(benchmark::kMicrosecond);

void BM_GlobelEQFilterOneSection(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(globelEQFilter(EQFilterKind::peaking2, 6, 1000, 0.7));
}
BENCHMARK(BM_GlobelEQFilterOneSection)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
