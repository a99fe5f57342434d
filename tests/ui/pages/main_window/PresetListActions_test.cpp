// The preset list's manage toolbar and row menu over the simulated pedal,
// with the file dialogs answered by the test: export to files, import them
// back, delete, copy and paste, rename with style, and the greying rules.
#include "ui/transfer/TransferFixture.h"

#include "e2e/PedalSession.h"

#include "core/file_select/preset_file.h"
#include "core/model/PresetFileCodec.h"
#include "core/model/PresetFixtures.h"
#include "core/preset_batch/VXModelUploadCenter.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/pages/main_window/preset_list/PresetManageToolbar.h"
#include "ui/pages/main_window/preset_list/VXPresetItem.h"
#include "ui/transfer/ImportDestinationWindow.h"
#include "ui/transfer/PresetRenameWindow.h"

#include <QHelpEvent>
#include <QToolTip>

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
    // Leaves manage mode (which clears the marks) and marks `rows` anew.
    void remark(const QList<int>& rows)
    {
        if (source().manageMode())
            QTest::mouseClick(list->manageButton(), Qt::LeftButton);
        manage(rows);
    }
    // True once the export or import batch the user started has ended well.
    bool exportEnds(int timeoutMs = 10000)
    {
        return ends(&PresetListActions::exportJob, timeoutMs);
    }
    bool importEnds(int timeoutMs = 10000)
    {
        return ends(&PresetListActions::importJob, timeoutMs);
    }
    template <typename Job> bool ends(Job job, int timeoutMs)
    {
        return spinUntil(
            [&] {
                const auto running = (actions()->*job)();
                return running && running->state == batch_state::kDone;
            },
            timeoutMs);
    }
    ImportDestinationWindow* destinations()
    {
        for (auto* w : app->findChildren<ImportDestinationWindow*>())
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // A ".prst" file of a preset named `name` in the pedal's counts, its
    // chain a drive, an amp (or a user IR) and a cabinet (or a user clone).
    QString presetFile(const QString& file, const QString& name, bool userIr, bool userClone)
    {
        const auto fxid = [&](int module) {
            return int(center().getModels(module, QStringLiteral("All")).value(0)->fxid);
        };
        builder::PresetData p;
        p.counts.slotParamCount = control().currentPreset->dimensions().slotParamCount;
        p.name = name.toStdString();
        p.style = "Rock";
        p.slotSequence = {0, 1, 2};
        p.slotModule = {3, userIr ? 6 : 4, userClone ? 11 : 5};
        p.slotAlgorithm = {fxid(3), userIr ? kUserIrFirst + 4 : fxid(4),
                           userClone ? kUserCloneFirst + 2 : fxid(5)};
        p.slotState = {1, 1, 1};
        const QString path = dir.filePath(file);
        EXPECT_TRUE(file_select::exportPresetToFilePath(*context, path,
                                                        test::qbytes(builder::buildPreset(p))));
        return path;
    }

    // Puts the files on the pedal at `targets` with an import batch of their own.
    void putOnPedal(const QList<int>& targets, const QStringList& paths)
    {
        auto job =
            VXModelUploadCenter::instance(*context).addOperateTask(targets, wire::kPresetTransfer);
        job->setPaths(paths);
        job->startOperate();
        ASSERT_TRUE(spinUntil([&] { return job->state != batch_state::kRunning; }, 10000));
        ASSERT_EQ(job->state, batch_state::kDone);
        ASSERT_TRUE(job->failed.isEmpty()) << job->failed.join(' ').toStdString();
    }

    // Answers the warning dialogs as they come: true Continue, false Cancel,
    // nullopt its close icon. Gives their messages.
    QStringList answerWarnings(const QList<std::optional<bool>>& answers)
    {
        QStringList asked;
        for (const std::optional<bool>& answer : answers) {
            if (!spinUntil([&] { return !warningMessage().isEmpty(); })) {
                ADD_FAILURE() << "no question after " << asked.size();
                break;
            }
            asked << warningMessage();
            const char* button = !answer ? "closeIcon" : *answer ? "confirmButton" : "cancelButton";
            QWidget* w = nullptr;
            EXPECT_TRUE(spinUntil([&] {
                VXRoute* top = navigator().top();
                w = top && top->content()
                        ? top->content()->findChild<QWidget*>(QString::fromLatin1(button))
                        : nullptr;
                return w && w->isVisible();
            }));
            click(w);
            spinUntil([&] { return warningMessage() != asked.back(); });
        }
        return asked;
    }

    static constexpr int kUserIrFirst = 0x0A100000;
    static constexpr int kUserCloneFirst = 0x0F000000;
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
    ASSERT_TRUE(exportEnds());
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
    ASSERT_TRUE(importEnds());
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
    ASSERT_TRUE(exportEnds());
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

// A name too long for its row, in manage mode's narrower name column, ends
// in an ellipsis and shows whole as the tip of the name under the pointer.
TEST_F(PresetActions, ALongNameIsWholeInTheTipOfItsRow)
{
    VXRoute* menu = openMenu(11);
    QTest::mouseClick(entry(menu, "Rename"), Qt::LeftButton);
    PresetRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<PresetRenameWindow*>()); }));
    window->nameField()->setText(QStringLiteral("Big Room Lead 16"));
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return control().presetList[11].name == "Big Room Lead 16"; }));
    manage({});
    const auto tipAt = [&](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(spinUntil([] { return !QToolTip::isVisible(); }));
        const QPoint at = rowPoint(row);
        QHelpEvent hover(QEvent::ToolTip, at, view().viewport()->mapToGlobal(at));
        QApplication::sendEvent(view().viewport(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(11), "Big Room Lead 16");
    EXPECT_EQ(tipAt(10), QString()) << "a name shown whole has no tip";
}

TEST_F(PresetActions, CopyPasteAndRenameFromTheRowMenu)
{
    VXRoute* menu = openMenu(4);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(available(entry(menu, "Paste"))) << "nothing copied yet";
    QTest::mouseClick(entry(menu, "Copy"), Qt::LeftButton);
    // Copying only notes the index; the data is read back from the pedal after the paste.
    EXPECT_EQ(control().copyIndex, 4);
    const QString copied = control().presetList[4].name;

    menu = openMenu(11);
    QTest::mouseClick(entry(menu, "Paste"), Qt::LeftButton);
    // Pasting overwrites the preset in row 11, so it asks first.
    confirm();
    ASSERT_TRUE(spinUntil([&] { return pedalList().value(11).name == copied; }));
    // Equal names could hide different contents, so the stored data is compared as well.
    EXPECT_EQ(storedHex(11), storedHex(4));

    menu = openMenu(11);
    QTest::mouseClick(entry(menu, "Rename"), Qt::LeftButton);
    PresetRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<PresetRenameWindow*>()); }));
    window->nameField()->setText(QStringLiteral("Renamed"));
    window->styleField()->setText(QStringLiteral("Jazz"));
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    // The app's list shows the new name at once. This must be checked before pedalList() is
    // called, as that loads the same list again from the pedal.
    EXPECT_EQ(control().presetList[11].name, "Renamed");
    ASSERT_TRUE(spinUntil([&] {
        const auto rows = pedalList();
        return rows.value(11).name == "Renamed" && rows.value(11).style == "Jazz";
    }));

    // With rows marked, only import, export and delete are offered.
    clickRow(1, Qt::ControlModifier);
    clickRow(2, Qt::ControlModifier);
    ASSERT_GE(list->markedIndexes().size(), 2);
    // Row 7 is not one of the rows clicked above: the marks decide what is offered, not the row
    // under the menu.
    menu = openMenu(7);
    for (const char* key : {"Rename", "Copy", "Paste"})
        EXPECT_FALSE(available(entry(menu, key))) << key;
    for (const char* key : {"Import", "Export", "Delete"})
        EXPECT_TRUE(available(entry(menu, key))) << key;
    // No entry was chosen, so the menu is still open and is closed here before the window is torn
    // down.
    menu->close();
}

