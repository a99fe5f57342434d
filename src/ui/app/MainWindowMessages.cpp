#include "MainWindowMessages.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

#include "core/file_select/file_select.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/widgets/Toast.h"

#include <QUrl>

namespace velantro {

namespace {

// The enter-update command went to this connection's pedal: a second click
// on "Update" before the pedal restarts sends nothing more.
struct EnterUpdateSent {
    bool sent = false;
};

} // namespace

bool isFirmwareImageFile(const QString& path)
{
    return file_select::checkFirmwareFile(path) == file_select::FirmwareFileCheck::firmware;
}

bool handleMainWindowMessage(WindowContext& context, int fromWindowId, const QString& method,
                             const QString& text, const UrlOpener& opener)
{
    if (method == window_messages::knowMore) {
        const QUrl address(
            VXLocalizations::instance(context).webLink(VXLocalizations::WebLink::home));
        if (!opener.canOpen || !opener.canOpen(address))
            return false;
        if (!opener.open || !opener.open(address)) {
            consoleLine(QStringLiteral("Could not launch ") + address.toString());
            return false;
        }
        return true;
    }
    if (method != window_messages::fwUpdate) {
        qCWarning(lcUi).noquote()
            << QStringLiteral("main window: message %1 not handled").arg(method);
        return false;
    }
    const int firmwareWindow =
        VXMultiWindowManager::instance(context).openWindowId(WindowKey::globalFW);
    if (firmwareWindow < 0 || fromWindowId != firmwareWindow) {
        qCWarning(lcUi).noquote() << QStringLiteral(
                                         "fw_update: not from the open firmware window (window %1)")
                                         .arg(fromWindowId);
        return false;
    }
    consoleLine(text);
    if (!isFirmwareImageFile(text)) {
        qCWarning(lcUi).noquote()
            << QStringLiteral("fw_update: %1 is not a firmware image of this pedal").arg(text);
        ExToast::showWarningToast(
            context, vxTr(context, QStringLiteral(
                                       "The firmware file is not compatible with your device. ")));
        return false;
    }
    VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
    if (!device) {
        qCWarning(lcUi).noquote() << QStringLiteral("fw_update: no device connected");
        return false;
    }
    EnterUpdateSent& once = context.connection<EnterUpdateSent>();
    if (once.sent) {
        qCWarning(lcUi).noquote() << QStringLiteral("fw_update: the pedal is already restarting");
        return false;
    }
    const bool sent = device->sendMessage(wire::kEnterUpdate, {});
    once.sent = sent;
    context.bus().fire(VXJumpFirmwareEvent{text});
    return sent;
}

} // namespace velantro
