// The user IR import against a recording device: what goes out for each
// file, when the batch moves on, resends, time-out, unusable files, the end,
// and what ends it early.
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/Task/IR_ImportTask.h"
#include "core/Task/ImportTimings.h"
#include "core/Task/VXTaskMangager.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/wav_path_util/WavReader.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"
#include "support/RecordingImportUi.h"
#include "support/WavFiles.h"

#include <gtest/gtest.h>

using namespace velantro;
using namespace velantro::test;

namespace {

// Codes of the slot write, its acknowledgement and the request for the names. The first two differ
// by 2, which acknowledge() relies on.
constexpr quint32 kWrite = 0x14000001;
constexpr quint32 kWritten = 0x14000003;
constexpr quint32 kNames = 0x14000000;

// A pedal-form file of `frames` samples whose bytes differ from file to file.
QByteArray irFile(int frames, int seed = 1)
{
    return makeWav(WavSpec{.frames = frames, .signal = [seed](int, int f) {
                               return std::sin(0.01 * f * seed) * 0.7;
                           }});
}

// Four bytes, lowest first, as the message fields are laid out: 4 becomes 04 00 00 00.
QByteArray le32(qint64 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// Runs import batches in a window context whose device and dialogs only record. start() queues a
// batch, acknowledge() plays the pedal's part, and waitWrites() turns the event loop until the
// writes are out. Statuses and window closings are collected on the side for the checks at the
// end.
class IrImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImportTimings& t = ImportTimings::of(context);
        // Short, so that a test can sit through all resends. Tests that count one write per file
        // raise it to 60000, or a resend could slip into the count.
        t.resendIntervalMs = 20;
        t.namesTimeoutMs = 2000;
        ImportUi::install(context, ui);
        // Progress is read at the moment the status changes, so each entry is a pair; a change of
        // progress alone adds no entry.
        QObject::connect(&center().irImportStatus, &ObservableBase::changed, [this] {
            statuses.append(QStringLiteral("%1 %2")
                                .arg(center().irImportStatus())
                                .arg(center().irImportProgress()));
        });
    }

    VXModelManagerCenter& center() { return context.service<VXModelManagerCenter>(); }
    VXTaskMangager& queue() { return VXTaskMangager::instance(context); }
    QList<SentMessage> writes() const { return device.sentTo(kWrite); }

    std::shared_ptr<IR_ImportTask> start(QList<int> targets, QList<QByteArray> datas,
                                         QStringList names = {})
    {
        QStringList paths;
        for (int i = 0; i < targets.size(); ++i) {
            // Files without a given name become ir0.wav, ir1.wav and so on, which keeps the lists
            // equally long.
            if (names.size() <= i)
                names.append(QStringLiteral("ir%1.wav").arg(i));
            // The path leads to no real file; the content comes from `datas`.
            paths.append(QStringLiteral("/nowhere/") + names[i]);
        }
        auto task = std::make_shared<IR_ImportTask>(context, targets, paths, datas, names);
        // Must come before importIR(), which can already end the batch when its slots are refused.
        task->setWindows(ImportWindows{[this] { ++windowsClosed; }});
        task->importIR();
        return task;
    }
    // The pedal's acknowledgement of the write to `slot`, as its decoder fires it.
    void acknowledge(int slot, quint32 written = kWritten)
    {
        // The payload repeats the code of the write being answered, 0x14000003 - 2 = 0x14000001,
        // followed by the slot.
        context.bus().fire(VXOperateEvent{written, le32(written - 2) + le32(slot)});
    }
    bool waitWrites(int count)
    {
        // Returns as soon as `count` is reached, so a surplus write goes unnoticed here; tests
        // that forbid one deliver the bus and then compare the exact number.
        return spinUntil([&] { return writes().size() >= count; }, 3000);
    }

    // Before the context: its teardown still ends the batches, which close
    // their windows, dialogs and progress.
    std::shared_ptr<RecordingImportUi> ui = std::make_shared<RecordingImportUi>();
    QStringList statuses;
    int windowsClosed = 0;
    WindowContext context;
    RecordingDevice& device = RecordingDevice::install(context);
};

} // namespace

