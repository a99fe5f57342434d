// Replies that never come and replies cut short, at each address the editor
// waits on: during the start-up load, and for the preset switch, the user IR
// and clone imports, the preset batches and the reload after a factory reset
// in the connected editor. Each
// trial ends with the editor running, at most one message, no half-written
// file and the pedal's presets as they were.
#include "HostileFixture.h"

#include "core/Task/ImportUi.h"
#include "core/Task/VXTaskMangager.h"
#include "core/model/VXModelPreset.h"
#include "ui/pages/device_connection/StartupLoad.h"

namespace velantro::test {
namespace {

constexpr int kWithheld = -1;

// What the pedal does to the replies of one address.
struct Fault {
    quint32 address;
    int cutTo; // bytes kept, or kWithheld
};

std::string nameOf(const char* what, const Fault& f)
{
    return std::string(what) + "_" + QString::number(f.address, 16).toStdString() +
           (f.cutTo == kWithheld ? "_withheld" : "_cut" + std::to_string(f.cutTo));
}

void apply(const Fault& f, bool on)
{
    if (f.cutTo == kWithheld)
        pedalControl<decltype(vxTestWithholdReply)>("vxTestWithholdReply")(f.address, on ? 1 : 0);
    else
        pedalControl<decltype(vxTestTruncateReply)>("vxTestTruncateReply")(f.address,
                                                                           on ? f.cutTo : -1);
}

// ---- The start-up load ------------------------------------------------------

struct LoadTrial {
    const char* what;
    Fault fault;
    QString message;
};

void PrintTo(const LoadTrial& t, std::ostream* out)
{
    *out << nameOf(t.what, t.fault);
}

class BrokenLoadReply : public StartUpFixture, public ::testing::WithParamInterface<LoadTrial> {};

// The load gives up on the first connection with one message (or takes
// what came, when that is whole); the pedal then answers again and the
// connection the scan makes next loads.
TEST_P(BrokenLoadReply, TheLoadFailsOnceWithOneMessageAndTheNextConnectionLoads)
{
    const LoadTrial& trial = GetParam();
    apply(trial.fault, true);
    start(false);
    UserMessages messages(navigator());
    ASSERT_TRUE(spinUntil([&] { return device() != nullptr; }));
    // Shorter than the product's 10 s, so that a reply that never comes is given up soon.
    VXModelPresetControl::sharedInstance(*context).setWaitTimeoutMs(1500);
    if (trial.message.isEmpty()) {
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
        return;
    }
    ASSERT_TRUE(spinUntil([&] { return !messages.texts().isEmpty(); }, kLoadTimeoutMs));
    EXPECT_NE(status(), ConnectionStatus::connected);
    EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
    apply(trial.fault, false);

    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    EXPECT_EQ(messages.texts().join(" | ").toStdString(), trial.message.toStdString());
}

const QString kNoAnswer = StartupLoad::kNoAnswerMessage;
const QString kUnreadable = StartupLoad::kUnreadablePresetMessage;

const LoadTrial kLoadTrials[] = {
    {"list", {0x10000001, kWithheld}, kNoAnswer},
    {"list", {0x10000001, 4 + 100}, kNoAnswer},
    {"preset", {0x10000000, kWithheld}, kNoAnswer},
    {"preset", {0x10000000, 6}, kUnreadable},
    {"modified", {0x11000001, kWithheld}, kNoAnswer},
    {"modified", {0x11000001, 4}, kNoAnswer},
    {"irNames", {0x14000000, kWithheld}, kNoAnswer},
    {"irNames", {0x14000000, 30}, kUnreadable},
    {"cloneNames", {0x18000000, kWithheld}, kNoAnswer},
    {"cloneNames", {0x18000000, 30}, kUnreadable},
    {"global", {0x11000000, kWithheld}, kNoAnswer},
    {"global", {0x11000000, 30}, kUnreadable},
    {"drum", {0x13000000, kWithheld}, kNoAnswer},
    {"drum", {0x13000000, 9}, kUnreadable},
    {"eq", {0x16000000, kWithheld}, kNoAnswer},
    // The EQ block holds as many values as whole groups of four bytes fit.
    {"eq", {0x16000000, 20}, {}},
};

INSTANTIATE_TEST_SUITE_P(Replies, BrokenLoadReply, ::testing::ValuesIn(kLoadTrials),
                         [](const ::testing::TestParamInfo<LoadTrial>& info) {
                             return nameOf(info.param.what, info.param.fault);
                         });

// ---- The connected editor ---------------------------------------------------

struct WorkTrial {
    const char* what;
    Fault fault;
    QString message;
};

void PrintTo(const WorkTrial& t, std::ostream* out)
{
    *out << nameOf(t.what, t.fault);
}

class BrokenWorkReply : public HostileFixture, public ::testing::WithParamInterface<WorkTrial> {
protected:
    void SetUp() override
    {
        HostileFixture::SetUp();
        PresetBatchTimings& t = PresetBatchTimings::of(*context);
        t.stepTimeoutMs = 1000;
        t.exportTimeoutMs = 1000;
        ImportTimings& i = ImportTimings::of(*context);
        i.resendIntervalMs = 200;
        i.namesTimeoutMs = 500;
    }