// A name as the user types it into the rename field, over the name the
// preset had: each typed character of the preset set is kept ("$", "/", DEL),
// others are dropped, and the characters already there stay. Exported, the
// file name escapes what a file name cannot hold; the file, re-saved by a
// text editor with a final newline, imports back.
TEST_F(PresetActions, ATypedNameSurvivesRenameExportAndAReSavedFile)
{
    const QString odd = QStringLiteral("A/B:C*D?(%");
    control().presetRename(9, odd);
    ASSERT_TRUE(spinUntil([&] { return pedalList().value(9).name == odd; }));
    VXRoute* menu = openMenu(9);
    QTest::mouseClick(entry(menu, "Rename"), Qt::LeftButton);
    PresetRenameWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = app->findChild<PresetRenameWindow*>()); }));
    ASSERT_EQ(window->nameField()->text(), odd);
    window->nameField()->setFocus();
    window->nameField()->end(false);
    type(window->nameField(), QString("X") + QChar(0xE9) + "$");
    window->nameField()->insert(QString(QChar(0x7F)) + QChar(0x263A)); // a paste
    EXPECT_EQ(window->nameField()->text(), odd + "X$" + QChar(0x7F));
    // Typed in the middle: only the typed character goes, nothing else moves.
    window->nameField()->setCursorPosition(1);
    type(window->nameField(), QString(QChar(0xE9)));
    EXPECT_EQ(window->nameField()->text(), odd + "X$" + QChar(0x7F));
    EXPECT_EQ(window->nameField()->cursorPosition(), 1);
    window->styleField()->clear();
    type(window->styleField(), "Rock/$");
    EXPECT_EQ(window->styleField()->text(), "Rock/$");
    const QString typed = window->nameField()->text();
    QTest::mouseClick(window->okButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return pedalList().value(9).name == typed; }));
    const QString stored = storedHex(9);

    chooser->answer(dir.path());
    manage({9});
    QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
    ASSERT_TRUE(exportEnds());
    const QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.prst")}, QDir::Files);
    EXPECT_EQ(files, QStringList{"03-B A%2FB%3AC%2AD%3F%28%X%24%7F.prst"});
    ASSERT_EQ(files.size(), 1);

    QFile file(dir.filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\n");
    file.close();
    control().deletePreset(9);
    ASSERT_TRUE(spinUntil([&] { return storedHex(9) != stored; }));
    chooser->answer(QStringList{file.fileName()});
    QTest::mouseClick(tool("importButton"), Qt::LeftButton);
    ImportDestinationWindow* destinations = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        destinations = app->findChild<ImportDestinationWindow*>();
        return destinations && destinations->isVisible();
    })) << "no refusal";
    QTest::mouseClick(destinations->importButton(), Qt::LeftButton);
    ASSERT_TRUE(importEnds());
    EXPECT_EQ(storedHex(9), stored);
}

