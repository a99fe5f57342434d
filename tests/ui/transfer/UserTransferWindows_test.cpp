// The IR and clone import windows, the user slot rename window and the model
// editor's pieces for them, in the connected main window with the file
// dialogs answered by the test; what the pedal then holds is read back from
// the simulated pedal.
#include "TransferFixture.h"

#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/transfer/UserRenameWindow.h"
#include "ui/transfer/UserSlotEntries.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <cmath>

using namespace velantro;
using namespace velantro::test;

namespace {

// Adds the steps shared by these tests: opening an import window over chosen files, reading the
// message of a refusal, and finding the rename window.
class UserTransferWindows : public TransferFixture {
protected:
    // Opens the import window of `kind` over the chosen paths.
    UserImportWindow* openWith(ImportKind kind, const QStringList& paths,
                               std::optional<int> slot = std::nullopt)
    {
        // The answer must be queued before the window is asked for, because that request opens the
        // file dialog.
        chooser->answer(paths);
        VXAlertWidget::getUserImportView(*context, kind, slot);
        // The loading cover is expected as soon as the call returns, before the event loop has
        // turned.
        EXPECT_EQ(navigator().top()->content()->objectName(), "LoadingDialog");
        // Ends on either outcome, a window or a warning. A cancelled choice gives neither, so it
        // uses up the full three seconds and returns null.
        spinUntil([&] { return importWindow() || !warningMessage().isEmpty(); }, 3000);
        return importWindow();
    }
    // A refused choice shows this message and no window.
    QString refusalOf(ImportKind kind, const QStringList& paths)
    {
        // The depth is taken first so that a refusal can be shown to leave exactly one route more,
        // the warning, with the loading cover already gone.
        const int before = routes();
        if (openWith(kind, paths))
            return QStringLiteral("<window opened>");
        const QString message = warningMessage();
        EXPECT_EQ(routes(), before + (message.isEmpty() ? 0 : 1));
        // Closing the warning lets the next case start from the same depth.
        if (!message.isEmpty())
            navigator().top()->close();
        return message;
    }
    // The names depend only on the index, so a second call writes the same files again.
    QStringList wavs(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << wav(QStringLiteral("ir%1.wav").arg(i), 500);
        return out;
    }
    // Null when nothing is open or when the top route holds some other content, since qobject_cast
    // passes null through.
    UserRenameWindow* renameWindow()
    {
        VXRoute* top = navigator().top();
        return top ? qobject_cast<UserRenameWindow*>(top->content()) : nullptr;
    }
};

TEST_F(UserTransferWindows, RefusedChoicesShowTheirMessageAndNoWindow)
{
    const QString tooManyIrs = "The number of files imported into IR cannot exceed 20";
    const QString badName =
        "The audio file name you selected contains unsupported characters. please try again.";
    // This list breaks two rules at once, 21 files and one of the wrong type, to show that the
    // type message takes precedence over the count message.
    QStringList wrongAndTooMany = wavs(21);
    wrongAndTooMany[3] = write("notes.txt", "x");
    struct Case {
        const char* what;
        ImportKind kind;
        QStringList paths;
        QString message;
    };
    // The order matters: the check on the name filters at the end picks the fourth request by
    // index, which belongs to the 11 clones.
    const Case cases[] = {
        {"21 IRs", ImportKind::IR, wavs(21), tooManyIrs},
        {"wrong type is found first", ImportKind::IR, wrongAndTooMany, "Wrong file type"},
        {"double extension", ImportKind::IR, {write("a.wav.txt", "x")}, "Wrong file type"},
        {"11 clones", ImportKind::Clone,
         [&] {
             QStringList n;
             for (int i = 0; i < 11; ++i)
                 n << nam(QStringLiteral("m%1.nam").arg(i), 0.1);
             return n;
         }(),
         "The number of Clone (.NAM) files imported cannot exceed 10"},
        {"dollar sign", ImportKind::IR, {wav("Lead$.wav")}, badName},
        {"accented letter",
         ImportKind::Clone,
         {nam(QString::fromUtf8("Amp\xc3\xa9.nam"), 0.2)},
         badName},
        {"unreadable",
         ImportKind::IR,
         {dir.filePath("gone.wav")},
         "This file cannot be read: gone.wav"},
        {"cancelled", ImportKind::IR, {}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusalOf(c.kind, c.paths), c.message) << c.what;
    EXPECT_EQ(routes(), 0) << "the loading cover is gone each time";
    for (const FileChooserRequest& r : chooser->requests()) {
        EXPECT_EQ(r.mode, FileChooserMode::files);
        EXPECT_TRUE(r.titleKey.isEmpty());
    }
    // The first case asks for IRs and the fourth for clones, so these two requests cover both
    // filters. Each filter lists the extension in lower and upper case.
    EXPECT_EQ(chooser->requests().first().nameFilters, QStringList{"*.wav *.WAV"});
    EXPECT_EQ(chooser->requests()[3].nameFilters, QStringList{"*.nam *.NAM"});
}

// A refusal is titled with what was being imported, and its close icon and
// Escape take it away.
TEST_F(UserTransferWindows, ARefusalSaysWhatItRefusedAndClosesByItsIconOrEscape)
{
    struct Case {
        ImportKind kind;
        QString file;
        const char* title;
        bool escape;
    };
    const Case cases[] = {
        {ImportKind::IR, wav("Lead$.wav"), "Import IR", false},
        {ImportKind::Clone, nam("Amp$.nam", 0.2), "Import Clone", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(openWith(c.kind, {c.file}), nullptr);
        ASSERT_FALSE(warningMessage().isEmpty());
        VXRoute* dialog = navigator().top();
        auto* title = dialog->content()->findChild<QLabel*>("title");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), c.title);
        if (c.escape)
            QTest::keyClick(app->windowHandle(), Qt::Key_Escape);
        else
            click(dialog->content()->findChild<QPushButton*>("closeIcon"));
        EXPECT_TRUE(spinUntil([&] { return routes() == 0; }));
    }
}

// A chosen file is looked at before it is read: a pipe is never opened (it
// would hold the window until something writes to it), a model file larger
// than the converter takes is refused, and of a long IR only its head is read.
TEST_F(UserTransferWindows, ChosenFilesAreCheckedBeforeTheyAreRead)
{
    const QString pipe = dir.filePath("pipe.wav");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString pipedModel = dir.filePath("piped.nam");
    ASSERT_EQ(mkfifo(pipedModel.toLocal8Bit().constData(), 0600), 0);
    QFile big(nam("big.nam", 0.5));
    ASSERT_TRUE(big.resize(16 * 1024 * 1024 + 1)); // sparse: costs no disk
    EXPECT_EQ(refusalOf(ImportKind::IR, {wav("ok.wav"), pipe}),
              "This is not a regular file: pipe.wav");
    EXPECT_EQ(refusalOf(ImportKind::Clone, {pipedModel}), "This is not a regular file: piped.nam");
    EXPECT_EQ(refusalOf(ImportKind::Clone, {big.fileName()}), "This file is too large: big.nam");

    // 1.5 GiB of 16-bit stereo samples (sparse after its first 10 000 frames).
    const qint64 dataBytes = qint64(1536) * 1024 * 1024;
    QByteArray head = makeWav(WavSpec{.bits = 16, .channels = 2, .frames = 10000});
    for (int i = 0; i < 4; ++i) {
        head[4 + i] = char(((dataBytes + 36) >> (8 * i)) & 0xFF);
        head[40 + i] = char((dataBytes >> (8 * i)) & 0xFF);
    }
    QFile huge(write("Long Hall.wav", head));
    ASSERT_TRUE(huge.resize(44 + dataBytes));
    UserImportWindow* window = openWith(ImportKind::IR, {huge.fileName()}, 12);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->files().datas.size(), 1);
    EXPECT_LT(window->files().datas[0].size(), 200 * 1024) << "the head only";
    click(window->importButton());
    ASSERT_TRUE(spinUntil([&] { return toastText() == "Import Success"; }, 10000));
    EXPECT_EQ(routes(), 0);
    const PedalSlot slot = pedalSlot(false, 12);
    EXPECT_EQ(slot.name, "Long Hall");
    const auto source = readFirstChannel(head);
    ASSERT_TRUE(source);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(leInt(slot.data, i * 4, 4), qint64(std::lround(source->first[i] * (1 << 23))))
            << i;
}