    // The presets the work may change.
    QList<int> touched;

    // Starts the work that waits on the trial's address; true once it has ended.
    std::function<bool()> begin(const std::string& what)
    {
        if (what == "switch") {
            clickRow(7);
            // A click while the preset is awaited gives the clicks back a
            // second later, whether it comes or not.
            clickRow(8);
            return [this] { return list->clicksEnabled(); };
        }
        if (what == "irImport" || what == "cloneImport") {
            const bool ir = what == "irImport";
            startImport(ir ? ImportKind::IR : ImportKind::Clone,
                        {ir ? wav("Hall.wav", 3000) : nam("Crunch.nam", 0.5)});
            // Ended once it says how: a time-out waits for its OK.
            return [this] { return !messages->texts().isEmpty(); };
        }
        if (what == "export") {
            startExport(3);
            return [this] {
                return actions()->exportJob() &&
                       actions()->exportJob()->state != batch_state::kRunning &&
                       navigator().depth() <= 1;
            };
        }
        if (what == "import") {
            startExport(2);
            EXPECT_TRUE(spinUntil([&] { return messages->texts().contains("Export Finished."); }));
            messages->clear();
            QStringList paths;
            for (const QString& name : filesIn(dir.path()).keys())
                paths << dir.filePath(name);
            touched = {30, 31};
            actions()->importPaths(paths);
            ImportDestinationWindow* window = nullptr;
            EXPECT_TRUE(
                spinUntil([&] { return (window = app->findChild<ImportDestinationWindow*>()); }));
            if (window) {
                for (int row : touched)
                    tick(window->rows(), row);
                click(window->importButton());
            }
            return [this] {
                return actions()->importJob() &&
                       actions()->importJob()->state != batch_state::kRunning;
            };
        }
        if (what == "factoryReset") {
            // Shorter than the product's 10 s wait for each reply of the reload.
            control().setWaitTimeoutMs(1000);
            EXPECT_TRUE(pedalControl<decltype(vxTestPedalFactoryReset)>("vxTestPedalFactoryReset")(
                reinterpret_cast<VXLinkHandle>(device()->deviceHandle())));
            return [this] { return !messages->texts().isEmpty(); };
        }
        if (what == "delete") {
            touched = {20, 21};
            actions()->deleteRows(touched);
            QPushButton* confirm = nullptr;
            EXPECT_TRUE(spinUntil([&] { return (confirm = dialogButton("confirmButton")); }));
            messages->clear();
            if (confirm)
                click(confirm);
            return [this] {
                return actions()->deleteJob() &&
                       actions()->deleteJob()->state != batch_state::kRunning;
            };
        }
        ADD_FAILURE() << "no work " << what;
        return [] { return true; };
    }
};

TEST_P(BrokenWorkReply, TheWorkEndsWithAtMostOneMessageAndNothingHalfDone)
{
    const WorkTrial& trial = GetParam();
    const QJsonArray before = pedalPresets();
    messages->clear();
    apply(trial.fault, true);
    const std::function<bool()> ended = begin(trial.what);
    ASSERT_TRUE(spinUntil(ended, 15000));
    if (QPushButton* ok = dialogButton("confirmButton"))
        click(ok);
    ASSERT_TRUE(spinUntil([&] { return VXTaskMangager::instance(*context).taskList().empty(); }));
    // Whatever was still to come of the work has come once the pedal has
    // answered a request sent after it.
    apply(trial.fault, false);
    EXPECT_EQ(pedalCurrentIndex(), pedalState().value("current").toInt());
    ASSERT_TRUE(deliverBus(context->bus()));
    const QStringList& shown = messages->texts();
    EXPECT_EQ(shown.size(), trial.message.isEmpty() ? 0 : 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.value(0).startsWith(trial.message)) << shown.join(" | ").toStdString();

    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(status(), ConnectionStatus::connected);
    for (const QString& name : filesIn(dir.path()).keys()) {
        if (name.endsWith(".prst") || !name.contains('.')) {
            EXPECT_TRUE(VXModelPreset::checkData(*context, dir.filePath(name)))
                << "a whole preset file: " << name.toStdString();
        }
    }
    const QJsonArray after = pedalPresets();
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (!touched.contains(i)) {
            EXPECT_EQ(after[i], before[i]) << "preset " << i;
        }
    }
    // Nothing is left over the window once the message is answered; an
    // import that timed out leaves its destinations open to confirm again.
    if (QPushButton* ok = dialogButton("okButton"))
        click(ok);
    if (std::string(trial.what) == "import") {
        auto* destinations = app->findChild<ImportDestinationWindow*>();
        ASSERT_TRUE(destinations && destinations->isVisible());
        click(destinations->cancelButton());
    }
    EXPECT_TRUE(spinUntil([&] { return navigator().depth() == 0; }))
        << "left open: "
        << (navigator().top() && navigator().top()->content()
                ? navigator().top()->content()->objectName().toStdString()
                : std::string());
    // The editor goes on: a click selects the preset.
    clearToast();
    selectRow(9);
}

const QString kTransferTimeout = ImportUi::kTimeout;
const QString kBatchTimeout = QStringLiteral("Data transfer timeout. Please try again.");
// Followed by the names of the files.
const QString kNotWritten = QStringLiteral("These files could not be written:\n");

const WorkTrial kWorkTrials[] = {
    // The pedal's echo of the selection leads to the preset request.
    {"switch", {0x10000001, kWithheld}, {}},
    {"switch", {0x10000001, 4}, {}},
    {"switch", {0x10000000, kWithheld}, {}},
    {"switch", {0x10000000, 6}, {}},
    {"irImport", {0x14000003, kWithheld}, kTransferTimeout},
    {"irImport", {0x14000003, 2}, kTransferTimeout},
    {"irImport", {0x14000000, kWithheld}, ImportUi::kSuccess},
    {"irImport", {0x14000000, 30}, ImportUi::kSuccess},
    {"cloneImport", {0x18000003, kWithheld}, kTransferTimeout},
    {"cloneImport", {0x18000003, 2}, kTransferTimeout},
    {"cloneImport", {0x18000000, kWithheld}, ImportUi::kSuccess},
    {"cloneImport", {0x18000000, 30}, ImportUi::kSuccess},
    {"export", {0x10000002, kWithheld}, kBatchTimeout},
    {"export", {0x10000002, 4 + 40}, kNotWritten},
    {"import", {0x17000000, kWithheld}, kBatchTimeout},
    {"import", {0x17000000, 2}, kBatchTimeout},
    {"factoryReset", {0x10000001, kWithheld}, kBatchTimeout},
    {"factoryReset", {0x14000000, kWithheld}, kBatchTimeout},
    {"delete", {0x17000000, kWithheld}, kBatchTimeout},
    {"delete", {0x17000000, 2}, kBatchTimeout},
};

INSTANTIATE_TEST_SUITE_P(Replies, BrokenWorkReply, ::testing::ValuesIn(kWorkTrials),
                         [](const ::testing::TestParamInfo<WorkTrial>& info) {
                             return nameOf(info.param.what, info.param.fault);
                         });

} // namespace
} // namespace velantro::test
