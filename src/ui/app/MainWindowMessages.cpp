#include "MainWindowMessages.h"

#include "EventBus/GlobalEventBus.h"
#include "EventBus/VXEvents.h"
#include "common/Console.h"
#include "common/WindowContext.h"
#include "common/l10n/VXLocalizations.h"
#include "usb_tools/VXDevice.h"
#include "usb_tools/VXDeviceManager.h"
#include "usb_tools/VXWire.h"

#include <QUrl>

namespace velantro {

bool handleMainWindowMessage(WindowContext& context, const QString& method, const QString& text,
                             const UrlOpener& opener)
{
    if (method == QLatin1String("Know_More")) {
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
    if (method != QLatin1String("fw_update")) {
        consoleLine(QStringLiteral("main window: message %1 not handled").arg(method));
        return false;
    }
    consoleLine(text);
    VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
    if (!device) {
        consoleLine(QStringLiteral("fw_update: no device connected"));
        return false;
    }
    const bool sent = device->sendMessage(wire::kEnterUpdate, {});
    context.bus().fire(VXJumpFirmwareEvent{text});
    return sent;
}

} // namespace velantro