TEST_F(UserTransferWindows, TickingRulesOfTheImportWindow)
{
    // Three files with slot 5 given beforehand, so one of the three ticks is already set and the
    // header starts at 1 / 3.
    UserImportWindow* window = openWith(ImportKind::IR, wavs(3), 5);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rows()->rowCount(), 20);
    EXPECT_EQ(window->header()->text(), "Select Location (1 / 3)");
    EXPECT_EQ(window->rows()->row(4)->findChild<QLabel*>("title")->text(),
              center().userIRList.value(4).name);
    EXPECT_FALSE(window->importButton()->isEnabled());

    // All Select keeps slot 5 and fills up from the lowest free slots, 0 and 1, until there are as
    // many ticks as files.
    click(window->allSelectBox());
    EXPECT_EQ(window->selection().locations(), (QList<int>{0, 1, 5}));
    EXPECT_EQ(window->header()->text(), "Select Location (3 / 3)");
    EXPECT_TRUE(window->allSelectBox()->isSelected());
    EXPECT_TRUE(window->importButton()->isEnabled());

    // A fourth tick for three files is refused with a toast and leaves the row unticked.
    tick(window->rows(), 9);
    EXPECT_EQ(toastText(),
              "The selected locations are already more than the IR files your selected.");
    EXPECT_FALSE(window->selection().isTicked(9));

    // Unticking is always allowed here, but Import needs as many ticks as files, so 2 of 3
    // disables it again.
    tick(window->rows(), 0);
    EXPECT_EQ(window->header()->text(), "Select Location (2 / 3)");
    EXPECT_FALSE(window->allSelectBox()->isSelected());
    EXPECT_FALSE(window->importButton()->isEnabled());

    // The first click fills the ticks back up to three, the second clears them, slot 5 included.
    click(window->allSelectBox()->checkBox());
    click(window->allSelectBox()->checkBox());
    EXPECT_EQ(window->header()->text(), "Select Location (0 / 3)") << "clears the preselection too";
    click(window->cancelButton());
    EXPECT_TRUE(spinUntil([&] { return !importWindow(); }));
    EXPECT_EQ(routes(), 0);

    // One file into a given slot: Import at once, "All Select" still unticked.
    window = openWith(ImportKind::Clone, {nam("m.nam", 0.3)}, 2);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rows()->rowCount(), 10);
    // One file and one given slot already match in number, so Import is ready without any tick by
    // the user.
    EXPECT_TRUE(window->importButton()->isEnabled());
    EXPECT_FALSE(window->allSelectBox()->isSelected());
    // A press outside the window closes it.
    QTest::mouseClick(navigator().top(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(spinUntil([&] { return !importWindow(); }));
}

TEST_F(UserTransferWindows, IrImportFromTheWindowReachesThePedal)
{
    const QStringList files = {wav("Hall.wav", 3000), wav("Plate [2] 'x'.wav", 800)};
    UserImportWindow* window = openWith(ImportKind::IR, files);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->header()->text(), "Select Location (0 / 2)");
    // Ticked in descending order on purpose: if files followed the order of ticking, Hall would
    // land in slot 11 instead of 3.
    tick(window->rows(), 11);
    tick(window->rows(), 3);
    click(window->importButton());
    // The second click must not start the import again; the count of sent addresses at the end
    // would show it.
    click(window->importButton());
    ASSERT_NE(window->progressRoute(), nullptr);
    EXPECT_EQ(navigator().top(), window->progressRoute());
    ASSERT_TRUE(importsDone());
    EXPECT_TRUE(spinUntil([&] { return routes() == 0; })) << "both windows closed by the task";
    // The first chosen file goes to the first ticked slot in slot order.
    const PedalSlot three = pedalSlot(false, 3), eleven = pedalSlot(false, 11);
    EXPECT_EQ(three.name, "Hall");
    EXPECT_EQ(eleven.name, "Plate [2] 'x'");
    // The sources have 3000 and 800 frames, yet both slots hold 4096 bytes, so the stored size
    // does not follow the length of the file. The differing data shows that each slot got its own
    // file.
    EXPECT_EQ(three.data.size(), 4096);
    EXPECT_EQ(eleven.data.size(), 4096);
    EXPECT_NE(three.data, eleven.data);
    // The app's own list is checked apart from the pedal and may catch up later, hence the wait.
    EXPECT_TRUE(spinUntil([&] { return center().userIRList.value(3).name == "Hall"; }));
    EXPECT_EQ(pedalSlot(false, 4).data, QByteArray()) << "untouched slots stay";
    // Two files make two sends; a second run of the import would have raised the count.
    EXPECT_EQ(sentAddresses().count("14000001"), 2) << "Import acted once";
}

