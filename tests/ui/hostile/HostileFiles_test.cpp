// Files that have gone bad: the pedal's state file and the editor's settings
// file holding garbage, and an export into a folder that takes no file or a
// disk that fills up. The editor starts and works, says at most one thing,
// leaves no half-written file and keeps what the user had.
#include "HostileFixture.h"

#include "support/FailingSaveFile.h"

#include "core/common/l10n/VXLocalizations.h"
#include "ui/app/AppMain.h"
#include "ui/pages/device_connection/StartPreferences.h"

#include <QSaveFile>

namespace velantro::test {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// ---- The pedal's state file ---------------------------------------------------

class GarbageStateFile : public StartUpFixture {
protected:
    void TearDown() override
    {
        keepStateIn(nullptr);
        StartUpFixture::TearDown();
    }
    static void keepStateIn(const char* path)
    {
        pedalControl<decltype(vxTestSetStateFile)>("vxTestSetStateFile")(path);
    }
    QTemporaryDir dir;
};

TEST_F(GarbageStateFile, IsKeptAsideAndThePedalStartsNew)
{
    QByteArray wholeState = QJsonDocument(pedalState()).toJson(QJsonDocument::Compact);
    struct Case {
        const char* what;
        QByteArray content;
    };
    static constexpr char garbage[] = "\x00\xff\x13\x37 not a state\n";
    // A preset whose counts block says zero of everything, then a values
    // block: the blocks after the counts must not be read by them.
    const auto block = [](int kind, const QByteArray& payload) {
        QByteArray out(4, '\0');
        const quint32 length = quint32(payload.size() + 4), tag = quint32(kind) << 16;
        for (int i = 0; i < 4; ++i)
            out.append(char((length >> (8 * i)) & 0xFF));
        for (int i = 0; i < 4; ++i)
            out.append(char((tag >> (8 * i)) & 0xFF));
        return out + payload;
    };
    QJsonObject crafted = pedalState();
    crafted["edit"] = QString::fromLatin1(
        (block(0, QByteArray(7, '\0')) + block(5, QByteArray(8, '\0'))).toHex());
    const Case cases[] = {
        {"bytes", QByteArray(garbage, sizeof garbage - 1)},
        {"other JSON", R"({"presets": 5, "current": "x"})"},
        {"cut short", wholeState.left(wholeState.size() / 2)},
        {"zero counts", QJsonDocument(crafted).toJson(QJsonDocument::Compact)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn::reset();
        const QString path = dir.filePath(QString::fromLatin1(c.what) + ".json");
        writeFile(path, c.content);
        keepStateIn(path.toLocal8Bit().constData());
        start(false);
        UserMessages messages(navigator());
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
        EXPECT_EQ(VXModelPresetControl::sharedInstance(*context).presetList.size(), 240);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

        // What the file held is kept whole beside it; the file holds a state again.
        const QStringList aside =
            QDir(dir.path())
                .entryList({QString::fromLatin1(c.what) + ".json.unreadable-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(readAll(dir.filePath(aside.first())), c.content);
        EXPECT_FALSE(QJsonDocument::fromJson(readAll(path)).object().isEmpty());
        keepStateIn(nullptr);
        app.reset();
        context.reset();
    }
}

// ---- The editor's settings file ---------------------------------------------

class GarbageSettingsFile : public StartUpFixture {
protected:
    // Starts as the program does: the preferences read from the settings file.
    void startFromSettings()
    {
        context = std::make_unique<WindowContext>(0, &router);
        installMainWindowServices(*context);
        QSettings settings;
        const StartPreferences prefs = readStartPreferences(settings, QSize(1920, 1080));
        app = std::make_unique<MyApp>(*context, prefs.language, prefs.country);
        prepareMainWindow(*app, VXWindowManager::instance(*context), prefs, nullptr);
        ASSERT_TRUE(spinUntil([this] { return app->isVisible(); }));
    }
};

TEST_F(GarbageSettingsFile, TheEditorStartsWithDefaultsAndWorks)
{
    const QString file = QSettings().fileName();
    struct Case {
        const char* what;
        QByteArray content;
    };
    const Case cases[] = {
        {"bytes", QByteArray("\x00\x01\xfe\xff[[[=\n\x7f=\x80\n", 14)},
        {"wrong values", "[General]\nwindow_width=wide\nwindow_height=-1e308\n"
                         "software_language=\\x1\\x2\nsoftware_language_country=@@@@\n"
                         "font_size=nan\nfirstInstallation=maybe\n"},
        {"a huge line", "[General]\nsoftware_language=" + QByteArray(1 << 20, 'z') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn::reset();
        QDir().mkpath(QFileInfo(file).path());
        writeFile(file, c.content);
        startFromSettings();
        UserMessages messages(navigator());
        EXPECT_EQ(app->size(), StartPreferences::kDefaultSize);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
        EXPECT_EQ(VXLocalizations::instance(*context).tr("No Device Connected"),
                  "No Device Connected")
            << "an unknown language reads as English";
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
        app.reset();
        context.reset();
    }
}

// ---- Export into a folder that takes no file ------------------------------------

struct ExportTrial {
    const char* name;
    // Files written before the disk is full; -1: the folder takes none.
    int filesFit;
};

class ExportWithoutRoom : public HostileFixture,
                          public ::testing::WithParamInterface<ExportTrial> {};

TEST_P(ExportWithoutRoom, NamesTheUnwrittenFilesOnceAndLeavesNoneHalfWritten)
{
    const ExportTrial& trial = GetParam();
    PresetBatchTimings::of(*context).exportTimeoutMs = 2000;
    // The user's own file of the first preset's name stays as it is.
    const QString own = dir.filePath(QStringLiteral("01-A ") + control().presetList[0].name +
                                     QStringLiteral(".prst"));
    writeFile(own, "the user's own file");
    QString folder = dir.path();
    if (trial.filesFit < 0) {
        folder = dir.filePath("stick");
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    const auto before = filesIn(dir.path());

    setLatency(30); // the writer is in place before the first answer
    messages->clear();
    chooser->answer(folder);
    actions()->exportRows({0, 1, 2, 3});
    ASSERT_TRUE(spinUntil([&] { return actions()->exportJob() != nullptr; }));
    if (trial.filesFit < 0) {
        // The stick is pulled out once the folder is chosen.
        ASSERT_TRUE(QDir(folder).removeRecursively());
    } else {
        auto written = std::make_shared<int>(0);
        const int fit = trial.filesFit;
        actions()->exportJob()->writer = [written, fit](const QString& path) {
            // The next file fills the disk part way through.
            return std::make_unique<FailingSaveFile>(path, (*written)++ < fit ? 1 << 30 : 100);
        };
    }
    ASSERT_TRUE(
        spinUntil([&] { return actions()->exportJob()->state != batch_state::kRunning; }, 10000));
    ASSERT_TRUE(deliverBus(context->bus()));

    const int unwritten = trial.filesFit < 0 ? 4 : 4 - trial.filesFit;
    ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(" | ").toStdString();
    const QStringList lines = messages->texts().first().split('\n');
    EXPECT_EQ(lines.first(), "These files could not be written:");
    EXPECT_EQ(lines.size(), 1 + unwritten) << messages->texts().first().toStdString();

    const auto after = filesIn(dir.path());
    EXPECT_EQ(after.value(QFileInfo(own).fileName()), before.value(QFileInfo(own).fileName()));
    EXPECT_EQ(after.size(), before.size() + (trial.filesFit < 0 ? 0 : trial.filesFit))
        << QStringList(after.keys()).join(", ").toStdString();
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (it.key() != QFileInfo(own).fileName()) {
            EXPECT_TRUE(VXModelPreset::checkData(*context, dir.filePath(it.key())))
                << "a whole preset file: " << it.key().toStdString();
        }
    }

    // The editor goes on.
    QPushButton* ok = dialogButton("okButton");
    ASSERT_NE(ok, nullptr);
    click(ok);
    EXPECT_EQ(navigator().depth(), 0);
    selectRow(5);
}

INSTANTIATE_TEST_SUITE_P(Folders, ExportWithoutRoom,
                         ::testing::Values(ExportTrial{"FolderGone", -1},
                                           ExportTrial{"DiskFullAtTheFirstFile", 0},
                                           ExportTrial{"DiskFullAtTheThirdFile", 2}),
                         [](const ::testing::TestParamInfo<ExportTrial>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace velantro::test