TEST_F(IrImport, ThreeFilesGoToTheirSlotsOneAfterAnother)
{
    ImportTimings::of(context).resendIntervalMs = 60000;
    const QList<QByteArray> files = {irFile(1024, 1), irFile(1024, 2), irFile(2048, 3)};
    start({4, 7, 9}, files, {"Hall.wav", "Room.wav", "Plate.wav"});
    const int targets[] = {4, 7, 9};
    const char* names[] = {"Hall", "Room", "Plate"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitWrites(i + 1));
        // Lets anything still pending run first, so a write sent too early would show up in the
        // count below.
        ASSERT_TRUE(deliverBus(context.bus()));
        ASSERT_EQ(writes().size(), i + 1) << "one write per file until it is acknowledged";
        const QByteArray m = writes().back().bytes;
        // A header of 32 bytes and 1024 samples of 4 bytes: 32 + 4096 = 4128. The third file has
        // 2048 samples but is cut to the same size.
        ASSERT_EQ(m.size(), 4128);
        const QByteArray list = irSampleList(files[i]);
        EXPECT_EQ(m.left(4), le32(targets[i]));
        EXPECT_EQ(m.mid(4, 4), le32(0));
        EXPECT_EQ(m.mid(8, 4), le32(IR_ImportTask::checkSum(list, names[i], targets[i])));
        EXPECT_EQ(m.mid(12, 20), QByteArray(names[i]).leftJustified(20, '\0'));
        EXPECT_EQ(m.mid(32), list.left(4096));
        acknowledge(targets[i]);
    }
    ASSERT_TRUE(spinUntil([&] { return !device.sentTo(kNames).isEmpty(); }));
    EXPECT_EQ(device.sentTo(kNames).front().type, VXDevice::kRequest);
    // The last acknowledgement does not finish the batch: its windows stay open until the names
    // have been answered.
    EXPECT_EQ(windowsClosed, 0);
    device.reply(kNames, {});
    ASSERT_TRUE(spinUntil([&] { return queue().taskList().empty(); }));
    // Progress is the share of acknowledged files, 1/3 giving 33.3333. The last entry is the
    // cleared state, an empty status followed by progress 0.
    EXPECT_EQ(statuses, (QStringList{"0/3 0", "1/3 33.3333", "2/3 66.6667", "3/3 100", " 0"}));
    EXPECT_EQ(windowsClosed, 1);
    EXPECT_EQ(ui->calls, QStringList{"success Import IR"});
}

TEST_F(IrImport, NamesAndChecksums)
{
    const QByteArray list1024 = irSampleList(irFile(1024));
    const QByteArray list2048 = irSampleList(irFile(2048));
    // The 4096 bytes of samples are followed by 1024 bytes of zero padding.
    ASSERT_EQ(list1024.size(), 4096 + 1024);
    // 1366 samples of 4 bytes, 342 more than a write carries.
    ASSERT_EQ(list2048.size(), 5464);
    auto sum = [](const QByteArray& b) {
        qint64 s = 0;
        for (char c : b)
            s += quint8(c);
        return s;
    };
    // 1024 samples: their bytes, the name's and the slot; the zero padding adds nothing.
    EXPECT_EQ(IR_ImportTask::checkSum(list1024, "Hall", 3),
              sum(list1024.left(4096)) + sum("Hall") + 3);
    // 2048 samples: samples 1024 to 1365 count too, though they are not sent.
    EXPECT_EQ(IR_ImportTask::checkSum(list2048, "Hall", 3), sum(list2048) + sum("Hall") + 3);
    // Gives the check above its force: with a tail of zeros it would pass even if the tail were
    // left out of the sum.
    EXPECT_GT(sum(list2048.mid(4096)), 0);

    struct Case {
        QString file, name;
    };
    // The ending is matched by case, so ".WAV" stays, and it is removed repeatedly. The limit
    // counts UTF-8 bytes: "Kammer-Räume-Gr" fills 16, and the five Chinese characters take 15,
    // where a sixth would make 18.
    const Case cases[] = {
        {"Hall.wav", "Hall"},
        {"A very long impulse name.wav", "A very long impu"},
        {"Room.WAV", "Room.WAV"},
        {"x.wav.wav", "x"},
        // 16 bytes at most, never half a character.
        {QString::fromUtf8("Kammer-Räume-Groß.wav"), QString::fromUtf8("Kammer-Räume-Gr")},
        {QString::fromUtf8("大厅混响长版本.wav"), QString::fromUtf8("大厅混响长")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IR_ImportTask::irName(c.file), c.name) << c.file.toStdString();
        EXPECT_LE(IR_ImportTask::irName(c.file).toUtf8().size(), 16);
    }
}