TEST_F(UserTransferWindows, CloneImportFromTheEditorButtonReachesThePedal)
{
    // Parent of the created buttons; it lives on the stack, so they are deleted when the test
    // ends.
    QWidget host;
    // Arguments without a user slot import yield null rather than a disabled button: 4 and 7 give
    // none, 6 gives the IR button and 11 the clone button.
    EXPECT_EQ(user_slots::createImportButton(*context, 4, &host), nullptr);
    EXPECT_EQ(user_slots::createImportButton(*context, 7, &host), nullptr);
    EXPECT_EQ(user_slots::createImportButton(*context, 6, &host)->text(), "Import IR");
    QPushButton* button = user_slots::createImportButton(*context, 11, &host);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Import Clone");
    EXPECT_EQ(button->size(), QSize(160, 32));

    // Queued before the click, because the click leads straight to the file dialog.
    chooser->answer(QStringList{nam("Crunch Amp.nam", 0.75)});
    button->click();
    ASSERT_TRUE(spinUntil([&] { return importWindow(); }));
    UserImportWindow* window = importWindow();
    EXPECT_EQ(window->kind(), ImportKind::Clone);
    EXPECT_EQ(window->header()->text(), "Select Location (0 / 1)");
    tick(window->rows(), 7);
    click(window->importButton());
    ASSERT_TRUE(importsDone());
    EXPECT_TRUE(spinUntil([&] { return routes() == 0; }));
    const PedalSlot slot = pedalSlot(true, 7);
    EXPECT_EQ(slot.name, "Crunch Amp");
    EXPECT_EQ(slot.data.size(), 8840);
    EXPECT_TRUE(spinUntil([&] { return center().userCloneList.value(7).name == "Crunch Amp"; }));
}

