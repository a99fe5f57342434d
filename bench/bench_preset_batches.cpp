// Preset batches against the simulated pedal of the stand-in library at zero
// latency: all 240 presets exported to ".prst" files, and those files
// imported back to their places, each batch from its start to its end.
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "core/usb_tools/VXWire.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace velantro;
using namespace velantro::bench;

namespace {

constexpr int kAll = VXModelPresetControl::kPresetCount;

QList<int> allPresets()
{
    QList<int> all;
    for (int i = 0; i < kAll; ++i)
        all.append(i);
    return all;
}

// Every question about user IR or clone slots answered Continue, so that
// every preset is written.
class WriteEverything : public PresetBatchUi {
public:
    void askExport(Question, std::function<void(bool)> answer) override { answer(true); }
};

struct BatchPedal {
    BatchPedal() { PresetBatchUi::install(pedal.context, ui); }

    template <class Job> bool runToEnd(const std::shared_ptr<Job>& job)
    {
        while (job->state == batch_state::kRunning)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return job->state == batch_state::kDone;
    }

    // All presets into a new folder; the files by preset (empty on failure).
    QStringList exportAll(const QString& folder)
    {
        auto job = VXModelUploadCenter::instance(pedal.context).addUploadTask(allPresets());
        job->saveDir = folder;
        job->startGetPresets();
        if (!runToEnd(job) || !job->failedFiles.isEmpty() || job->doneMap.size() != kAll)
            return {};
        return job->doneMap.values();
    }

    ConnectedCore pedal;
    std::shared_ptr<PresetBatchUi> ui = std::make_shared<WriteEverything>();
};

void BM_ExportAll240(benchmark::State& state)
{
    BatchPedal batch;
    if (!batch.pedal.ok) {
        state.SkipWithError("the simulated pedal did not connect");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        const QStringList files = batch.exportAll(folder->path());
        state.PauseTiming();
        const bool whole =
            files.size() == kAll && QDir(folder->path()).entryList(QDir::Files).size() == kAll;
        folder.reset();
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("not every preset was written to its file");
            break;
        }
    }
}
BENCHMARK(BM_ExportAll240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The 240 files written once, then imported to the presets they came from.
void BM_ImportAll240(benchmark::State& state)
{
    BatchPedal batch;
    QTemporaryDir folder;
    const QStringList files = batch.pedal.ok ? batch.exportAll(folder.path()) : QStringList();
    if (files.size() != kAll) {
        state.SkipWithError("the presets were not exported");
        return;
    }
    for (auto _ : state) {
        auto job = VXModelUploadCenter::instance(batch.pedal.context)
                       .addOperateTask(allPresets(), wire::kPresetTransfer);
        job->setPaths(files);
        job->startOperate();
        if (!batch.runToEnd(job) || !job->failed.isEmpty()) {
            state.SkipWithError("not every file was imported");
            break;
        }
    }
}
BENCHMARK(BM_ImportAll240)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, true);
}
