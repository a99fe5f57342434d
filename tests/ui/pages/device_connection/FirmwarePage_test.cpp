// The firmware page: the update's progress reports and the file check of its
// own button. No library: the page is put into update mode by hand.
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"
#include "support/gui/ScriptedFileChooser.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/app/MyApp.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/device_connection/ConnectionStatusController.h"
#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/pages/device_connection/FirmwareUpdateFlow.h"
#include "ui/widgets/Toast.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

namespace velantro::test {
namespace {

// No pedal takes part: the tests fire progress events on the bus and read the result from the
// page's observables, its visible widgets and the navigator's depth.
class FirmwarePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<MyApp>(context, QStringLiteral("en"), QStringLiteral("US"));
        app->resize(1400, 740);
        app->show();
        // The page starts the scan; without a library its watchdog would
        // drop the recording device of a test at its next tick.
        VXDeviceManager::instance(context).stopScanTimer();
        page().statusController().status.set(ConnectionStatus::connected_Firmware);
    }

    DeviceConnectorPage& page() { return *app->home(); }

    // Returns after the bus has delivered the event, so a test can check its effects on the next
    // line. Kind 1 carries progress as current out of total.
    void report(qint64 kind, qint64 current, qint64 total)
    {
        context.bus().fire(VXMessageProcessEvent{kind, current, total});
        ASSERT_TRUE(deliverBus(context.bus()));
    }

