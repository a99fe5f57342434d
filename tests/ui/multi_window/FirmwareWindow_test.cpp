// The firmware update window opened from the connected main window, against
// the simulated pedal: choosing the image, the warnings, and "Update" taking
// the pedal through update mode and back.
#include "ui/pages/device_connection/StartUpFixture.h"

#include "support/gui/ScriptedFileChooser.h"

#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/settings_menu_page/VXFWUpdateBody.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

namespace velantro::test {
namespace {

// Every test starts with the pedal connected and the firmware window open. window and body are
// plain pointers that hold only while that window is open, so a test must stop using them once an
// update has closed it.
class FirmwareWindow : public StartUpFixture {
protected:
    void SetUp() override
    {
        StartUpFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        start(false);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        manager().setWindowHost(host);
        // Set before showWindow, so that the hand-over of this window already runs with the short
        // delays and the wait at the end stays brief.
        manager().setHandOverDelaysMs(20, 10);
        manager().showWindow(WindowKey::globalFW);
        window = host->window(manager().openWindowId(WindowKey::globalFW));
        ASSERT_NE(window, nullptr);
        body = qobject_cast<VXFWUpdateBody*>(window->page());
        ASSERT_NE(body, nullptr);
        // The window has a context of its own, apart from the main window's, and its browse button
        // asks the chooser found there. A chooser scripted on the main context would not answer
        // it.
        chooser = std::make_unique<ScriptedFileChooser>(window->context());
        // The window's device arrives with the hand-over.
        ASSERT_TRUE(spinUntil([&] {
            return VXDeviceManager::instance(window->context()).getCurrentDevice() != nullptr;
        }));
    }

    void TearDown() override
    {
        // The chooser was built on the window's context, so it goes before the windows are closed.
        // The empty spin then lets pending events run while the fixture still stands.
        chooser.reset();
        manager().closeAllSubWindow();
        spinFor(0);
        StartUpFixture::TearDown();
    }

    VXMultiWindowManager& manager() { return VXMultiWindowManager::instance(*context); }
    VXNavigator& windowNavigator() { return *window->navigator(); }

    // Writes 256 filler bytes with the model name laid over them from offset 16; "ZRK-710" takes
    // bytes 16 to 22 and the size stays 256. The QFile closes as it leaves scope, so the content
    // is on disk before a test uses the path.
    QString writeFile(const QString& name, const QByteArray& model)
    {
        QByteArray bytes(256, '\x5A');
        bytes.replace(16, model.size(), model);
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Recognises the warning by its two buttons on the top route. Depth alone is not enough,
    // because the loading dialog also makes it 1.
    bool warningShown()
    {
        VXRoute* top = windowNavigator().top();
        return top && top->findChild<QPushButton*>(QStringLiteral("cancelButton")) &&
               top->findChild<QPushButton*>(QStringLiteral("confirmButton"));
    }

    int pedalMessages() { return standIn::messagesReceived(device()->deviceHandle()); }

    QTemporaryDir dir;
    std::shared_ptr<VXSubWindowHost> host = std::make_shared<VXSubWindowHost>(router);
    VXGlobalSettingWindow* window = nullptr;
    VXFWUpdateBody* body = nullptr;
    std::unique_ptr<ScriptedFileChooser> chooser;
};

TEST_F(FirmwareWindow, NoFileOrAWrongFileWarnsAndSendsNothing)
{
    // Counted after SetUp, so the messages of connecting are left out and the comparison at the
    // end covers this test's actions alone.
    const int before = pedalMessages();
    QTest::mouseClick(body->updateButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return warningShown(); }));
    EXPECT_EQ(windowNavigator().depth(), 1);
    EXPECT_EQ(navigator().depth(), 0) << "the warning shows in the firmware window";
    QTest::mouseClick(windowNavigator().top()->findChild<QPushButton*>("cancelButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return windowNavigator().depth() == 0; }));

    const QString good = writeFile(QStringLiteral("good.bin"), "ZRK-710");
    struct Case {
        const char* what;
        QStringList answer;
    };
    // Each refused file fails for one reason: other.bin has the right extension but another model,
    // good.BIN the right model but another extension, and gone.bin is never written. Where file
    // names ignore case, good.BIN overwrites good.bin with the same bytes, so the good choice
    // still works.
    const Case cases[] = {
        {"cancelled", {}},
        {"other model", {writeFile(QStringLiteral("other.bin"), "ZRK-999")}},
        {"upper-case extension", {writeFile(QStringLiteral("good.BIN"), "ZRK-710")}},
        {"not there", {QDir(dir.path()).filePath(QStringLiteral("gone.bin"))}},
    };
    for (const Case& c : cases) {
        // A good file first: a refused choice clears it.
        chooser->answer(good);
        QTest::mouseClick(body->browseButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return body->path() == good; })) << c.what;

        // Holding the answer keeps the choice open, so the state in between can be checked: one
        // route is up, and it is not the warning.
        chooser->hold();
        QTest::mouseClick(body->browseButton(), Qt::LeftButton);
        ASSERT_TRUE(chooser->isHolding()) << c.what;
        EXPECT_EQ(chooser->requests().back().nameFilters, QStringList{"*.bin"});
        EXPECT_EQ(windowNavigator().depth(), 1) << c.what << ": loading while choosing";
        EXPECT_FALSE(warningShown()) << c.what;
        chooser->answerHeld(c.answer);
        ASSERT_TRUE(spinUntil([&] { return warningShown(); })) << c.what;
        // Gives a loading dialog that closes late, or a second warning, time to show up as a wrong
        // depth.
        spinFor(20);
        EXPECT_EQ(windowNavigator().depth(), 1) << c.what << ": the loading dialog closed first";
        EXPECT_TRUE(body->path().isEmpty()) << c.what;
        EXPECT_TRUE(body->shownPath().isEmpty()) << c.what;
        QTest::mouseClick(windowNavigator().top()->findChild<QPushButton*>("confirmButton"),
                          Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return windowNavigator().depth() == 0; })) << c.what;

