#include "BenchSupport.h"

#include "core/controllers/ConnectionControllers.h"
#include "core/model/VXModelPresetControl.h"
#include "core/model/decode/VXReplyDecoder.h"
#include "core/usb_tools/LinkLoader.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/app/AppMain.h"
#include "ui/app/MyApp.h"
#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/pages/device_connection/StartPreferences.h"
#include "ui/widgets/VXAppFont.h"
#include "velantro_link_test.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace velantro::bench {

bool settleUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(2);
    return done();
}

ConnectedWindow::ConnectedWindow()
{
    QSettings().setValue(prefs::kFirstInstallation, false);
    installMainWindowServices(context);
    auto app = std::make_unique<MyApp>(context, QStringLiteral("en"), QString());
    app->resize(StartPreferences::kDefaultSize);
    app->show();
    MyApp* shown = app.get();
    window = std::move(app);
    ok = settleUntil([&] { return shown->home()->status() == ConnectionStatus::connected; }, 20000);
}

ConnectedWindow::~ConnectedWindow() = default;

namespace {

std::unique_ptr<ConnectedWindow>& theConnectedWindow()
{
    static std::unique_ptr<ConnectedWindow> window;
    return window;
}

} // namespace

ConnectedWindow& connectedWindow()
{
    auto& window = theConnectedWindow();
    if (!window)
        window = std::make_unique<ConnectedWindow>();
    return *window;
}

ConnectedCore::ConnectedCore()
{
    installReplyDecoder(context);
    VXDeviceManager& devices = VXDeviceManager::instance(context);
    VXDevice* device = devices.connectDevice(1, 2);
    if (!device)
        return;
    handle = device->deviceHandle();
    lazyPutControllers(context);
    std::optional<bool> listed;
    VXModelPresetControl::sharedInstance(context).startLoadPresetList(
        [&](const VXCommandResult& r) { listed = r.ok; });
    ok = settleUntil([&] { return listed.has_value(); }, 5000) && *listed;
}

ConnectedCore::~ConnectedCore()
{
    VXDeviceManager& devices = VXDeviceManager::instance(context);
    while (VXDevice* d = devices.getCurrentDevice())
        devices.disConnectDevice(d);
}

int pedalMessagesReceived(quintptr handle)
{
    auto* count = pedalControl<decltype(vxTestMessagesReceived)>("vxTestMessagesReceived");
    return count ? count(reinterpret_cast<VXLinkHandle>(handle)) : -1;
}

int runBenchmarks(int argc, char** argv, bool coreOnly)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    std::unique_ptr<QCoreApplication> app;
    if (coreOnly) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        auto gui = std::make_unique<QApplication>(argc, argv);
        installApplicationFont(*gui);
        app = std::move(gui);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Velantro Studio bench"));
    if (!loadDeviceLinkLibrary(QCoreApplication::applicationDirPath()))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theConnectedWindow().reset();
    return 0;
}

} // namespace velantro::bench