// A reverb impulse response as audio tools save it: stereo 16-bit, the
// samples, then cue, LIST and bext chunks and two spare bytes. Its first
// channel reaches the pedal exactly.
TEST_F(UserTransferWindows, ARealReverbIrWithChunksAfterItsSamplesReachesThePedal)
{
    const auto chunk = [](const QByteArray& id, int size) {
        QByteArray c = id;
        for (int i = 0; i < 4; ++i)
            c.append(char((size >> (8 * i)) & 0xFF));
        return c + QByteArray(size, 'c');
    };
    QByteArray file = makeWav(WavSpec{.bits = 16, .channels = 2, .frames = 3000});
    file += chunk("cue ", 28) + chunk("LIST", 38) + chunk("bext", 602);
    const qint64 riff = file.size() - 8;
    for (int i = 0; i < 4; ++i)
        file[4 + i] = char((riff >> (8 * i)) & 0xFF);
    file += QByteArray(2, '\0');
    UserImportWindow* window = openWith(ImportKind::IR, {write("Hall Verb.wav", file)}, 8);
    ASSERT_NE(window, nullptr);
    click(window->importButton());
    ASSERT_TRUE(importsDone());
    EXPECT_TRUE(spinUntil([&] { return routes() == 0; }));
    EXPECT_EQ(toastText(), "Import Success");
    const PedalSlot slot = pedalSlot(false, 8);
    EXPECT_EQ(slot.name, "Hall Verb");
    ASSERT_EQ(slot.data.size(), 4096);
    const auto source = readFirstChannel(file);
    ASSERT_TRUE(source);
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(leInt(slot.data, i * 4, 4), qint64(std::lround(source->first[i] * (1 << 23))))
            << i;
}

