// Preset import, export and delete batches against the simulated pedal: what
// the pedal holds afterwards, the files written, bad files, a pedal that stops
// answering, and a file write that fails part way.
#include "PedalSession.h"
#include "support/FailingSaveFile.h"

#include "core/file_select/preset_file.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "core/usb_tools/VXWire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace velantro::test {
namespace {

using pedal::storedHex;

class RecordingBatchUi : public PresetBatchUi {
public:
    // Answers before returning, so whatever the batch does on the answer runs inside this call and
    // no test has to turn the loop for it.
    void askExport(Question question, std::function<void(bool)> answer) override
    {
        asked.append(question);
        answer(proceed);
    }
    QList<Question> asked;
    bool proceed = true;
};

// A loaded pedal session plus the two kinds of batch job. Each bus firing of a job is recorded as
// the state the job had at delivery, which lets the tests check how often a batch reported as well
// as how it ended.
class PresetBatches : public PedalSession {
protected:
    void SetUp() override
    {
        // The base fixture must come first: it installs the decoder and loads the catalogue, which
        // the connection and the loading build on.
        PedalSession::SetUp();
        connectAndLoad();
        PresetBatchTimings& t = PresetBatchTimings::of(context);
        // Both limits are far below the waits of the helpers, so a step whose reply is withheld
        // ends in the batch's own time-out and not in a failed wait.
        t.stepTimeoutMs = 500;
        t.exportTimeoutMs = 500;
        PresetBatchUi::install(context, ui);
        context.bus().on<std::shared_ptr<VXModelOperate>>(
            &context, [this](const std::shared_ptr<VXModelOperate>& job) {
                // Copies the number, because the job is shared and its state moves on after this
                // firing.
                operateFirings.append(job->state);
            });
        context.bus().on<std::shared_ptr<VXModelExport>>(
            &context, [this](const std::shared_ptr<VXModelExport>& job) {
                exportFirings.append(job->state);
            });
    }

    VXModelUploadCenter& center() { return VXModelUploadCenter::instance(context); }

    std::shared_ptr<VXModelExport> exportTo(const QString& folder, const QList<int>& presets)
    {
        // Drops the firings of earlier jobs, so the counts a test checks belong to this export
        // alone.
        exportFirings.clear();
        auto job = center().addUploadTask(presets);
        job->saveDir = folder;
        job->startGetPresets();
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value. A job that hangs is still returned, in the running state.
        EXPECT_TRUE(spinUntil([&] { return job->state != batch_state::kRunning; }, 20000));
        // The state can change before its firing reaches the subscribers, so the bus is emptied
        // before a test reads the record.
        EXPECT_TRUE(deliverBus(context.bus()));
        return job;
    }
    // Targets and paths pair up by position: the file at paths[i] goes to preset targets[i]. A
    // delete needs no files and leaves the list empty.
    std::shared_ptr<VXModelOperate> operate(const QList<int>& targets, quint32 operation,
                                            const QStringList& paths = {})
    {
        operateFirings.clear();
        auto job = center().addOperateTask(targets, operation);
        job->setPaths(paths);
        job->startOperate();
        EXPECT_TRUE(spinUntil([&] { return job->state != batch_state::kRunning; }, 20000));
        EXPECT_TRUE(deliverBus(context.bus()));
        return job;
    }
    // The final state is reported once, after one firing per earlier step.
    static void expectOneFinalFiring(const QList<int>& firings, int finalState)
    {
        // Stops here on an empty list, on which back() must not be called.
        ASSERT_FALSE(firings.isEmpty());
        EXPECT_EQ(firings.back(), finalState);
        EXPECT_EQ(firings.count(finalState), 1) << "firings " << firings.size();
    }
    bool rename(int index, const QString& name)
    {
        // The wait is subscribed before the rename is sent, so a quick reply is not missed. False
        // means either a failed reply or none in time.
        return sendAndWait(0x01010001, [&] { return control().presetRename(index, name); }).ok;
    }

