// Saves screenshots of the connection screen's states in English, Chinese and
// Japanese into $VELANTRO_SHOTS_DIR (offscreen): the not-connected page, the
// start-up load dialog, the firmware page (idle and updating) and the
// first-run tips over the main page; then the secondary windows.
#include "SecondaryWindowShots.h"

#include "EventBus/GlobalEventBus.h"
#include "EventBus/VXEvents.h"
#include "app/MyApp.h"
#include "app/StartPreferences.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "navigator/VXNavigator.h"
#include "pages/device_connection/ConnectionStatusController.h"
#include "pages/device_connection/DeviceConnectorPage.h"
#include "usb_tools/LinkLoader.h"
#include "widgets/DialogHelper.h"
#include "widgets/VXAppFont.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace velantro;

namespace {

void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& window, const QString& dir, const QString& name)
{
    settle();
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const bool ok = window.grab().save(path);
    std::fprintf(stderr, "%s %s\n", ok ? "saved" : "could not save", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // No pedal and no user preferences: the shots show fixed states.
    qputenv("VELANTRO_SIM_UNPLUGGED", "1");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velantro Studio"));
    QApplication::setOrganizationName(QStringLiteral("Velantro"));
    installApplicationFont(app);
    loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());

    const QString dir =
        qEnvironmentVariable("VELANTRO_SHOTS_DIR", QDir::currentPath() + QStringLiteral("/shots"));
    if (!QDir().mkpath(dir))
        return 1;

    bool ok = true;
    for (const QString& language :
         {QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("ja")}) {
        QSettings().setValue(prefs::kFirstInstallation, true);
        WindowRouter router;
        WindowContext context(0, &router);
        auto window = std::make_unique<MyApp>(context, language, QString());
        window->resize(StartPreferences::kDefaultSize);
        window->show();
        DeviceConnectorPage& page = *window->home();
        const QString suffix = QLatin1Char('_') + language;

        ok &= save(*window, dir, QStringLiteral("connect_not_connected") + suffix);

        page.loadProgress.set(0.45);
        page.openLoadDialog();
        ok &= save(*window, dir, QStringLiteral("connect_loading") + suffix);
        DialogHelper::dismiss(context);

        page.statusController().status.set(ConnectionStatus::connected_Firmware);
        ok &= save(*window, dir, QStringLiteral("connect_firmware") + suffix);
        context.bus().fire(VXMessageProcessEvent{1, 425, 1000});
        ok &= save(*window, dir, QStringLiteral("connect_firmware_updating") + suffix);
        DialogHelper::dismiss(context);

        page.statusController().status.set(ConnectionStatus::connected);
        ok &= save(*window, dir, QStringLiteral("connect_tips") + suffix);
        window.reset();
        settle(50);
    }
    ok &= saveSecondaryWindowShots(dir);
    return ok ? 0 : 1;
}