// Every dialog an import waits on ends the batch whichever way the user
// leaves it: its button, its close icon or Escape. The progress and import
// windows close, the queue empties, and the next import reaches the pedal.
TEST_F(UserTransferWindows, ImportDialogsLeftAnyWayEndTheBatch)
{
    struct Dialog {
        const char* what;
        ImportKind kind;
        QString message;
        const char* button; // the one that ends the batch
    };
    const Dialog dialogs[] = {
        {"unusable IR", ImportKind::IR, "empty.wav file error, will it continue?", "cancelButton"},
        {"refused model", ImportKind::Clone, "broken.nam file error, will it continue?",
         "cancelButton"},
        {"IR time-out", ImportKind::IR, "Data transfer timeout. Please try again.",
         "confirmButton"},
    };
    enum class Way { button, closeIcon, escape };
    int slot = 0;
    for (const Dialog& d : dialogs)
        for (Way way : {Way::button, Way::closeIcon, Way::escape}) {
            SCOPED_TRACE(testing::Message() << d.what << " way " << int(way));
            const bool timeout = d.message.startsWith("Data");
            const QString file = d.kind == ImportKind::Clone ? write("broken.nam", "{not a model")
                                 : timeout                   ? wav("good.wav")
                                                             : write("empty.wav", QByteArray());
            withholdReply(0x14000003, timeout);
            ImportTimings::of(*context).resendIntervalMs =
                timeout ? kWithheldResendMs : kLiveResendMs;
            UserImportWindow* window = openWith(d.kind, {file}, slot);
            ASSERT_NE(window, nullptr);
            click(window->importButton());
            ASSERT_TRUE(spinUntil([&] { return warningMessage() == d.message; }, 8000));
            VXRoute* dialog = navigator().top();
            QWidget* content = dialog->content();
            switch (way) {
            case Way::button:
                click(content->findChild<QPushButton*>(d.button));
                break;
            case Way::closeIcon:
                click(content->findChild<QPushButton*>("closeIcon"));
                break;
            case Way::escape: {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus && dialog->isAncestorOf(focus) ? focus : dialog,
                                Qt::Key_Escape);
                break;
            }
            }
            ASSERT_TRUE(importsDone());
            EXPECT_TRUE(spinUntil([&] { return routes() == 0; })) << "no window is left";
            withholdReply(0x14000003, false);
            ImportTimings::of(*context).resendIntervalMs = kLiveResendMs;

            // The next import is not stuck behind the last one.
            window = openWith(ImportKind::IR, {wav("Next.wav")}, 19);
            ASSERT_NE(window, nullptr);
            click(window->importButton());
            ASSERT_TRUE(importsDone());
            EXPECT_TRUE(spinUntil([&] { return routes() == 0; }));
            EXPECT_EQ(pedalSlot(false, 19).name, "Next");
            EXPECT_EQ(toastText(), "Import Success");
            clearToast();
            ++slot;
        }
}

TEST_F(UserTransferWindows, RenamingUserSlotsReachesThePedal)
{
    struct Case {
        ImportKind kind;
        int slot;
        const char* number;
        const char* title;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {ImportKind::IR, 6, "07", "Rename IR", QString("Bright/\"Room\"") + QChar(0x7F) + "$",
         "Bright\"Room\""},
        {ImportKind::Clone, 2, "03", "Rename Clone", "Amp [B] 'hot' 123456789", "Amp [B] 'hot' 12"},
        {ImportKind::Clone, 9, "10", "Rename Clone", "Last", "Last"},
    };
    for (const Case& c : cases) {
        int redraws = 0;
        QPointer<VXRoute> route =
            user_slots::openRename(*context, c.kind, c.slot, [&] { ++redraws; });
        UserRenameWindow* window = renameWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->infoValue()->text(), c.number);
        EXPECT_EQ(window->findChild<QLabel*>("title")->text(), c.title);
        EXPECT_EQ(window->hint()->text(), "Max. 16 characters");
        window->field()->clear();
        click(window->okButton());
        EXPECT_EQ(toastText(), "Max. 16 characters");
        EXPECT_TRUE(route && route->isOpen());
        type(window->field(), c.typed);
        EXPECT_EQ(window->field()->text(), c.expected);
        click(window->okButton());
        EXPECT_EQ(toastText(), "Rename Success");
        EXPECT_EQ(redraws, 1);
        EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
        EXPECT_TRUE(spinUntil([&] {
            return pedalSlot(c.kind == ImportKind::Clone, c.slot).name == c.expected;
        })) << c.number;
    }
    // The same name again is sent all the same.
    const QString current = center().userIRList.value(6).name;
    console.clear();
    user_slots::openRename(*context, ImportKind::IR, 6);
    EXPECT_EQ(renameWindow()->field()->text(), current);
    EXPECT_EQ(QApplication::focusWidget(), renameWindow()->field()) << "ready to type the name";
    click(renameWindow()->okButton());
    EXPECT_EQ(sentAddresses().count("14000002"), 1);
}

