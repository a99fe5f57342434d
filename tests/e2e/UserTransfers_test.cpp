// User IR and clone imports through the real stand-in library: the files
// are read and converted, written into the simulated pedal's slots, and
// what the pedal then holds is read back from the pedal itself.
#include "PedalSession.h"

#include "core/Task/ImportTimings.h"
#include "core/Task/VXTaskMangager.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/wav_path_util/WavReader.h"
#include "support/Fixtures.h"
#include "support/RecordingImportUi.h"
#include "support/WavFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velantro;
using namespace velantro::test;

namespace {

// The pedal answers on these addresses once it has stored a user IR or clone. Holding back the
// first leaves an IR import unconfirmed; pushing the second gives that import a confirmation of
// the wrong kind.
constexpr quint32 kIrWritten = 0x14000003;
constexpr quint32 kCloneWritten = 0x18000003;

struct Slot {
    QString name;
    QByteArray data;
};

// A negative count, or a test symbol that did not resolve, is turned into 0 bytes, so a failed
// lookup looks like an empty slot. The 9000-byte buffer has room for a 4096-byte IR and an
// 8840-byte clone; the data is then cut to the reported count.
Slot pedalSlot(bool clone, int slot)
{
    char name[32] = {};
    QByteArray data(9000, '\0');
    auto* f = VX_PEDAL(vxTestPedalUserSlot);
    const int n = f ? f(clone ? 1 : 0, slot, name, sizeof name,
                        reinterpret_cast<uint8_t*>(data.data()), int(data.size()))
                    : -1;
    return {QString::fromUtf8(name), data.left(std::max(n, 0))};
}

// The %1 takes the first weight, so models made with different numbers differ in content: 0 gives
// [0, -0.5, 1.0] and 1 gives [1, -0.5, 1.0].
const char* kModel = R"({"version": "0.5.2", "architecture": "WaveNet",
    "config": {"layers": [1, 2]}, "weights": [%1, -0.5, 1.0]})";

class UserTransfers : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(connect());
        const auto failure = startupLoad();
        ASSERT_FALSE(failure.has_value()) << failure->toStdString();
        ImportTimings& t = ImportTimings::of(context);
        t.startDelayMs = 0;
        // The pedal answers a write well before it is sent again, even in a
        // sanitizer build on a busy machine (each resend is one more write for
        // it to take); tests that withhold the answer shorten the wait.
        t.resendIntervalMs = 1000;
        t.conversionGuardMs = 1500;
        ImportUi::install(context, ui);
        auto record = [this](const char* kind, Observable<QString>& status,
                             Observable<double>& progress) {
            auto note = [&, kind, this] {
                const QString entry =
                    QStringLiteral("%1 %2 %3").arg(kind, status()).arg(progress());
                if (log.isEmpty() || log.last() != entry)
                    log.append(entry);
            };
            QObject::connect(&progress, &ObservableBase::changed, &context, note);
            QObject::connect(&status, &ObservableBase::changed, &context, note);
        };
        record("ir", catalogue().irImportStatus, catalogue().irImportProgress);
        record("clone", catalogue().cloneImportStatus, catalogue().cloneImportProgress);
    }

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file is flushed and closed when f goes out of scope, so the importer finds the full
        // contents at the returned path.
        return f.fileName();
    }
    QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The first 4096 bytes of the sample list the editor makes of a file.
    QByteArray expectedIr(const QString& path)
    {
        DeviceManager& library = DeviceManager::sharedInstance(context);
        // The expected samples come from the program's own reader with the library's converter.
        // Comparing them with a slot therefore checks the transfer, not the conversion itself.
        return readIrFile(read(path), path,
                          [&](const QString& p) { return library.getNormalWav(p); })
            .samples.left(4096);
    }
    // Targets and paths pair up by position. An IR batch is handed the file bytes along with the
    // paths, whereas importClones passes paths and names without bytes.
    void importIrs(const QList<int>& targets, const QStringList& paths)
    {
        QList<QByteArray> datas;
        QStringList names;
        for (const QString& p : paths) {
            datas.append(read(p));
            names.append(QFileInfo(p).fileName());
        }
        catalogue().MODELMNAGE_StartIrImport(targets, paths, datas, names,
                                             ImportWindows{[this] { ++windowsClosed; }});
    }
    void importClones(const QList<int>& targets, const QStringList& paths)
    {
        QStringList names;
        for (const QString& p : paths)
            names.append(QFileInfo(p).fileName());
        catalogue().MODELMNAGE_StartCLONEImport(targets, paths, names,
                                                ImportWindows{[this] { ++windowsClosed; }});
    }
    bool idle()
    {
        return spinUntil([&] { return VXTaskMangager::instance(context).taskList().empty(); },
                         8000);
    }
    // This is a running total, so a test that counts its own sends subtracts an earlier reading.
    int received() { return standIn::messagesReceived(handle()); }

    QTemporaryDir dir;
    std::shared_ptr<RecordingImportUi> ui = std::make_shared<RecordingImportUi>();
    QStringList log;
    // Counts batches, not files: the batch of three IRs raises it by one.
    int windowsClosed = 0;
};

} // namespace