TEST_F(IrImport, AnUnansweredWriteGoesOutFourTimesThenTimesOut)
{
    // Keeps the 20 ms interval from SetUp, as this test needs the resends to run out.
    start({2, 3}, {irFile(100), irFile(100)});
    ASSERT_TRUE(spinUntil([&] { return !ui->calls.isEmpty(); }));
    EXPECT_EQ(ui->calls, QStringList{"timeout Import IR"});
    // The first send and three resends, all for the first file.
    EXPECT_EQ(writes().size(), 4);
    for (const SentMessage& m : writes())
        EXPECT_EQ(m.bytes, writes().front().bytes);
    // The windows close before the dialog; OK asks for the names and empties the queue.
    EXPECT_EQ(windowsClosed, 1);
    ui->press(ui->confirm);
    EXPECT_EQ(device.sentTo(kNames).size(), 1);
    EXPECT_TRUE(queue().taskList().empty());
    // A late acknowledgement changes nothing: the second file is never sent.
    acknowledge(2);
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(writes().size(), 4);
}

TEST_F(IrImport, OnlyTheOutstandingWriteIsAcknowledged)
{
    ImportTimings::of(context).resendIntervalMs = 60000;
    start({5, 6, 8}, {irFile(100, 1), irFile(100, 2), irFile(100, 3)});
    ASSERT_TRUE(waitWrites(1));
    acknowledge(5, 0x18000003); // a clone's
    acknowledge(6);             // another slot's
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(writes().size(), 1);
    acknowledge(5);
    // By the time this one is handled slot 5 is done, so it must not count as the answer for slot
    // 6.
    acknowledge(5); // a duplicate
    ASSERT_TRUE(waitWrites(2));
    // A third write set off by the duplicate would appear during this delivery.
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(writes().size(), 2);
    EXPECT_EQ(writes().back().bytes.left(4), le32(6));
    // An acknowledgement without the slot is taken as the pedal's word.
    context.bus().fire(VXOperateEvent{kWritten, {}});
    ASSERT_TRUE(waitWrites(3));
    EXPECT_EQ(writes().back().bytes.left(4), le32(8));
}

TEST_F(IrImport, AnUnusableFileAsksWhetherToGoOn)
{
    ImportTimings::of(context).resendIntervalMs = 60000;
    // Both answers run on the same fixture, so the records are cleared at the start of each round,
    // and each branch has to leave the queue empty for the next.
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "Continue" : "Cancel");
        device.clear();
        ui->calls.clear();
        windowsClosed = 0;
        // The second entry begins like a WAV file but holds no usable audio.
        start({1, 2, 3}, {irFile(100), QByteArray("RIFF, but nothing more"), irFile(100)},
              {"a.wav", "b.wav", "c.wav"});
        ASSERT_TRUE(waitWrites(1));
        acknowledge(1);
        ASSERT_TRUE(spinUntil([&] { return !ui->calls.isEmpty(); }));
        EXPECT_EQ(ui->calls, QStringList{"file error Import IR b.wav"});
        EXPECT_EQ(writes().size(), 1);
        if (goOn) {
            ui->press(ui->confirm);
            ASSERT_TRUE(waitWrites(2));
            // Slot 2 is skipped together with its file; the third file keeps its own slot instead
            // of moving up.
            EXPECT_EQ(writes().back().bytes.left(4), le32(3));
            acknowledge(3);
            ASSERT_TRUE(spinUntil([&] { return !device.sentTo(kNames).isEmpty(); }));
            device.reply(kNames, {});
            ASSERT_TRUE(spinUntil([&] { return queue().taskList().empty(); }));
        } else {
            ui->press(ui->cancel);
            EXPECT_EQ(windowsClosed, 1);
            // Cancelling still asks for the names, but the queue is emptied without waiting for
            // their reply.
            EXPECT_EQ(device.sentTo(kNames).size(), 1);
            EXPECT_TRUE(queue().taskList().empty());
            ASSERT_TRUE(deliverBus(context.bus()));
            EXPECT_EQ(writes().size(), 1);
        }
        EXPECT_EQ(windowsClosed, 1);
    }
}