TEST_F(UserTransferWindows, RenameWithoutAPedalSaysSoAndKeepsTheWindow)
{
    QPointer<VXRoute> route = user_slots::openRename(*context, ImportKind::Clone, 1);
    UserRenameWindow* window = renameWindow();
    ASSERT_NE(window, nullptr);
    type(window->field(), "X");
    // Unplugs the simulated pedal; the app notices later, so the test waits until there is no
    // device.
    standIn::setAttached(false);
    ASSERT_TRUE(spinUntil([&] { return !device(); }, 5000));
    // The disconnect closes every route; the window is opened again without a pedal.
    route = user_slots::openRename(*context, ImportKind::Clone, 1);
    window = renameWindow();
    ASSERT_NE(window, nullptr);
    type(window->field(), "X");
    // Removes any toast left from the disconnect, so the text read next comes from the OK click.
    clearToast();
    click(window->okButton());
    EXPECT_EQ(toastText(), "No Device Connected");
    // The failed rename leaves the window open, and Cancel must still work without a pedal.
    EXPECT_TRUE(route && route->isOpen());
    click(window->cancelButton());
    EXPECT_TRUE(spinUntil([&] { return !route || !route->isOpen(); }));
}

TEST_F(UserTransferWindows, CloneRowMenuKnowsTheSlotByTheModelId)
{
    // Ten ids in a row map to slots 0 to 9. The neighbours on both sides, one past the last and
    // one before the first, give no slot.
    EXPECT_EQ(user_slots::cloneSlotOf(0x0F000000), 0);
    EXPECT_EQ(user_slots::cloneSlotOf(0x0F000009), 9);
    EXPECT_EQ(user_slots::cloneSlotOf(0x0F00000A), std::nullopt);
    EXPECT_EQ(user_slots::cloneSlotOf(0x0EFFFFFF), std::nullopt);
    EXPECT_EQ(user_slots::slotNumberText(0), "01");
    EXPECT_EQ(user_slots::slotNumberText(19), "20");

    // A route without content stands for the open menu; the entries need it only to close it when
    // clicked.
    VXRoute* menu = navigator().push(nullptr);
    EXPECT_TRUE(user_slots::cloneMenuEntries(*context, *menu, 0x0F00000A).isEmpty());
    // The order of the entries is fixed: import at 0, rename at 1. The id ends in 2, so the slot
    // is 2 and the number shown is 03.
    QList<QWidget*> entries = user_slots::cloneMenuEntries(*context, *menu, 0x0F000002);
    ASSERT_EQ(entries.size(), 2);
    // Rename Clone on the third clone shows 03.
    static_cast<QPushButton*>(entries[1])->click();
    EXPECT_FALSE(menu->isOpen());
    ASSERT_NE(renameWindow(), nullptr);
    EXPECT_EQ(renameWindow()->infoValue()->text(), "03");
    EXPECT_EQ(renameWindow()->field()->text(), center().userCloneList.value(2).name);
    navigator().top()->close();
    // The test deletes the entries itself, and only after the click has been handled.
    qDeleteAll(entries);

    // Import Clone asks first; Cancel opens nothing, Continue opens the file dialog.
    menu = navigator().push(nullptr);
    entries = user_slots::cloneMenuEntries(*context, *menu, 0x0F000004);
    static_cast<QPushButton*>(entries[0])->click();
    EXPECT_EQ(warningMessage(), "This operation will overwrite the currently selected Clone file. "
                                "Do you want to continue?");
    click(navigator().top()->content()->findChild<QPushButton*>("cancelButton"));
    // Gives the event loop time in which a file dialog would show up, so that the empty request
    // list means something.
    spinFor(50);
    EXPECT_TRUE(chooser->requests().isEmpty());
    EXPECT_EQ(routes(), 0);
    qDeleteAll(entries);

    menu = navigator().push(nullptr);
    entries = user_slots::cloneMenuEntries(*context, *menu, 0x0F000004);
    // Two files for one given slot: slot 4 comes ticked from the model id, and the header shows
    // that a second slot is still to be chosen.
    chooser->answer(QStringList{nam("a.nam", 0.1), nam("b.nam", 0.2)});
    static_cast<QPushButton*>(entries[0])->click();
    click(navigator().top()->content()->findChild<QPushButton*>("confirmButton"));
    ASSERT_TRUE(spinUntil([&] { return importWindow(); }));
    EXPECT_EQ(importWindow()->selection().locations(), QList<int>{4});
    EXPECT_EQ(importWindow()->header()->text(), "Select Location (1 / 2)");
    qDeleteAll(entries);
}

} // namespace
