#include "AppMain.h"

#include "MainWindowMessages.h"
#include "MyApp.h"
#include "StartupProbe.h"
#include "VXMultiSubWindowManager.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "core/usb_tools/LinkLoader.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/pages/device_connection/StartPreferences.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXFocusMark.h"
#include "ui/widgets/VXWindowManager.h"
#include "ui/widgets/WindowFit.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>

namespace velantro {

void installMainWindowServices(WindowContext& context)
{
    installReplyDecoder(context);
    if (WindowRouter* router = context.router()) {
        // The handler keeps a reference to context, so context must outlive the registration; in
        // appMain it lives until the event loop has ended.
        router->registerWindowWithSender(
            context.windowId(), &context,
            [&context](int from, const QString& method, const QString& text) {
                guarded("main window message",
                        [&] { handleMainWindowMessage(context, from, method, text); });
            });
        VXMultiWindowManager::instance(context).setWindowHost(
            std::make_shared<VXSubWindowHost>(*router));
    }
}

int appMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velantro Studio"));
    QApplication::setOrganizationName(QStringLiteral("Velantro"));
    installApplicationFont(app);
    installStartupProbe(app);
    VXFocusMark::install(app);
    // Loaded when the window first needs it (the scan's first tick), not
    // before the first frame.
    loadDeviceLinkLibraryOnFirstUse(QCoreApplication::applicationDirPath());

    const QStringList args = QCoreApplication::arguments().mid(1);
    WindowRouter router;

    if (args.value(0) == QLatin1String("multi_window")) {
        QString error;
        auto window = VXMultiSubWindowManager::createWindowEntity(router, args, &error);
        if (!window) {
            qCWarning(lcUi).noquote() << QStringLiteral("multi_window: ") + error;
            return 1;
        }
        placeOnScreen(*window, windowKeySize(window->key()).toSize(), nullptr, true);
        window->show();
        return app.exec();
    }

    WindowContext context(0, &router);
    installMainWindowServices(context);
    QSettings settings;
    QScreen* screen = QGuiApplication::primaryScreen();
    const StartPreferences start =
        readStartPreferences(settings, windowRoom(screen, windowFrameMargins()).size());
    MyApp window(context, start.language, start.country);
    installLoadedWindowProbe(app, context);
    prepareMainWindow(window, VXWindowManager::instance(context), start, screen);
    return app.exec();
}

} // namespace velantro