    // Skips hidden widgets, so null means "not on screen" even when a widget of that name exists.
    template <class W> W* shown(const char* name)
    {
        for (W* w : app->findChildren<W*>(QString::fromLatin1(name)))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    // Joins the texts of the toast's non-empty labels. With no toast the result is empty, which is
    // equal to the null QString of the cases that expect none.
    QString toastText()
    {
        QWidget* toast = ToastState::instance(context).current();
        QStringList texts;
        if (toast)
            for (QLabel* label : toast->findChildren<QLabel*>())
                if (!label->text().isEmpty())
                    texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The order matters: members are destroyed from last to first, so the app goes before the
    // context it uses, and the context before its router.
    WindowRouter router;
    WindowContext context{0, &router};
    std::unique_ptr<MyApp> app;
    QTemporaryDir dir;
};

TEST_F(FirmwarePage, ProgressReportsOpenTheDialogAndShowOneDecimal)
{
    ASSERT_NE(shown<QPushButton>("firmwareUpdateButton"), nullptr);
    QWidget* screen = shown<QWidget>("firmwarePage");
    // The spy and the screen pointer kept above show at the end that the page followed the whole
    // update without being rebuilt.
    QSignalSpy rebuilt(&page(), &DeviceConnectorPage::pageRebuilt);
    report(1, 0, 1000);
    EXPECT_EQ(app->navigator()->depth(), 1) << "the update dialog opened";
    // At 0 of 1000 the bar's value is already 0.01 while the text says 0.0%. From then on the two
    // agree: 425 of 1000 gives 0.425 and 42.5%.
    EXPECT_DOUBLE_EQ(page().firmware().firmwareProgress.get(), 0.01);
    EXPECT_EQ(page().firmware().updateText.get(), QStringLiteral("0.0%"));
    EXPECT_EQ(shown<QPushButton>("firmwareUpdateButton"), nullptr) << "hidden while updating";
    EXPECT_NE(shown<QLabel>("updatingLine"), nullptr);

    report(1, 425, 1000);
    EXPECT_EQ(page().firmware().updateText.get(), QStringLiteral("42.5%"));
    EXPECT_DOUBLE_EQ(page().firmware().firmwareProgress.get(), 0.425);
    EXPECT_EQ(app->navigator()->depth(), 1) << "one dialog for the whole update";

    report(1, 1000, 1000);
    EXPECT_EQ(page().firmware().updateText.get(), QStringLiteral("100.0%"));
    ASSERT_TRUE(spinUntil([&] { return app->navigator()->depth() == 0; }))
        << "closed by its finish action";
    EXPECT_NE(shown<QLabel>("updatingLine"), nullptr) << "stays until the pedal goes";
    EXPECT_EQ(shown<QWidget>("firmwarePage"), screen) << "followed in place";
    EXPECT_EQ(rebuilt.count(), 0);
}

TEST_F(FirmwarePage, ReportsThatChangeNothing)
{
    // A total of 0 gives no fraction to show, and in the next report the numbers are fine but the
    // kind is not 1. Neither may open the dialog.
    report(1, 5, 0);
    report(0, 5, 10);
    EXPECT_EQ(app->navigator()->depth(), 0);
    EXPECT_DOUBLE_EQ(page().firmware().firmwareProgress.get(), 0.0);
}

TEST_F(FirmwarePage, CloneReportsEndTheUpdateAndASecondUpdateStartsWithAnEmptyBar)
{
    report(1, 100, 100);
    ASSERT_TRUE(spinUntil([&] { return app->navigator()->depth() == 0; }));
    // A report of kind 3 after the finished update puts the progress back to 0, so the next update
    // does not begin with the full bar of the last one.
    report(3, 0, 0);
    EXPECT_DOUBLE_EQ(page().firmware().firmwareProgress.get(), 0.0);

    // Connected before the second update begins, so that the first value the bar takes is recorded
    // as well.
    QList<double> bar;
    QObject::connect(&page().firmware().updateProgress, &ObservableBase::changed, app.get(),
                     [&] { bar << page().firmware().updateProgress.get(); });
    report(1, 0, 100);
    EXPECT_EQ(bar.value(0), 0.0);
    // The dialog finishes in the turn after it drew a full bar: draw, then a turn.
    app->repaint();
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_EQ(app->navigator()->depth(), 1) << "the new dialog did not finish at once";
}

TEST_F(FirmwarePage, UpdateFirmwareChecksTheChosenFile)
{
    QByteArray firmware(64, '\0');
    firmware.replace(16, 7, "ZRK-710");
    QByteArray otherModel(64, '\0');
    otherModel.replace(16, 7, "ZRK-999");
    RecordingDevice::install(context);
    const QString pipe = dir.filePath(QStringLiteral("fifo.bin"));
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.bin"));
    ASSERT_TRUE(QDir().mkdir(folder));

    struct Case {
        const char* what;
        std::optional<QString> path;
        bool result;
        QString toast;
        bool started;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, true, QString(), false},
        {"other extension", writeFile(QStringLiteral("update.txt"), firmware), false,
         QStringLiteral("Please check the file you want to update and try again. "), false},
        {"no extension", writeFile(QStringLiteral("update"), firmware), false,
         QStringLiteral("Please check the file you want to update and try again. "), false},
        {"other model", writeFile(QStringLiteral("other.bin"), otherModel), false,
         QStringLiteral("The firmware file is not compatible with your device. "), false},
        // Never opened: opening a pipe would wait for its writer.
        {"a pipe named .bin", pipe, false, QStringLiteral("This is not a regular file: fifo.bin"),
         false},
        {"a folder named .bin", folder, false,
         QStringLiteral("This is not a regular file: folder.bin"), false},
        {"firmware", writeFile(QStringLiteral("update.bin"), firmware), true, QString(), true},
    };
    for (const Case& c : cases) {
        ToastState::instance(context).removeCurrent();
        ConsoleCapture console;
        ScriptedFileChooser chooser(context);
        chooser.hold();
        std::optional<bool> result;
        page().updateFirmware([&](bool r) { result = r; });
        ASSERT_TRUE(chooser.isHolding()) << c.what;
        EXPECT_EQ(chooser.requests().value(0).nameFilters, QStringList{"*.bin"}) << c.what;
        const int depthWhilePicking = app->navigator()->depth();
        chooser.answerHeld(c.path ? QStringList{*c.path} : QStringList());
        ASSERT_TRUE(spinUntil([&] { return result.has_value(); })) << c.what;
        EXPECT_EQ(*result, c.result) << c.what;
        EXPECT_EQ(depthWhilePicking, 1)
            << c.what << ": the loading dialog shows while the file is picked";
        EXPECT_EQ(app->navigator()->depth(), 0) << c.what;
        EXPECT_EQ(toastText(), c.toast) << c.what;
        const bool started = !console.lines().filter(QStringLiteral("firmware update: ")).isEmpty();
        EXPECT_EQ(started, c.started) << c.what;
    }
}

} // namespace
} // namespace velantro::test