        // The good image chosen at the start of the round would let the update begin if it were
        // still remembered, so a warning here proves that the refusal cleared it.
        QTest::mouseClick(body->updateButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return warningShown(); })) << c.what;
        windowNavigator().pop();
        ASSERT_TRUE(spinUntil([&] { return windowNavigator().depth() == 0; }));
    }
    // Leaves time for a delayed message to arrive before the counts are compared.
    spinFor(50);
    EXPECT_EQ(pedalMessages(), before) << "nothing reached the pedal";
    EXPECT_EQ(status(), ConnectionStatus::connected);
}

TEST_F(FirmwareWindow, AGoodImageTakesThePedalThroughTheUpdate)
{
    // A long path is cut at its end to fit the field.
    const QString deep = QDir(dir.path()).filePath(QString(60, QLatin1Char('d')));
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString image = QDir(deep).filePath(QStringLiteral("firmware_v2.bin"));
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(4096, '\0');
        bytes.replace(16, 7, "ZRK-710");
        file.write(bytes);
    }
    chooser->answer(image);
    QTest::mouseClick(body->browseButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return body->path() == image; }));
    ASSERT_TRUE(spinUntil([&] { return windowNavigator().depth() == 0; }));
    EXPECT_TRUE(body->shownPath().endsWith(QChar(0x2026))) << body->shownPath().toStdString();
    EXPECT_TRUE(image.startsWith(body->shownPath().chopped(1)));

    QList<qint64> progress;
    qint64 total = -1;
    context->bus().on<VXMessageProcessEvent>(app.get(), [&](const VXMessageProcessEvent& e) {
        if (e.kind == 1) {
            progress << e.current;
            total = e.total;
        }
    });
    // Two quick clicks ask the pedal once to restart in update mode.
    console.clear();
    QTest::mouseClick(body->updateButton(), Qt::LeftButton);
    QTest::mouseClick(body->updateButton(), Qt::LeftButton);
    // The pedal restarts in update mode: the window closes with the connection.
    ASSERT_TRUE(spinUntil([&] { return manager().openWindowId(WindowKey::globalFW) < 0; }, 10000));
    EXPECT_EQ(sentAddresses().count(QStringLiteral("500000e")), 1);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected_Firmware, 20000));
    ASSERT_FALSE(console.lines().filter(QStringLiteral("firmware update: ") + image).isEmpty());
    // Progress to the end, then the pedal restarts in normal mode.
    ASSERT_TRUE(spinUntil([&] { return !progress.isEmpty() && progress.back() == total; }, 20000))
        << progress.size() << " reports";
    EXPECT_EQ(progress.front(), 0);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected, 30000));
}

} // namespace
} // namespace velantro::test
