// The preset list's manage toolbar and row menu over the simulated pedal,
// with the file dialogs answered by the test: export to files, import them
// back, delete, copy and paste, rename with style, and the greying rules.
#include "ui/transfer/TransferFixture.h"

#include "e2e/PedalSession.h"

#include "pages/main_window/preset_list/PresetListActions.h"
#include "pages/main_window/preset_list/PresetManageToolbar.h"
#include "preset_batch/VXModelUploadCenter.h"
#include "transfer/ImportDestinationWindow.h"
#include "transfer/PresetRenameWindow.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QToolButton>

using namespace velantro;
using namespace velantro::test;

namespace {

using pedal::storedHex;

class PresetActions : public TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        PresetBatchTimings& t = PresetBatchTimings::of(*context);
        t.stepTimeoutMs = 1000;
        t.exportTimeoutMs = 1000;
    }
};

TEST_F(PresetActions, ExportDeleteAndImportBackThroughTheToolbar)
{
    const QList<int> rows{2, 5, 6};
    QStringList before;
    for (int r : rows)
        before.append(storedHex(r));
    manage(rows);
    EXPECT_FALSE(available(tool("renameButton")));
    EXPECT_FALSE(available(tool("copyButton")));
    EXPECT_FALSE(available(tool("pasteButton")));
    EXPECT_TRUE(available(tool("deleteButton")));

    chooser->answer(dir.path());
    QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] {
            return actions()->exportJob() && actions()->exportJob()->state == batch_state::kDone;
        },
        10000));
    EXPECT_TRUE(spinUntil([&] { return toastText() == "Export Finished."; }));
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.prst")}, QDir::Files);
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(files.contains(QStringLiteral("01-C ") + control().presetList[2].name +
                               QStringLiteral(".prst")));

    QTest::mouseClick(tool("deleteButton"), Qt::LeftButton);
    confirm();
    ASSERT_TRUE(spinUntil(
        [&] {
            return actions()->deleteJob() && actions()->deleteJob()->state == batch_state::kDone;
        },
        10000));
    EXPECT_EQ(list->markedIndexes(), rows) << "a delete keeps the marks";
    const auto afterDelete = pedalList();
    for (int r : rows)
        EXPECT_EQ(afterDelete.value(r).name, "Velantro Studio");

    // Back to the same places: the marked rows are the preselected destinations.
    QStringList paths;
    for (const QString& f : files)
        paths.append(dir.filePath(f));
    chooser->answer(paths);
    QTest::mouseClick(tool("importButton"), Qt::LeftButton);
    ImportDestinationWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        window = app->findChild<ImportDestinationWindow*>();
        return window && window->isVisible();
    }));
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] {
            return actions()->importJob() && actions()->importJob()->state == batch_state::kDone;
        },
        10000));
    // Files sort by label, so they went back to their own rows.
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(storedHex(rows[i]), before[i]) << "preset " << rows[i];
    EXPECT_TRUE(list->markedIndexes().isEmpty());
}

TEST_F(PresetActions, BadFilesAreNamedAndTheGoodOnesStillImport)
{
    chooser->answer(dir.path());
    manage({9});
    QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil(
        [&] {
            return actions()->exportJob() && actions()->exportJob()->state == batch_state::kDone;
        },
        10000));
    const QString good = actions()->exportJob()->doneMap.value(9);
    const QString nine = storedHex(9);
    const QStringList bad{write("half.prst", "W1sx"), write("plain.prst", "not base64 at all"),
                          write("empty.prst", {}), write("upper.PRST", {})};
    actions()->importPaths(QStringList{bad[0], good, bad[1], bad[2], bad[3]});
    QPushButton* ok = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (ok = dialogButton("okButton")); }));
    const QString message = shown<QLabel>("message")->text();
    for (const char* name : {"half.prst", "plain.prst", "empty.prst", "upper.PRST"})
        EXPECT_TRUE(message.contains(QLatin1String(name))) << name;
    QTest::mouseClick(ok, Qt::LeftButton);
    ImportDestinationWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        window = app->findChild<ImportDestinationWindow*>();
        return window && window->isVisible();
    }));
    EXPECT_EQ(window->header()->text(), "Select Preset import Location (1 / 1)");
}

TEST_F(PresetActions, CopyPasteAndRenameFromTheRowMenu)
{
    VXRoute* menu = openMenu(4);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(available(entry(menu, "Paste"))) << "nothing copied yet";
    QTest::mouseClick(entry(menu, "Copy"), Qt::LeftButton);
    EXPECT_EQ(control().copyIndex, 4);
    const QString copied = control().presetList[4].name;

    menu = openMenu(11);
    QTest::mouseClick(entry(menu, "Paste"), Qt::LeftButton);
    confirm();
    ASSERT_TRUE(spinUntil([&] { return pedalList().value(11).name == copied; }));
    EXPECT_EQ(storedHex(11), storedHex(4));

    menu = openMenu(11);
    QTest::mouseClick(entry(menu, "Rename"), Qt::LeftButton);
    PresetRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<PresetRenameWindow*>()); }));
    window->nameField()->setText(QStringLiteral("Renamed"));
    window->styleField()->setText(QStringLiteral("Jazz"));
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    EXPECT_EQ(control().presetList[11].name, "Renamed");
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = pedalList();
        return rows.value(11).name == "Renamed" && rows.value(11).style == "Jazz";
    }));

    // With rows marked, only import, export and delete are offered.
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    ASSERT_GE(list->markedIndexes().size(), 2);
    menu = openMenu(7);
    for (const char* key : {"Rename", "Copy", "Paste"})
        EXPECT_FALSE(available(entry(menu, key))) << key;
    for (const char* key : {"Import", "Export", "Delete"})
        EXPECT_TRUE(available(entry(menu, key))) << key;
    menu->close();
}

} // namespace
