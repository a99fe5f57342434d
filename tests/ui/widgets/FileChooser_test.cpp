#include "WidgetFixture.h"

#include "support/ConsoleCapture.h"
#include "support/gui/ScriptedFileChooser.h"
#include "ui/widgets/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <optional>

using namespace velantro;
using velantro::test::ScriptedFileChooser;
using velantro::test::spinUntil;
using velantro::test::WindowFixture;

namespace {

class FileChooserTest : public WindowFixture {
protected:
    // The file has to exist on disk because the dialog's ExistingFile modes accept nothing else.
    // It is closed when the QFile leaves scope, before the path is used.
    QString makeFile(const QString& name)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    // A finished dialog can remain a child of the host for a while, so only a visible one counts.
    // Null therefore also tells that the last dialog has closed.
    QFileDialog* openDialog() const
    {
        for (QFileDialog* d : host->findChildren<QFileDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }

    QTemporaryDir dir;
};

// Qt's own dialog: opened without waiting, answered once through the callback.
TEST_F(FileChooserTest, QtDialogAnswersThroughTheCallback)
{
    const QString bin = makeFile(QStringLiteral("update.bin"));
    struct Case {
        const char* what;
        FileChooserMode mode;
        QString select; // empty: the dialog is cancelled
        QStringList expected;
        QFileDialog::FileMode fileMode;
    };
    const QList<Case> cases = {
        {"one file", FileChooserMode::file, bin, {bin}, QFileDialog::ExistingFile},
        {"cancelled", FileChooserMode::file, QString(), {}, QFileDialog::ExistingFile},
        {"several files", FileChooserMode::files, bin, {bin}, QFileDialog::ExistingFiles},
        {"folder", FileChooserMode::folder, dir.path(), {dir.path()}, QFileDialog::Directory},
    };
    auto request = [&](FileChooserMode mode) {
        FileChooserRequest r =
            mode == FileChooserMode::folder
                ? FileChooserRequest::folder(QStringLiteral("Import"))
                : FileChooserRequest::file(QStringLiteral("Import"), {QStringLiteral("*.bin")});
        // The file factory serves the several-files case as well, so the mode is overwritten with
        // the one under test.
        r.mode = mode;
        r.directory = dir.path();
        return r;
    };
    for (const Case& c : cases) {
        std::optional<QStringList> answer;
        int answers = 0;
        FileChooser::instance(context).choose(host.get(), request(c.mode),
                                              [&](const QStringList& paths) {
                                                  answer = paths;
                                                  ++answers;
                                              });
        EXPECT_FALSE(answer) << c.what << ": nothing waits for the dialog";
        QFileDialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr) << c.what;
        EXPECT_EQ(dialog->fileMode(), c.fileMode) << c.what;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Import")) << c.what;
        EXPECT_TRUE(dialog->isModal()) << c.what;
        // A folder request is built without name filters, so there is nothing to compare for it.
        if (c.mode != FileChooserMode::folder) {
            EXPECT_EQ(dialog->nameFilters(), QStringList{"*.bin"}) << c.what;
        }
        if (c.select.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(c.select);
            // QFileDialog makes accept protected while QDialog has it public, so the call goes
            // through the base class and still reaches the override.
            static_cast<QDialog*>(dialog)->accept(); // as the dialog's Open button does
        }
        ASSERT_TRUE(spinUntil([&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ(*answer, c.expected) << c.what;
        EXPECT_EQ(answers, 1) << c.what;
        // The next case looks for a visible dialog, so this one must be gone first or it could be
        // found again.
        ASSERT_TRUE(spinUntil([&] { return openDialog() == nullptr; })) << c.what;
    }
}

TEST_F(FileChooserTest, ClosingTheParentDropsTheAnswer)
{
    auto parent = std::make_unique<QWidget>(host.get());
    bool answered = false;
    FileChooser::instance(context).choose(parent.get(), {},
                                          [&](const QStringList&) { answered = true; });
    ASSERT_NE(parent->findChild<QFileDialog*>(), nullptr);
    // The dialog is a child of this widget and is destroyed with it. Settling afterwards gives a
    // late answer the chance to show up before the check.
    parent.reset();
    settle();
    EXPECT_FALSE(answered);
}

// The stand-in of tests goes through the same guards as the dialog.
TEST_F(FileChooserTest, StandInAnswersOnceAndNeverToAViewThatIsGone)
{
    FileChooserAnswer kept;
    // The handler only stores the answer function, so the test decides when, and how often, it is
    // called.
    FileChooser::instance(context).setHandler(
        [&](QWidget*, const FileChooserRequest&, FileChooserAnswer answer) { kept = answer; });

    QStringList calls;
    FileChooser::instance(context).choose(
        host.get(), {}, [&](const QStringList& paths) { calls << paths.join(QLatin1Char(',')); });
    kept({QStringLiteral("a")});
    // A second answer to the same request is dropped, which leaves only "a" in calls.
    kept({QStringLiteral("b")});
    EXPECT_EQ(calls, QStringList{"a"});

    auto parent = std::make_unique<QWidget>(host.get());
    FileChooser::instance(context).choose(
        parent.get(), {}, [&](const QStringList& paths) { calls << paths.join(QLatin1Char(',')); });
    parent.reset();
    kept({QStringLiteral("c")});
    EXPECT_EQ(calls, QStringList{"a"});

    velantro::test::ConsoleCapture console;
    FileChooser::instance(context).choose(
        nullptr, {}, [](const QStringList&) { throw std::runtime_error("broken"); });
    kept({QStringLiteral("d")}); // does not throw out of the answer
    EXPECT_FALSE(console.lines().filter(QStringLiteral("file chooser answer failed")).isEmpty());
    // The handler refers to the local variable kept, so it is removed before that variable goes
    // out of scope.
    FileChooser::instance(context).setHandler({});
}

TEST_F(FileChooserTest, ScriptedChooserAnswersInALaterTurnAndRecordsRequests)
{
    ScriptedFileChooser chooser(context);
    // One answer is queued for two requests, so the second finds the queue empty and gets an empty
    // list.
    chooser.answer(QStringList{QStringLiteral("/x/a.wav"), QStringLiteral("/x/b.wav")});
    QList<QStringList> answers;
    auto ask = [&](FileChooserMode mode) {
        FileChooser::instance(context).choose(host.get(),
                                              mode == FileChooserMode::folder
                                                  ? FileChooserRequest::folder("Import IR")
                                                  : FileChooserRequest::files("Import IR", {}),
                                              [&](const QStringList& p) { answers << p; });
    };
    ask(FileChooserMode::files);
    // The answer must not arrive inside choose itself, as it would not with a real dialog.
    EXPECT_TRUE(answers.isEmpty());
    ask(FileChooserMode::folder); // nothing queued: cancelled
    ASSERT_TRUE(spinUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0], (QStringList{"/x/a.wav", "/x/b.wav"}));
    EXPECT_EQ(answers[1], QStringList());
    ASSERT_EQ(chooser.requests().size(), 2);
    EXPECT_EQ(chooser.requests()[1].mode, FileChooserMode::folder);
    EXPECT_EQ(host->findChild<QFileDialog*>(), nullptr) << "no real dialog while scripted";
}

} // namespace