// What a row shows of the pointer, read off its pixels: a shade under the
// pointer, a frame round its style when the pointer is on it, and the marked
// shade while its menu is open, gone when the menu closes.
TEST_F(PresetActions, ARowAnswersThePointerAndStaysMarkedWhileItsMenuIsOpen)
{
    const auto background = [&](int index) {
        const QRect row = view().rowRect(rowsShown().positionOf(index));
        return view().viewport()->grab().toImage().pixel(row.left() + 2, row.center().y());
    };
    const auto styleEdge = [&](int index) {
        const QRect style =
            VXPresetItem::partsOf(view().rowRect(rowsShown().positionOf(index)), false,
                                  view().dragStartMode() == VXDragStartMode::handle)
                .style;
        return view().viewport()->grab().toImage().pixel(style.left(), style.center().y());
    };
    const QRgb plain = background(6);
    QTest::mouseMove(view().viewport(), rowPoint(6));
    ASSERT_TRUE(spinUntil([&] { return background(6) != plain; }));
    EXPECT_EQ(background(5), plain) << "only the row under the pointer";
    EXPECT_EQ(styleEdge(6), background(6)) << "the style is framed only under the pointer";
    QTest::mouseMove(view().viewport(), rowPoint(6, true));
    EXPECT_TRUE(spinUntil([&] { return styleEdge(6) != background(6); }));

    VXRoute* menu = openMenu(9);
    ASSERT_TRUE(menu);
    QTest::mouseMove(view().viewport(), rowPoint(2));
    const QRgb hovered = background(2);
    const QRgb whileOpen = background(9);
    EXPECT_NE(whileOpen, plain);
    EXPECT_NE(whileOpen, hovered) << "the menu's row is marked, not merely hovered";
    menu->close();
    EXPECT_TRUE(spinUntil([&] { return background(9) == plain; }));
    EXPECT_TRUE(list->markedIndexes().isEmpty()) << "the mark is the look, not a row mark";
}

