// Saves screenshots of every screen in English, Chinese and Japanese into
// $VELANTRO_SHOTS_DIR (offscreen): the connection screen's states (not
// connected, the start-up load dialog, the firmware page idle and updating,
// the first-run tips) and the import notices; the secondary windows
// (settings, about, global EQ, firmware, preset control assignments); then,
// with the simulated pedal attached, the connected main window at the minimum
// size and at 1920 x 1080 (as it opens, edited, searching, in manage mode),
// its effect chain, model editor, top bar, preset bar, preset list actions,
// transfer windows, toasts and dialogs. Last, the index page and the contact
// sheets of what was saved.
#include "AssignmentShots.h"
#include "EQFirmwareShots.h"
#include "EffectChainShots.h"
#include "ModelEditShots.h"
#include "NoticeShots.h"
#include "PresetActionShots.h"
#include "SecondaryWindowShots.h"
#include "ShotIndex.h"
#include "ShotSupport.h"
#include "TopBarShots.h"
#include "TransferWindowShots.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/Task/ImportUi.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/LinkLoader.h"
#include "ui/app/AppMain.h"
#include "ui/app/MyApp.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/device_connection/ConnectionStatusController.h"
#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/pages/device_connection/FirmwareUpdateFlow.h"
#include "ui/pages/device_connection/StartPreferences.h"
#include "ui/pages/main_window/preset_list/VXPresetListWidget.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VXAppFont.h"
#include "velantro_link_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <dlfcn.h>
#include <memory>

using namespace velantro;

namespace {

// The connected main window in `language`, at both sizes, in its states.
bool mainWindowShots(WindowRouter& router, const QString& language, const QString& dir)
{
    QSettings().setValue(prefs::kFirstInstallation, false);
    WindowContext context(0, &router);
    installMainWindowServices(context);
    auto window = std::make_unique<MyApp>(context, language, QString());
    window->resize(shotWindowSize(StartPreferences::kDefaultSize));
    window->show();
    if (!shotWaitFor([&] { return window->home()->status() == ConnectionStatus::connected; },
                     20000)) {
        std::fprintf(stderr, "the simulated pedal did not connect\n");
        return false;
    }
    auto* list = window->findChild<VXPresetListWidget*>();
    if (!list)
        return false;
    const QString suffix = QLatin1Char('_') + language;
    bool ok = true;
    const auto both = [&](const QString& name) {
        for (const QSize designed : {StartPreferences::kDefaultSize, QSize(1920, 1080)}) {
            const QSize size = shotWindowSize(designed);
            window->resize(size);
            ok &= shotGrab(*window, dir,
                           name + QStringLiteral("_%1x%2").arg(size.width()).arg(size.height()) +
                               suffix);
        }
        window->resize(shotWindowSize(StartPreferences::kDefaultSize));
    };
    both(QStringLiteral("main"));

    VXModelPresetControl& control = VXModelPresetControl::sharedInstance(context);
    if (control.currentPreset)
        control.currentPreset->modified = 1;
    list->rowClicked((control.presetIndex + 2) % 240, Qt::ControlModifier);
    list->update();
    both(QStringLiteral("main_edited"));

    list->searchField()->setText(QStringLiteral("ro"));
    both(QStringLiteral("main_search"));
    list->searchField()->clear();

    // The style filter's list, open under its header.
    list->styleFilterBox()->openPopup();
    ok &= shotGrab(*window, dir, QStringLiteral("main_style_filter") + suffix);
    list->styleFilterBox()->closeDropDownSearch();

    list->manageButton()->click();
    for (int index : {1, 2, 4})
        list->rowClicked(index, Qt::NoModifier);
    both(QStringLiteral("main_manage"));
    list->manageButton()->click();
    ok &= saveEffectChainShots(*window, context, dir, suffix);
    ok &= saveTopBarShots(*window, context, dir, suffix);
    ok &= saveModelEditShots(*window, context, dir, suffix);
    ok &= saveTransferWindowShots(*window, context, dir, suffix);
    ok &= savePresetActionShots(*window, context, dir, suffix);
    ok &= saveNoticeShots(*window, context, dir, suffix);
    window.reset();
    shotWait(50);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // No pedal and no user preferences: the shots show fixed states.
    qputenv("VELANTRO_SIM_UNPLUGGED", "1");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    // Offscreen, a screen large enough for the 1920 x 1080 window, so that
    // menus open where they would on a desktop; or the screen asked for
    // (VELANTRO_SHOTS_SCREEN, pixels) at the scale asked for
    // (VELANTRO_SHOTS_SCALE), where every window opens as it does there.
    QSize screen(1920, 1080);
    const QStringList sides = qEnvironmentVariable("VELANTRO_SHOTS_SCREEN").split(QLatin1Char('x'));
    if (sides.size() == 2 && sides[0].toInt() > 0 && sides[1].toInt() > 0)
        screen = QSize(sides[0].toInt(), sides[1].toInt());
    const QByteArray scale = qgetenv("VELANTRO_SHOTS_SCALE");
    if (!scale.isEmpty() && scale.toDouble() > 0)
        qputenv("QT_SCALE_FACTOR", scale);
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile config(home.filePath(QStringLiteral("offscreen.json")));
        if (config.open(QIODevice::WriteOnly)) {
            config.write(
                QStringLiteral(R"({"screens": [{"name": "shots", "x": 0, "y": 0, "width": %1,)"
                               R"( "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                               R"( "dpr": 1}]})")
                    .arg(screen.width())
                    .arg(screen.height())
                    .toUtf8());
            config.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toUtf8());
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velantro Studio"));
    QApplication::setOrganizationName(QStringLiteral("Velantro"));
    installApplicationFont(app);
    loadDeviceLinkLibrary(QCoreApplication::applicationDirPath());

    const QString dir =
        qEnvironmentVariable("VELANTRO_SHOTS_DIR", QDir::currentPath() + QStringLiteral("/shots"));
    if (!QDir().mkpath(dir))
        return 1;
    // Only this run's shots go into the index.
    for (const QString& old : QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files))
        QFile::remove(QDir(dir).filePath(old));