TEST_F(IrImport, LosingThePedalEndsTheRunningAndTheWaitingBatch)
{
    start({1, 2}, {irFile(100), irFile(100)});
    int secondClosed = 0;
    auto second =
        std::make_shared<IR_ImportTask>(context, QList<int>{3}, QStringList{"/x/c.wav"},
                                        QList<QByteArray>{irFile(100)}, QStringList{"c.wav"});
    second->setWindows(ImportWindows{[&] { ++secondClosed; }});
    second->importIR();
    ASSERT_TRUE(waitWrites(1));
    ASSERT_EQ(queue().taskList().size(), 2u);
    // Both batches end inside this call: the queue and the window counts are checked before the
    // event loop runs again.
    VXDeviceManager::instance(context).disConnectDevice(&device);
    EXPECT_TRUE(queue().taskList().empty());
    EXPECT_EQ(windowsClosed, 1);
    EXPECT_EQ(secondClosed, 1);
    ASSERT_TRUE(deliverBus(context.bus()));
    // One dialog in all, although two batches were ended.
    EXPECT_EQ(ui->calls, QStringList{"stopped Import IR"});
    EXPECT_EQ(center().irImportStatus(), QString());
    EXPECT_EQ(center().irImportProgress(), 0.0);
}

TEST_F(IrImport, ABatchWaitsForTheRunningOneAndAThirdReplacesIt)
{
    ImportTimings::of(context).resendIntervalMs = 60000;
    start({1}, {irFile(100)});
    int waitingClosed = 0;
    auto waiting =
        std::make_shared<IR_ImportTask>(context, QList<int>{2}, QStringList{"/x/b.wav"},
                                        QList<QByteArray>{irFile(100)}, QStringList{"b.wav"});
    waiting->setWindows(ImportWindows{[&] { ++waitingClosed; }});
    waiting->importIR();
    // Takes the place of the waiting batch, whose windows close right here, while the running
    // batch goes on.
    start({3}, {irFile(100)});
    EXPECT_EQ(waitingClosed, 1);
    ASSERT_TRUE(waitWrites(1));
    acknowledge(1);
    ASSERT_TRUE(spinUntil([&] { return !device.sentTo(kNames).isEmpty(); }));
    // The reply ends the first batch and lets the next one start.
    device.reply(kNames, {});
    ASSERT_TRUE(waitWrites(2));
    // The second write goes to slot 3, so the replaced batch for slot 2 has sent nothing.
    EXPECT_EQ(writes().back().bytes.left(4), le32(3));
}

TEST_F(IrImport, ABatchForSlotsThePedalDoesNotHaveNeverStarts)
{
    // One bad slot is enough to refuse a whole batch: in {3, -1} the valid slot 3 is not written
    // either.
    for (const QList<int>& targets : {QList<int>{20}, QList<int>{3, -1}}) {
        QList<QByteArray> datas(targets.size(), irFile(100));
        start(targets, datas);
        EXPECT_TRUE(queue().taskList().empty());
    }
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_TRUE(writes().isEmpty());
}
