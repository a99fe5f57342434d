// The pedal pulled out in the middle of what the user is doing: each trial
// ends with the editor still running, the not-connected screen and at most
// the one message that names what was cut short, every file whole and
// nothing the user had gone; plugged in again, the editor loads afresh.
#include "HostileFixture.h"

#include "core/Task/ImportUi.h"
#include "core/Task/VXTaskMangager.h"
#include "core/model/VXModelPreset.h"

namespace velantro::test {
namespace {

using PedalLost = HostileFixture;

struct Trial {
    std::string name;
    // Starts the work and turns the loop until it is under way.
    std::function<void()> begin;
    // The message that says what was cut short; empty: the screen says it all.
    QString message;
    // After the loss: what the user had is still there.
    std::function<void()> check = [] {};
};

class PedalLostDuring : public PedalLost, public ::testing::WithParamInterface<const char*> {
protected:
    QJsonArray presetsBefore;

    std::vector<Trial> trials()
    {
        return {
            {"PresetSwitch",
             [this] {
                 setLatency(3000);
                 clickRow(7);
                 ASSERT_TRUE(spinUntil([&] { return !list->clicksEnabled(); }));
             },
             {}},
            {"IrTransfer",
             [this] {
                 ImportTimings::of(*context).resendIntervalMs = 5000;
                 setLatency(3000);
                 startImport(ImportKind::IR, {wav("Hall.wav", 3000), wav("Room.wav", 800)});
                 ASSERT_TRUE(spinUntil([&] { return sentAddresses().contains("14000001"); }));
             },
             ImportUi::kStopped,
             [this] {
                 EXPECT_EQ(filesIn(dir.path()).size(), 2) << "the chosen files stay";
                 EXPECT_EQ(center().irImportStatus.get(), QString());
             }},
            {"CloneConversion",
             [this] {
                 pedalControl<decltype(vxTestSetToolDelay)>("vxTestSetToolDelay")(
                     VX_TEST_TOOL_CLONE, 3000);
                 startImport(ImportKind::Clone, {nam("Crunch.nam", 0.5)});
                 ASSERT_TRUE(spinUntil(
                     [&] { return !VXTaskMangager::instance(*context).taskList().empty(); }));
             },
             ImportUi::kStopped,
             [this] {
                 EXPECT_EQ(filesIn(dir.path()).size(), 1);
                 EXPECT_EQ(center().cloneImportStatus.get(), QString());
             }},
            {"BatchExport",
             [this] {
                 setLatency(60);
                 startExport(40);
                 ASSERT_TRUE(spinUntil([&] { return exported() >= 3; }));
             },
             {},
             [this] {
                 const auto files = filesIn(dir.path());
                 EXPECT_GE(files.size(), 3);
                 EXPECT_LT(files.size(), 40);
                 for (const QString& name : files.keys())
                     EXPECT_TRUE(name.endsWith(".prst") &&
                                 VXModelPreset::checkData(*context, dir.filePath(name)))
                         << "a whole preset file: " << name.toStdString();
             }},
            {"BatchImport",
             [this] {
                 startExport(6);
                 ASSERT_TRUE(spinUntil([&] {
                     return actions()->exportJob() &&
                            actions()->exportJob()->state == batch_state::kDone;
                 }));
                 ASSERT_TRUE(
                     spinUntil([&] { return messages->texts().contains("Export Finished."); }));
                 messages->clear();
                 QStringList paths;
                 for (const QString& name : filesIn(dir.path()).keys())
                     paths << dir.filePath(name);
                 setLatency(150);
                 actions()->importPaths(paths);
                 ImportDestinationWindow* window = nullptr;
                 ASSERT_TRUE(spinUntil(
                     [&] { return (window = app->findChild<ImportDestinationWindow*>()); }));
                 for (int row = 10; row < 16; ++row)
                     tick(window->rows(), row);
                 click(window->importButton());
                 ASSERT_TRUE(spinUntil([&] {
                     return actions()->importJob() && actions()->importJob()->cursor >= 2;
                 }));
             },
             {},
             [this] {
                 EXPECT_EQ(filesIn(dir.path()).size(), 6) << "the user's files stay";
                 // Each destination holds its old preset or the whole imported one.
                 const QJsonArray now = pedalPresets();
                 for (int row = 10; row < 16; ++row) {
                     const QJsonValue data = now[row].toObject().value("data");
                     EXPECT_TRUE(data == presetsBefore[row].toObject().value("data") ||
                                 data == presetsBefore[row - 10].toObject().value("data"))
                         << "preset " << row;
                 }
             }},
            {"EverySecondaryWindowOpen",
             [this] {
                 for (const char* entry :
                      {"Global Settings", "Global EQ", "Firmware Update", "About"})
                     openFromMenu(QString::fromLatin1(entry));
                 app->findChild<VXPresetSettingWidget*>()->openPresetSettings();
                 ASSERT_TRUE(
                     spinUntil([&] { return windows().getAllSubWindowsIds().size() == 5; }));
             },
             {}},
        };
    }
};

TEST_P(PedalLostDuring, TheEditorGoesOnWithOneMessageAndLosesNothing)
{
    std::optional<Trial> trial;
    for (Trial& t : trials())
        if (t.name == GetParam())
            trial = t;
    ASSERT_TRUE(trial.has_value()) << GetParam();
    presetsBefore = pedalPresets();
    messages->clear();
    trial->begin();
    if (HasFatalFailure())
        return;
    unplug();
    ASSERT_NE(shown<QWidget>("notConnectedPage"), nullptr);
    EXPECT_EQ(navigator().depth(), 0) << "every dialog and window closed";
    EXPECT_TRUE(windows().getAllSubWindowsIds().isEmpty());
    trial->check();

    // Plugged in again, the editor loads what the pedal holds; by then every
    // late answer or watchdog of the cut work has had its turn.
    replug();
    EXPECT_EQ(messages->texts().join(" | ").toStdString(), trial->message.toStdString());
    EXPECT_EQ(control().presetIndex, pedalState().value("current").toInt());
    EXPECT_TRUE(VXTaskMangager::instance(*context).taskList().empty());
    // Presets the work did not reach are as they were.
    const QJsonArray after = pedalPresets();
    ASSERT_EQ(after.size(), presetsBefore.size());
    for (qsizetype i = 100; i < after.size(); ++i)
        EXPECT_EQ(after[i], presetsBefore[i]) << "preset " << i;
    selectRow(3);
}

INSTANTIATE_TEST_SUITE_P(Trials, PedalLostDuring,
                         ::testing::Values("PresetSwitch", "IrTransfer", "CloneConversion",
                                           "BatchExport", "BatchImport",
                                           "EverySecondaryWindowOpen"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace velantro::test
