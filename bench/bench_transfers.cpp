// User IR transfers with the stand-in library beside this program: reading
// and converting a WAV file into the pedal's form, and whole IR imports
// against the simulated pedal at no latency.
#include "core/Task/IR_ImportTask.h"
#include "core/Task/ImportTimings.h"
#include "core/Task/VXTaskMangager.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/wav_path_util/WavReader.h"

#include "support/BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace velantro;
using namespace velantro::bench;

namespace {

void put(QByteArray& out, quint64 v, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// A canonical 24-bit PCM file of a decaying noise burst, like a room's IR.
QByteArray irWav(int rate, int channels, int frames)
{
    QByteArray data;
    quint32 seed = 12345;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            seed = seed * 1664525u + 1013904223u;
            const double noise = (int(seed >> 8) - (1 << 23)) / double(1 << 23);
            put(data, quint64(qint64(noise * std::exp(-4.0 * f / rate) * 8e6)), 3);
        }
    QByteArray file("RIFF");
    put(file, quint64(36 + data.size()), 4);
    file.append("WAVEfmt ");
    put(file, 16, 4);
    put(file, 1, 2);
    put(file, quint64(channels), 2);
    put(file, quint64(rate), 4);
    put(file, quint64(rate * channels * 3), 4);
    put(file, quint64(channels * 3), 2);
    put(file, 24, 2);
    file.append("data");
    put(file, quint64(data.size()), 4);
    return file + data;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

// Reading a 3 s 96 kHz stereo file: checked, converted by the library to
// 24-bit 44100 Hz mono, read back, deleted, checked again and widened.
void BM_ReadAndConvert96kStereo(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = irWav(96000, 2, 3 * 96000);
    const QString path = writeFile(dir, "room.wav", bytes);
    WindowContext context;
    DeviceManager& library = DeviceManager::sharedInstance(context);
    const WavConverter convert = [&](const QString& p) { return library.getNormalWav(p); };
    for (auto _ : state) {
        const IrFileRead r = readIrFile(bytes, path, convert);
        if (r.samples.isEmpty())
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(r.samples.data());
    }
}
BENCHMARK(BM_ReadAndConvert96kStereo)->Unit(benchmark::kMillisecond);

// Twenty files into the twenty user IR slots, each written and acknowledged
// by the simulated pedal, then the names read again: the whole batch, from
// queueing to its end.
void BM_Import20Irs(benchmark::State& state)
{
    ConnectedCore pedal;
    if (!pedal.ok) {
        state.SkipWithError("no simulated pedal");
        return;
    }
    WindowContext& context = pedal.context;
    QList<int> targets;
    QStringList paths, names;
    QList<QByteArray> datas;
    for (int i = 0; i < 20; ++i) {
        targets.append(i);
        names.append(QStringLiteral("Room %1.wav").arg(i));
        paths.append(QStringLiteral("/bench/") + names.back());
        datas.append(irWav(44100, 1, 2048 + i));
    }
    VXTaskMangager& queue = VXTaskMangager::instance(context);
    for (auto _ : state) {
        auto task = std::make_shared<IR_ImportTask>(context, targets, paths, datas, names);
        task->importIR();
        QElapsedTimer guard;
        guard.start();
        while (!queue.taskList().empty() && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!queue.taskList().empty()) {
            state.SkipWithError("the import did not end");
            break;
        }
    }
}
BENCHMARK(BM_Import20Irs)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, true);
}