    bool ok = true;
    // One router for the run: it holds the link library's posting interface.
    WindowRouter router;
    for (const QString& language : shotLanguages()) {
        QSettings().setValue(prefs::kFirstInstallation, true);
        WindowContext context(0, &router);
        auto window = std::make_unique<MyApp>(context, language, QString());
        window->resize(shotWindowSize(StartPreferences::kDefaultSize));
        window->show();
        DeviceConnectorPage& page = *window->home();
        const QString suffix = QLatin1Char('_') + language;

        ok &= shotGrab(*window, dir, QStringLiteral("connect_not_connected") + suffix);

        // What the IR and clone imports show.
        if (const std::shared_ptr<ImportUi> ui = ImportUi::installed(context)) {
            ImportUi::Closer close = ui->showFileError(
                ImportKind::Clone, QStringLiteral("Crunch Lead.nam"), [] {}, [] {});
            ok &= shotGrab(*window, dir, QStringLiteral("import_file_error") + suffix);
            close();
            close = ui->showTransferTimeout(ImportKind::IR, [] {});
            ok &= shotGrab(*window, dir, QStringLiteral("import_timeout") + suffix);
            close();
            ui->showStopped(ImportKind::IR);
            ok &= shotGrab(*window, dir, QStringLiteral("import_stopped") + suffix);
            ToastState::instance(context).removeCurrent();
        }

        // Halfway through the load, as its status line then reads.
        page.startupLoad().progress.set(0.45);
        page.startupLoad().text.set(vxTr(context, QStringLiteral("Loading the current preset...")) +
                                    QStringLiteral("  45%"));
        page.openLoadDialog();
        ok &= shotGrab(*window, dir, QStringLiteral("connect_loading") + suffix);
        DialogHelper::dismiss(context);

        page.statusController().status.set(ConnectionStatus::connected_Firmware);
        ok &= shotGrab(*window, dir, QStringLiteral("connect_firmware") + suffix);
        context.bus().fire(VXMessageProcessEvent{1, 425, 1000});
        ok &= shotGrab(*window, dir, QStringLiteral("connect_firmware_updating") + suffix);
        DialogHelper::dismiss(context);

        page.statusController().status.set(ConnectionStatus::connected);
        ok &= shotGrab(*window, dir, QStringLiteral("connect_tips") + suffix);

        window.reset();
        shotWait(50);
    }
    ok &= saveSecondaryWindowShots(dir);
    for (const QString& language : shotLanguages())
        ok &= eqAndFirmwareWindowShots(router, language, dir);
    // The preset control assignments window, every tab.
    for (const QString& language : shotLanguages())
        ok &= saveAssignmentShots(router, language, dir);

    // The pedal comes in for the main window.
    if (auto* attach = reinterpret_cast<decltype(&vxTestSetAttached)>(
            dlsym(RTLD_DEFAULT, "vxTestSetAttached")))
        attach(1);
    for (const QString& language : shotLanguages())
        ok &= mainWindowShots(router, language, dir);
    ok &= writeShotIndex(dir);
    return ok ? 0 : 1;
}