// A row menu's Delete or Import given up on the way (the question cancelled
// or closed, the file dialog cancelled, the file refused, the destinations
// closed) leaves the marks as they were, so every row menu still offers
// Rename, Copy and Paste, and sends the pedal nothing.
TEST_F(PresetActions, ARowMenuActionGivenUpLeavesTheMarksAsTheyWere)
{
    const QString good =
        presetFile(QStringLiteral("good.prst"), QStringLiteral("Good"), false, false);
    const QString bad = write(QStringLiteral("half.prst"), "W1sx");
    const auto clickShown = [&](const char* name) {
        QPushButton* b = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (b = dialogButton(name)); })) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const auto closeDestinations = [&](bool icon) {
        ImportDestinationWindow* window = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (window = destinations()); }));
        QTest::mouseClick(icon ? window->closeIcon() : window->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return destinations() == nullptr; }));
    };
    struct Case {
        const char* what;
        const char* entry;
        QStringList file; // the file dialog's answer; none: cancelled
        std::function<void()> giveUp;
    };
    const QList<Case> cases{
        {"delete cancelled", "Delete", {}, [&] { clickShown("cancelButton"); }},
        {"delete closed", "Delete", {}, [&] { clickShown("closeIcon"); }},
        {"import: no file chosen", "Import", {}, [] {}},
        {"import: file refused", "Import", {bad}, [&] { clickShown("okButton"); }},
        {"import: destinations cancelled", "Import", {good}, [&] { closeDestinations(false); }},
        {"import: destinations closed", "Import", {good}, [&] { closeDestinations(true); }},
    };
    for (const QList<int>& marks : {QList<int>{}, QList<int>{3, 4}}) {
        clickRow(3);
        if (!marks.isEmpty())
            clickRow(4, Qt::ControlModifier);
        ASSERT_EQ(list->markedIndexes(), marks);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (marks.isEmpty() ? "" : ", rows marked"));
            console.clear();
            if (QByteArray(c.entry) == "Import")
                chooser->answer(c.file);
            QTest::mouseClick(entry(openMenu(9), c.entry), Qt::LeftButton);
            c.giveUp();
            ASSERT_TRUE(spinUntil([&] { return routes() == 0; }));
            ASSERT_TRUE(deliverBus(context->bus()));
            EXPECT_EQ(list->markedIndexes(), marks);
            EXPECT_EQ(sentAddresses().count(QStringLiteral("05000005")), 0);
            VXRoute* menu = openMenu(9);
            for (const char* key : {"Rename", "Copy"})
                EXPECT_EQ(available(entry(menu, key)), marks.isEmpty()) << key;
            menu->close();
            ASSERT_TRUE(spinUntil([&] { return routes() == 0; }));
        }
    }
}

} // namespace

namespace {

// Presets with user IR and clone slots exported from the toolbar: the
// questions the batch asks, each answer holding for the rest of the batch, and
// the files written; each file reads back as the pedal's preset.
TEST_F(PresetActions, ExportAsksAboutUserSlotsAndWritesWhatTheAnswersAllow)
{
    const QList<int> rows{40, 41, 42, 43, 44};
    putOnPedal(rows, {presetFile("1.prst", "Ir Only", true, false),
                      presetFile("2.prst", "Ir And Clone", true, true),
                      presetFile("3.prst", "Clone Only", false, true),
                      presetFile("4.prst", "Plain", false, false),
                      presetFile("5.prst", "Ir Again", true, false)});
    ASSERT_TRUE(spinUntil([&] { return control().presetList[44].name == "Ir Again"; }));
    const QString ir = PresetBatchUi::kIrQuestion;
    const QString clone = PresetBatchUi::kCloneQuestion;
    struct Case {
        QList<std::optional<bool>> answers; // nullopt: the close icon
        QStringList asked;
        QList<int> written;
    };
    const Case cases[] = {
        {{true, true}, {ir, clone}, {40, 41, 42, 43, 44}},
        {{true, false}, {ir, clone}, {40, 43, 44}},
        // No question for the preset with both once the IR answer is Cancel.
        {{false, true}, {ir, clone}, {42, 43}},
        {{std::nullopt, std::nullopt}, {ir, clone}, {43}},
    };
    manage(rows);
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(run);
        const QString folder = dir.filePath(QString::number(++run));
        ASSERT_TRUE(QDir().mkpath(folder));
        clearToast();
        chooser->answer(folder);
        QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
        EXPECT_EQ(answerWarnings(c.answers), c.asked);
        ASSERT_TRUE(exportEnds());
        EXPECT_TRUE(warningMessage().isEmpty()) << "asked more: " << warningMessage().toStdString();
        QStringList expected;
        for (int r : c.written)
            expected << control().getPresetNameWithPresetNumber(r) + QStringLiteral(".prst");
        QStringList files = QDir(folder).entryList(QDir::Files);
        expected.sort();
        files.sort();
        EXPECT_EQ(files, expected);
        for (int r : c.written) {
            const QString path =
                folder + '/' + control().getPresetNameWithPresetNumber(r) + ".prst";
            EXPECT_EQ(PresetFileCodec::readData(*context, path).toHex(), storedHex(r))
                << "preset " << r;
        }
        EXPECT_TRUE(spinUntil([&] { return toastText() == "Export Finished."; }));
    }

