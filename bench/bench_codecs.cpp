// Device data both ways: encoding the payloads of the common commands and
// decoding a full preset, whole and block by block.
#include "PresetBlockBuilder.h"
#include "core/model/PresetFixtures.h"
#include "core/model/VXModelPreset.h"
#include "core/usb_tools/VXMessageManager.h"

#include <benchmark/benchmark.h>

using namespace velantro;
namespace b = velantro::builder;

namespace {

using E = VXMapDataEle;

// The payload shapes the editor sends most: by field layout, from the
// smallest (a request with one index) to the largest (a chain with its states).
VXPayload payloadOf(int shape)
{
    switch (shape) {
    case 0: // one index: select a preset, request one record
        return {{QStringLiteral("index"), E::makeInt(17)}};
    case 1: // one knob: slot, parameter, value
        return {{QStringLiteral("slot"), E::makeInt(3, 1)},
                {QStringLiteral("param"), E::makeInt(7, 1)},
                {QStringLiteral("value"), E::makeFloat(-12.5)}};
    case 2: // a name: preset index and a 16-byte text
        return {{QStringLiteral("index"), E::makeInt(17)},
                {QStringLiteral("name"), E::makeString(QStringLiteral("Crunch Lead"), 16)}};
    case 3: { // the chain: sequence, modules, algorithms, states
        QList<qint64> sequence, modules, algorithms, states;
        for (int i = 0; i < 12; ++i) {
            sequence << i;
            modules << i;
            algorithms << 100 * i;
            states << (i & 1);
        }
        return {
            {QStringLiteral("sequence"),
             E::makeIntArray(sequence, 12, QStringLiteral("int8Array"))},
            {QStringLiteral("module"), E::makeIntArray(modules, 12, QStringLiteral("int8Array"))},
            {QStringLiteral("algorithm"), E::makeIntArray(algorithms, 48)},
            {QStringLiteral("state"), E::makeCharArray(states, 12)}};
    }
    default: { // a slot's knob values
        QList<double> values;
        for (int i = 0; i < 16; ++i)
            values << i * 0.25;
        return {{QStringLiteral("slot"), E::makeInt(3, 1)},
                {QStringLiteral("values"), E::makeFloatArray(values, 64)}};
    }
    }
}

void BM_EncodePayload(benchmark::State& state)
{
    const VXPayload payload = payloadOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(VXMessageManager::makeDataList(payload));
}
BENCHMARK(BM_EncodePayload)->DenseRange(0, 4)->ArgName("shape");

const QByteArray& fullPresetBytes()
{
    static const QByteArray bytes = test::qbytes(b::buildPreset(test::fullPreset()));
    return bytes;
}

void BM_DecodeFullPreset(benchmark::State& state)
{
    const QByteArray& bytes = fullPresetBytes();
    for (auto _ : state) {
        VXModelPreset preset;
        benchmark::DoNotOptimize(preset.readData(bytes));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeFullPreset);

// The pedal's edit report of a changed chain, applied to the current preset.
void BM_DecodePushedChain(benchmark::State& state)
{
    const QByteArray payload = test::qbytes(b::pushedChainPayload(test::fullPreset(), 4));
    VXModelPreset preset;
    preset.readData(fullPresetBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(preset.readEffectData(payload, true));
}
BENCHMARK(BM_DecodePushedChain);

void BM_PresetJsonRoundTrip(benchmark::State& state)
{
    VXModelPreset preset;
    preset.readData(fullPresetBytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(VXModelPreset::fromJson(preset.toJson()));
}
BENCHMARK(BM_PresetJsonRoundTrip);

} // namespace

BENCHMARK_MAIN();
