#include "GlobalValueSender.h"

#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"

namespace velantro {

bool sendTypedValue(WindowContext* context, quint32 address, qint64 type, const VXMapDataEle& value)
{
    // The context is tested before it is dereferenced, so a null context and a missing device
    // share the branch below.
    VXDevice* device = context ? VXDeviceManager::instance(*context).getCurrentDevice() : nullptr;
    if (!device) {
        // The address is padded to eight hex digits, so 0x1234 logs as 0x00001234; the type is not
        // padded.
        qCInfo(lcLink).noquote() << QStringLiteral(
                                        "Message 0x%1 (0x%2) not sent: no device connected")
                                        .arg(address, 8, 16, QLatin1Char('0'))
                                        .arg(type, 0, 16);
        return false;
    }
    VXPayload payload;
    payload.insert(QStringLiteral("type"), VXMapDataEle::makeInt(type, 4));
    payload.insert(QStringLiteral("value"), value);
    return device->sendMessage(address, payload);
}

} // namespace velantro
