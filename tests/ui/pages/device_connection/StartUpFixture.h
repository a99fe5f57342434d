#pragma once

#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/StandInLink.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/app/AppMain.h"
#include "ui/app/MyApp.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/device_connection/ConnectionStatusController.h"
#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/pages/device_connection/FirmwareUpdateFlow.h"
#include "ui/pages/device_connection/StartPreferences.h"
#include "ui/widgets/VXMenuButton.h"
#include "ui/widgets/VXWindowManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>
#include <QSettings>
#include <QTest>

#include <dlfcn.h>

#include <memory>

namespace velantro::test {

// The main window against the real stand-in library and its simulated pedal,
// started as the program starts it, with the real reply decoders.
// `withholdReply` makes the pedal keep quiet on one reply address.
class StartUpFixture : public ::testing::Test {
protected:
    static constexpr qint64 kListSubCode = 0x010A0000;
    static constexpr int kLoadTimeoutMs = 20000;

    void SetUp() override
    {
        ASSERT_TRUE(loadStandInLink());
        standIn::reset();
        QSettings().clear();
    }

    void TearDown() override { closeApp(); }

    // Closes the editor and forgets its pedal and settings, so that a loop's
    // next case (or the next test) starts afresh.
    void closeApp()
    {
        app.reset();
        context.reset();
        standIn::reset();
        // What the stand-in posted for the window that went is dropped now.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QSettings().clear();
    }

    void start(bool firstRun = true, const QString& language = QStringLiteral("en"))
    {
        QSettings().setValue(prefs::kFirstInstallation, firstRun);
        context = std::make_unique<WindowContext>(0, &router);
        installMainWindowServices(*context);
        app = std::make_unique<MyApp>(*context, language, QString());
        StartPreferences startPrefs;
        startPrefs.firstRun = firstRun;
        prepareMainWindow(*app, VXWindowManager::instance(*context), startPrefs, nullptr);
        ASSERT_TRUE(spinUntil([this] { return app->isVisible(); }));
    }

    // The pedal sends no reply to `address` (the stand-in's test control).
    void withholdReply(quint32 address, bool withhold = true)
    {
        using Control = void (*)(quint32, qint32);
        auto control = reinterpret_cast<Control>(dlsym(RTLD_DEFAULT, "vxTestWithholdReply"));
        ASSERT_NE(control, nullptr);
        control(address, withhold ? 1 : 0);
    }

    // The pedal cuts every reply to `address` to `count` bytes (-1: whole again).
    void truncateReply(quint32 address, int count)
    {
        using Control = void (*)(quint32, qint32);
        auto control = reinterpret_cast<Control>(dlsym(RTLD_DEFAULT, "vxTestTruncateReply"));
        ASSERT_NE(control, nullptr);
        control(address, count);
    }

    DeviceConnectorPage& page() { return *app->home(); }
    ConnectionStatus status() { return page().status(); }
    VXNavigator& navigator() { return *app->navigator(); }
    VXDevice* device() { return VXDeviceManager::instance(*context).getCurrentDevice(); }

    bool waitForStatus(ConnectionStatus wanted, int timeoutMs = kLoadTimeoutMs)
    {
        return spinUntil([&] { return status() == wanted; }, timeoutMs);
    }

    // The addresses of the requests and sets sent, in order, from the console.
    QStringList sentAddresses() const
    {
        static const QString marker = QStringLiteral("-上位机发送的请求命令地址：");
        QStringList out;
        for (const QString& line : console.lines()) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0)
                out << line.mid(at + marker.size());
        }
        return out;
    }

    // Opens a secondary window from the application menu, as the user does.
    void openFromMenu(const QString& entry)
    {
        auto* button = app->findChild<VXMenuButton*>();
        ASSERT_NE(button, nullptr);
        button->toggleMenu();
        QMenu* menu = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (menu = app->findChild<QMenu*>("applicationMenu")); }));
        for (QAction* action : menu->actions())
            if (action->text() == entry) {
                menu->close();
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
    }

    template <class W> W* shown(const char* name)
    {
        for (W* w : app->findChildren<W*>(QString::fromLatin1(name)))
            if (w->isVisible())
                return w;
        return nullptr;
    }

    ConsoleCapture console;
    WindowRouter router;
    std::unique_ptr<WindowContext> context;
    std::unique_ptr<MyApp> app;
};

} // namespace velantro::test