    std::shared_ptr<RecordingBatchUi> ui = std::make_shared<RecordingBatchUi>();
    QList<int> operateFirings;
    QList<int> exportFirings;
};

TEST_F(PresetBatches, ExportResetImportGivesThePedalItsPresetsBack)
{
    ASSERT_TRUE(rename(1, QStringLiteral("A/B (x)%")));
    ASSERT_TRUE(rename(4, QStringLiteral("Lead")));
    QList<int> presets;
    QStringList before;
    for (int i = 0; i < 10; ++i) {
        presets.append(i);
        before.append(storedHex(i));
    }
    QTemporaryDir dir;
    // A repeated number is exported once.
    const auto job = exportTo(dir.path(), presets + QList<int>{3});
    EXPECT_EQ(job->state, batch_state::kDone);
    EXPECT_FALSE(job->noneWritten);
    EXPECT_TRUE(job->failedFiles.isEmpty());
    EXPECT_EQ(job->doneMap.size(), 10);
    expectOneFinalFiring(exportFirings, batch_state::kDone);
    // Eleven numbers were asked for with 3 twice, so ten firings remain: nine steps and the final
    // one.
    EXPECT_EQ(exportFirings.size(), 10);
    // The name starts with the preset's place, four to a bank: 1 is the second of bank 1, hence
    // 01-B, and 4 the first of bank 2, hence 02-A. Slash and parentheses are percent-encoded,
    // while the percent sign itself stays as it is.
    EXPECT_EQ(QFileInfo(job->doneMap.value(1)).fileName(),
              QStringLiteral("01-B A%2FB %28x%29%.prst"));
    EXPECT_EQ(QFileInfo(job->doneMap.value(4)).fileName(), QStringLiteral("02-A Lead.prst"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 10);

    // Again into the same folder: nothing is overwritten.
    const auto again = exportTo(dir.path(), {4, 1});
    // The counter goes before the extension, so the copy still ends in .prst.
    EXPECT_EQ(QFileInfo(again->doneMap.value(4)).fileName(), QStringLiteral("02-A Lead 1.prst"));
    EXPECT_EQ(QFileInfo(again->doneMap.value(1)).fileName(),
              QStringLiteral("01-B A%2FB %28x%29% 1.prst"));

    // Otherwise an earlier notice with the same address could end the wait below before the reset
    // is done.
    notices.clear();
    ASSERT_TRUE(pedal::factoryReset(handle()));
    ASSERT_TRUE(spinUntil([&] { return notices.contains(0x16000001); }, 10000));
    // Shows that the reset really changed the preset. Without this the comparison after the import
    // would pass even if nothing had been imported.
    ASSERT_NE(storedHex(1), before.at(1));

    QStringList paths;
    for (int i : presets)
        paths.append(job->doneMap.value(i));
    const auto import = operate(presets, wire::kPresetTransfer, paths);
    EXPECT_EQ(import->state, batch_state::kDone);
    EXPECT_TRUE(import->failed.isEmpty());
    expectOneFinalFiring(operateFirings, batch_state::kDone);
    for (int i : presets)
        EXPECT_EQ(storedHex(i), before.at(i)) << "preset " << i;
    // The list was not requested again, so the import itself must have brought the window's names
    // up to date.
    EXPECT_EQ(control().presetList[4].name, QStringLiteral("Lead"));
}

TEST_F(PresetBatches, DeleteClearsTheMarkedPresetsOnThePedal)
{
    // 3 twice: deleted once, the batch still ends.
    const QList<int> marked{3, 7, 3, 9, 11, 0};
    const QString untouched = storedHex(5);
    const auto job = operate(marked, wire::kDeletePreset);
    EXPECT_EQ(job->state, batch_state::kDone);
    // The repeat is dropped and the order of first appearance kept.
    EXPECT_EQ(job->targets, (QList<int>{3, 7, 9, 11, 0}));
    expectOneFinalFiring(operateFirings, batch_state::kDone);
    EXPECT_EQ(operateFirings.size(), 5);
    // Loads the list again, so the names checked are those the pedal reports.
    ASSERT_TRUE(request([&](VXCompletion d) { return control().startLoadPresetList(d); }).ok);
    for (int i : job->targets)
        EXPECT_EQ(control().presetList[i].name, QStringLiteral("Velantro Studio")) << i;
    EXPECT_EQ(storedHex(5), untouched);
    // Preset 0 is current: the editor read it again.
    ASSERT_TRUE(spinUntil([&] {
        return control().currentPreset &&
               control().currentPreset->info.presetName == QStringLiteral("Velantro Studio");
    }));
}

TEST_F(PresetBatches, AcknowledgementsOfOtherCommandsOrPresetsAreNotTaken)
{
    // Keeps the pedal's real acknowledgements away, so the batch sees just the ones made up below.
    pedal::withhold(wire::kOperationResult, true);
    operateFirings.clear();
    auto job = center().addOperateTask({2, 6}, wire::kDeletePreset);
    job->startOperate();
    // Builds three 32-bit words, lowest byte first: command, preset index and zero, twelve bytes
    // in all. Index 6 becomes 06 00 00 00.
    const auto ack = [](quint32 command, int index) {
        QByteArray b;
        for (qint64 v : {qint64(command), qint64(index), qint64(0)})
            for (int i = 0; i < 4; ++i)
                b.append(char((v >> (8 * i)) & 0xFF));
        return b;
    };
    // The first has the awaited preset but another command. The second has the right command but
    // preset 6, which is in the batch yet not its turn while the cursor stands at preset 2.
    context.bus().fire(VXOperateEvent{wire::kOperationResult, ack(wire::kUserIrWritten, 2)});
    context.bus().fire(VXOperateEvent{wire::kOperationResult, ack(wire::kDeletePreset, 6)});
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(job->cursor, 0);
    EXPECT_TRUE(job->doneMap.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return job->state == batch_state::kTimeout; }));
    ASSERT_TRUE(deliverBus(context.bus()));
    // No step was completed, so the time-out is the sole firing.
    EXPECT_EQ(operateFirings, QList<int>{batch_state::kTimeout});
    // A late acknowledgement changes nothing.
    context.bus().fire(VXOperateEvent{wire::kOperationResult, ack(wire::kDeletePreset, 2)});
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_TRUE(job->doneMap.isEmpty());
    EXPECT_EQ(operateFirings.size(), 1);
    pedal::withhold(wire::kOperationResult, false);
}