    // Every preset skipped: nothing written, and no word of a finished export.
    remark({41});
    clearToast();
    const QString none = dir.filePath(QStringLiteral("none"));
    ASSERT_TRUE(QDir().mkpath(none));
    chooser->answer(none);
    QTest::mouseClick(tool("exportButton"), Qt::LeftButton);
    EXPECT_EQ(answerWarnings({false}), QStringList{ir});
    ASSERT_TRUE(exportEnds(5000));
    EXPECT_TRUE(actions()->exportJob()->noneWritten);
    EXPECT_TRUE(QDir(none).entryList(QDir::Files).isEmpty());
    // The end is shown when the progress window closes.
    ASSERT_TRUE(spinUntil([&] { return routes() == 0; }));
    EXPECT_TRUE(toastText().isEmpty()) << toastText().toStdString();
}

// Chosen files whose presets use user IR slots: the question first; Continue
// imports all of them in path order, Cancel only the plain ones in the order
// chosen, or nothing with a warning when there are none.
TEST_F(PresetActions, ImportOfPresetsUsingUserIrsAsksFirst)
{
    const QString plain = presetFile("b plain.prst", "Plain B", false, false);
    const QString irA = presetFile("a ir.prst", "Ir A", true, false);
    const QString irC = presetFile("c ir.prst", "Ir C", true, true);
    const QString plainD = presetFile("d plain.prst", "Plain D", false, true);
    const QString question = QStringLiteral(
        "The presets you selected contain 3rd party IR files, which won't be imported with the "
        "presets.You need to import the IR files manually after importing presets, or the unit "
        "may be muted.");
    struct Case {
        QStringList chosen;
        std::optional<bool> answer; // nullopt: no question expected
        QStringList landed;         // preset names at rows 30, 31, ...
    };
    const Case cases[] = {
        {{plain, irA}, true, {"Ir A", "Plain B"}},
        {{irC, plainD, plain, irA}, false, {"Plain D", "Plain B"}},
        {{irA, irC}, false, {}},
        {{plain, plainD}, std::nullopt, {"Plain B", "Plain D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.join(' ').toStdString());
        clearToast();
        QList<int> rows;
        for (int i = 0; i < std::max<qsizetype>(c.landed.size(), 1); ++i)
            rows << 30 + i;
        remark(rows);
        const int sent = standIn::messagesReceived(device()->deviceHandle());
        chooser->answer(c.chosen);
        QTest::mouseClick(tool("importButton"), Qt::LeftButton);
        if (c.answer) {
            EXPECT_EQ(answerWarnings({*c.answer}), QStringList{question});
        }
        if (c.landed.isEmpty()) {
            EXPECT_TRUE(spinUntil([&] { return toastText() == PresetListActions::kWrongFile; }));
            EXPECT_EQ(destinations(), nullptr);
            EXPECT_EQ(standIn::messagesReceived(device()->deviceHandle()), sent);
            continue;
        }
        ImportDestinationWindow* window = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (window = destinations()); }));
        EXPECT_EQ(window->selection().files(), c.landed.size());
        QTest::mouseClick(window->importButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil(
            [&] {
                return actions()->importJob() &&
                       actions()->importJob()->state == batch_state::kDone && !destinations();
            },
            10000));
        const auto names = pedalList();
        for (int i = 0; i < c.landed.size(); ++i)
            EXPECT_EQ(names.value(30 + i).name, c.landed[i]) << "row " << 30 + i;
    }
}