TEST_F(UserTransfers, ThreeIrsAndTwoClonesLandInTheirSlots)
{
    const QStringList irs = {
        write("Hall.wav", makeWav(WavSpec{.frames = 3000})),
        write("Stereo Room 48k.wav", makeWav(WavSpec{.rate = 48000, .bits = 16, .channels = 2})),
        write("Tiny.wav", makeWav(WavSpec{.bits = 8, .frames = 200})),
    };
    // The slots have gaps between them, so a batch written to consecutive slots from 4 would fill
    // slot 5, which is checked to be empty below.
    importIrs({4, 7, 9}, irs);
    ASSERT_TRUE(spinUntil([&] { return ui->calls.contains("success Import IR"); }, 8000))
        << ui->calls.join(", ").toStdString();
    ASSERT_TRUE(idle());
    EXPECT_EQ(windowsClosed, 1);
    const int irSlots[] = {4, 7, 9};
    const char* irNames[] = {"Hall", "Stereo Room 48k", "Tiny"};
    for (int i = 0; i < 3; ++i) {
        const Slot s = pedalSlot(false, irSlots[i]);
        EXPECT_EQ(s.name, irNames[i]);
        EXPECT_EQ(s.data, expectedIr(irs[i])) << irNames[i];
        EXPECT_EQ(catalogue().userIRList.value(irSlots[i]).name, irNames[i]);
    }
    EXPECT_EQ(pedalSlot(false, 5).data, QByteArray()) << "the other slots stay";

    QStringList clones = fixtureFiles("nam", "*.nam").mid(0, 2);
    // Fixture models are used as far as there are any, up to two; generated ones make up the
    // number, so the test also runs without fixtures.
    for (int i = int(clones.size()); i < 2; ++i)
        clones.append(write(QStringLiteral("Model %1.nam").arg(i),
                            QByteArray(kModel).replace("%1", QByteArray::number(i))));
    log.clear();
    importClones({2, 5}, clones);
    ASSERT_TRUE(spinUntil([&] { return ui->calls.contains("success Import Clone"); }, 8000))
        << ui->calls.join(", ").toStdString();
    ASSERT_TRUE(idle());
    const Slot first = pedalSlot(true, 2), second = pedalSlot(true, 5);
    // Clone names are kept to 16 characters, so a longer base name is compared by its first 16.
    EXPECT_EQ(first.name, QFileInfo(clones[0]).completeBaseName().left(16));
    EXPECT_EQ(second.name, QFileInfo(clones[1]).completeBaseName().left(16));
    EXPECT_EQ(first.data.size(), 8840);
    EXPECT_EQ(second.data.size(), 8840);
    EXPECT_NE(first.data, second.data);
    EXPECT_EQ(catalogue().userCloneList.value(2).name, first.name);
    EXPECT_EQ(catalogue().userCloneList.value(5).name, second.name);
    // The bar moves within each file's half while it converts.
    EXPECT_EQ(log, (QStringList{"clone 0/2 0", "clone 0/2 12.5", "clone 0/2 25", "clone 0/2 37.5",
                                "clone 0/2 50", "clone 1/2 50", "clone 1/2 62.5", "clone 1/2 75",
                                "clone 1/2 87.5", "clone 1/2 100", "clone 2/2 100", "clone 2/2 0",
                                "clone  0"}));
}

TEST_F(UserTransfers, AWithheldAcknowledgementGivesResendsThenTheTimeOut)
{
    pedal::withhold(kIrWritten, true);
    ImportTimings::of(context).resendIntervalMs = 50;
    const int before = received();
    importIrs({1, 2}, {write("a.wav", makeWav(WavSpec{})), write("b.wav", makeWav(WavSpec{}))});
    ASSERT_TRUE(spinUntil([&] { return ui->calls.contains("timeout Import IR"); }, 8000));
    EXPECT_EQ(windowsClosed, 1);
    standIn::waitIdle(handle());
    EXPECT_EQ(received() - before, 4) << "the write and three resends";
    EXPECT_EQ(pedalSlot(false, 2).data, QByteArray()) << "the second file is never sent";
    ui->press(ui->confirm);
    EXPECT_TRUE(VXTaskMangager::instance(context).taskList().empty());
    // The names request goes out; its answer finds no batch.
    ASSERT_TRUE(spinUntil([&] { return notices.contains(0x14000000); }));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(ui->calls, QStringList{"timeout Import IR"});
}