TEST_F(PresetBatches, BadImportFilesAreRefusedOneByOneAndTheGoodOnesLand)
{
    QTemporaryDir dir;
    const auto exported = exportTo(dir.path(), {8});
    const QString good = exported->doneMap.value(8);
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray text = goodFile.readAll();
    const QString eight = storedHex(8);

    const auto write = [&](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    // The length is given because the text holds zero bytes, at which the constructor would
    // otherwise stop. The literal is split before abc because those letters are hex digits and
    // would be read as part of the last escape.
    QByteArray tsrp("TSRP\0\0\0\0\0\0\0\0\0\x00\x01\x0F\x0F"
                    "abc",
                    20);
    QStringList bad{
        write(QStringLiteral("truncated.prst"), text.left(text.size() / 2)),
        write(QStringLiteral("notbase64.prst"), "!!!! not base64 ~~~~"),
        write(QStringLiteral("object.prst"), QByteArray("{\"a\":1}").toBase64()),
        write(QStringLiteral("tsrp.prst"), tsrp),
        write(QStringLiteral("empty.prst"), {}),
        dir.filePath(QStringLiteral("gone.prst")),
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.prst")));
    bad.append(dir.filePath(QStringLiteral("folder.prst")));
    // Root can read a file whatever its permissions, so this case would not fail there.
    if (geteuid() != 0) {
        const QString locked = write(QStringLiteral("locked.prst"), text);
        QFile::setPermissions(locked, QFileDevice::Permissions{});
        bad.append(locked);
    }
    // The good file between the bad ones, and last.
    QStringList paths = bad;
    // Position 2 makes the target 22. The copy appended last gets the highest target, 28 with
    // seven bad files or 29 when the locked one is included.
    paths.insert(2, good);
    paths.append(good);
    QList<int> targets;
    for (int i = 0; i < paths.size(); ++i)
        targets.append(20 + i);
    const auto job = operate(targets, wire::kPresetTransfer, paths);
    EXPECT_EQ(job->state, batch_state::kDone);
    // Compares order as well as content: each bad file is listed once, in batch order, and the
    // good one not at all.
    EXPECT_EQ(job->failed, bad);
    EXPECT_EQ(storedHex(22), eight);
    EXPECT_EQ(storedHex(20 + int(paths.size()) - 1), eight);
}

TEST_F(PresetBatches, APedalThatStopsAnsweringEndsTheBatchOnce)
{
    // Export: the second preset never comes.
    bool withheld = false;
    context.bus().on<std::shared_ptr<VXModelExport>>(
        &context, [&](const std::shared_ptr<VXModelExport>&) {
            // Withholding starts at the first firing, once one preset has arrived. The flag keeps
            // later firings, the time-out's included, from setting it again.
            if (!withheld)
                pedal::withhold(wire::kPresetTransfer, true);
            withheld = true;
        });
    QTemporaryDir dir;
    // Slows the replies so that the first firing can be delivered before the next preset arrives.
    pedal::setLatency(50);
    const auto job = exportTo(dir.path(), {0, 1, 2, 3});
    EXPECT_EQ(job->state, batch_state::kTimeout);
    EXPECT_LT(job->doneMap.size(), 4);
    expectOneFinalFiring(exportFirings, batch_state::kTimeout);
    pedal::withhold(wire::kPresetTransfer, false);
    pedal::setLatency(0);

    // Delete: the pedal goes away in the middle.
    operateFirings.clear();
    // Without an acknowledgement the deletion is still waiting at its first preset when the device
    // is disconnected.
    pedal::withhold(wire::kOperationResult, true);
    auto deletion = center().addOperateTask({5, 6}, wire::kDeletePreset);
    deletion->startOperate();
    devices().disConnectDevice(devices().getCurrentDevice());
    ASSERT_TRUE(spinUntil([&] { return deletion->state == batch_state::kTimeout; }));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(operateFirings, QList<int>{batch_state::kTimeout});
    pedal::withhold(wire::kOperationResult, false);
}

TEST_F(PresetBatches, AFailedWriteLeavesNoFileAndIsReported)
{
    QTemporaryDir dir;
    auto job = center().addUploadTask({0, 1});
    job->saveDir = dir.path();
    // Each file gets its own device and so its own ten bytes, which makes both presets fail part
    // way.
    job->writer = [](const QString& path) { return std::make_unique<FailingSaveFile>(path, 10); };
    job->startGetPresets();
    ASSERT_TRUE(spinUntil([&] { return job->state != batch_state::kRunning; }, 5000));
    // Done means that the batch ran to its end, not that files exist. The failures show in
    // noneWritten and failedFiles.
    EXPECT_EQ(job->state, batch_state::kDone);
    EXPECT_TRUE(job->noneWritten);
    EXPECT_EQ(job->failedFiles.size(), 2);
    // Hidden files are listed too, so a leftover temporary file would also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

    // A folder that takes no file.
    const auto nowhere = exportTo(dir.filePath(QStringLiteral("missing")), {0});
    EXPECT_EQ(nowhere->failedFiles.size(), 1);
}

TEST_F(PresetBatches, EmptyBatchesDoNothing)
{
    auto deletion = center().addOperateTask({}, wire::kDeletePreset);
    auto exporting = center().addUploadTask({});
    deletion->startOperate();
    exporting->startGetPresets();
    ASSERT_TRUE(deliverBus(context.bus()));
    // An empty batch does not report even a final state, so a subscriber cannot count on a closing
    // firing.
    EXPECT_TRUE(operateFirings.isEmpty());
    EXPECT_TRUE(exportFirings.isEmpty());
}

TEST_F(PresetBatches, PresetFileTextIsReadBackByTheImporter)
{
    // The length is needed because the first byte is zero. The two high bytes check that values
    // are written unsigned: 0x80 as 128 and 0xff as 255, not as negative numbers.
    const QByteArray compressed("\x00\x7f\x80\xff", 4);
    const QByteArray text = file_select::encodePresetFileText(compressed);
    EXPECT_EQ(QByteArray::fromBase64(text), QByteArray("[0,127,128,255]"));
    EXPECT_EQ(VXModelPreset::decodePresetFileText(text), compressed);
}

} // namespace
} // namespace velantro::test