// The check of the chosen files reads and parses each of them, and the batch
// sends what the check read: through the question and the destinations, no
// file is read or parsed a second time.
TEST_F(PresetActions, EachChosenFileIsReadAndParsedOnce)
{
    const QStringList chosen{presetFile("a ir.prst", "Ir A", true, false),
                             presetFile("b plain.prst", "Plain B", false, false)};
    remark({40, 41});
    const int reads = PresetFileCodec::fileReads();
    const int parses = PresetFileCodec::fileParses();
    chooser->answer(chosen);
    QTest::mouseClick(tool("importButton"), Qt::LeftButton);
    EXPECT_EQ(answerWarnings({true}).size(), 1);
    ImportDestinationWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = destinations()); }));
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    ASSERT_TRUE(importEnds());
    EXPECT_EQ(pedalList().value(40).name, "Ir A");
    EXPECT_EQ(pedalList().value(41).name, "Plain B");
    EXPECT_EQ(PresetFileCodec::fileReads() - reads, chosen.size());
    EXPECT_EQ(PresetFileCodec::fileParses() - parses, chosen.size());
}

// All 240 presets, each first made unlike its factory state, exported from the
// row menu, the pedal reset to its factory presets, and the files imported
// back to the same places: every preset's bytes are the exported ones. One
// file more than there are presets is refused first.
TEST_F(PresetActions, AllPresetsExportAndImportBackThroughTheRowMenu)
{
    constexpr int kAll = VXModelPresetControl::kPresetCount;
    // 240 of everything: generous for a sanitizer build on a busy machine.
    constexpr int kSlowMs = 60000;
    auto* renamePreset = reinterpret_cast<decltype(&vxTestPedalRenamePreset)>(
        dlsym(RTLD_DEFAULT, "vxTestPedalRenamePreset"));
    ASSERT_NE(renamePreset, nullptr);
    const auto link = reinterpret_cast<VXLinkHandle>(device()->deviceHandle());
    for (int i = 0; i < kAll; ++i)
        ASSERT_EQ(
            renamePreset(link, i, QStringLiteral("Trip %1").arg(i).toLatin1().constData(), "Jazz"),
            1);
    ASSERT_TRUE(
        spinUntil([&] { return control().presetList[kAll - 1].name == "Trip 239"; }, kSlowMs));
    QStringList before;
    for (int i = 0; i < kAll; ++i)
        before << storedHex(i);

    // Preset 0 is selected: a Shift click on the last row marks them all.
    clickRow(kAll - 1, Qt::ShiftModifier);
    ASSERT_EQ(list->markedIndexes().size(), kAll);
    chooser->answer(dir.path());
    QTest::mouseClick(entry(openMenu(7), "Export"), Qt::LeftButton);
    ASSERT_TRUE(exportEnds(kSlowMs));
    EXPECT_TRUE(spinUntil([&] { return toastText() == "Export Finished."; }));
    QStringList files;
    for (int i = 0; i < kAll; ++i)
        files << actions()->exportJob()->doneMap.value(i);
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), kAll);

    const auto reset = reinterpret_cast<decltype(&vxTestPedalFactoryReset)>(
        dlsym(RTLD_DEFAULT, "vxTestPedalFactoryReset"));
    ASSERT_NE(reset, nullptr);
    ASSERT_EQ(reset(link), 1);
    // The window has read the pedal's presets again.
    ASSERT_TRUE(spinUntil(
        [&] {
            return storedHex(kAll - 1) != before.back() &&
                   control().presetList[kAll - 1].name != "Trip 239" && routes() == 0;
        },
        kSlowMs));

    QFile::copy(files[0], dir.filePath(QStringLiteral("one more.prst")));
    chooser->answer(files + QStringList{dir.filePath(QStringLiteral("one more.prst"))});
    QTest::mouseClick(entry(openMenu(7), "Import"), Qt::LeftButton);
    QPushButton* ok = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (ok = dialogButton("okButton")); }));
    EXPECT_EQ(shown<QLabel>("message")->text(),
              "The number of files imported into preset cannot exceed 240");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(destinations(), nullptr);

    chooser->answer(files);
    QTest::mouseClick(entry(openMenu(7), "Import"), Qt::LeftButton);
    ImportDestinationWindow* window = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (window = destinations()); }));
    if (window->selection().selectedCount() != kAll)
        click(window->allSelectBox());
    ASSERT_EQ(window->selection().selectedCount(), kAll);
    QTest::mouseClick(window->importButton(), Qt::LeftButton);
    ASSERT_TRUE(importEnds(kSlowMs));
    EXPECT_TRUE(actions()->importJob()->failed.isEmpty());
    for (int i = 0; i < kAll; ++i)
        EXPECT_EQ(storedHex(i), before[i]) << "preset " << i;
}

} // namespace