TEST_F(UserTransfers, ConverterFailuresAreFailedFilesNeverSent)
{
    // behaviour and value configure the converter, delayMs holds its work back, and sent tells
    // whether the clone is expected in its slot.
    struct Case {
        const char* what;
        int behaviour, value, delayMs;
        bool sent;
    };
    const Case cases[] = {
        {"refused", VX_TEST_TOOL_FAIL, 0, 0, false},
        {"short data", VX_TEST_TOOL_SHORT, 100, 0, false},
        {"a total of 0", VX_TEST_TOOL_ZERO_TOTAL, 0, 0, true},
        {"late, within the guard", VX_TEST_TOOL_OK, 0, 300, true},
        // Last: a conversion that never reports keeps the later reports of
        // this connection from being taken for their own.
        {"silent: the guard ends it", VX_TEST_TOOL_SILENT, 0, 0, false},
    };
    const QString model = write("Crunch.nam", QByteArray(kModel).replace("%1", "0.75"));
    auto* behaviour = VX_PEDAL(vxTestSetToolBehaviour);
    auto* delay = VX_PEDAL(vxTestSetToolDelay);
    ASSERT_TRUE(behaviour && delay);
    // Each case gets a slot of its own, so an empty slot after a failure cannot be hiding data
    // from an earlier case.
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->calls.clear();
        behaviour(VX_TEST_TOOL_CLONE, c.behaviour, c.value);
        delay(VX_TEST_TOOL_CLONE, c.delayMs);
        importClones({slot}, {model});
        if (c.sent) {
            ASSERT_TRUE(spinUntil([&] { return !ui->calls.isEmpty(); }, 8000));
            EXPECT_EQ(ui->calls, QStringList{"success Import Clone"});
            EXPECT_EQ(pedalSlot(true, slot).name, "Crunch");
        } else {
            ASSERT_TRUE(spinUntil([&] { return !ui->calls.isEmpty(); }, 8000));
            EXPECT_EQ(ui->calls, QStringList{"file error Import Clone Crunch.nam"});
            ui->press(ui->cancel);
            EXPECT_EQ(pedalSlot(true, slot).data, QByteArray());
        }
        ASSERT_TRUE(idle());
        ++slot;
    }
}

TEST_F(UserTransfers, UnpluggingMidTransferEndsCleanly)
{
    // A clone conversion on its way and an IR batch waiting behind it.
    VX_PEDAL(vxTestSetToolDelay)(VX_TEST_TOOL_CLONE, 400);
    importClones({3}, {write("Amp.nam", QByteArray(kModel).replace("%1", "0.1"))});
    importIrs({6}, {write("Cab.wav", makeWav(WavSpec{}))});
    ASSERT_TRUE(spinUntil([&] { return !progress.isEmpty(); }));
    // Both batches must still be listed when the pedal goes away, one running and one queued, or
    // the test would not cover the waiting batch.
    ASSERT_EQ(VXTaskMangager::instance(context).taskList().size(), 2u);
    standIn::setAttached(false);
    devices().disConnectDevice(devices().getCurrentDevice()); // as the watchdog does
    EXPECT_TRUE(VXTaskMangager::instance(context).taskList().empty());
    EXPECT_EQ(windowsClosed, 2);
    // No connection is left to report the conversion's end; what was posted
    // before the unplugging has been handled once the bus has delivered twice.
    EXPECT_EQ(standIn::liveConnections(), 0);
    ASSERT_TRUE(deliverBus(context.bus()));
    ASSERT_TRUE(deliverBus(context.bus()));
    // The running clone batch is reported as stopped; the waiting IR batch closes its window
    // without a message of its own.
    EXPECT_EQ(ui->calls, QStringList{"stopped Import Clone"});
    EXPECT_EQ(catalogue().cloneImportStatus(), QString());
    EXPECT_EQ(catalogue().irImportStatus(), QString());
}

TEST_F(UserTransfers, AStrayAcknowledgementOfTheOtherKindIsIgnored)
{
    pedal::withhold(kIrWritten, true);
    ImportTimings::of(context).resendIntervalMs = 50;
    importIrs({0}, {write("a.wav", makeWav(WavSpec{}))});
    ASSERT_TRUE(spinUntil([&] { return received() > 0 && !pedalSlot(false, 0).data.isEmpty(); }));
    standIn::pushReply(handle(), kCloneWritten, QByteArray::fromHex("0100001800000000"));
    ASSERT_TRUE(spinUntil([&] { return ui->calls.contains("timeout Import IR"); }, 8000));
    EXPECT_FALSE(ui->calls.contains("success Import IR"));
}
