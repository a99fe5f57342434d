// The port-message path of a connected device: a list posted by the library
// (any kind, any length, any values; a receive message's bytes pointer is the
// only thing kept honest, since the library owns that memory) goes through the
// hub's copy, the queued delivery, the port-message handler and the device's
// receive path to the window's bus.
//
// Input: flags byte (bit 0: post to a port that is not open) | list length
// byte | per value: kind as int8, address as 4 bytes, every other value as
// 8 bytes | reply bytes. A receive list's bytes count is taken modulo the
// number of reply bytes + 1.
#include "FuzzSupport.h"

#include "core/common/WindowContext.h"
#include "core/usb_tools/DeviceManager.h"
#include "core/usb_tools/LinkHub.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"

#include <QCoreApplication>

#include <vector>

using namespace velantro;

// The few library functions a connection needs, exported by this executable
// so the binding finds them by name as it finds the real library's.
extern "C" {
__attribute__((visibility("default"))) VXLinkHandle connectDevice(int32_t, int32_t, const char*,
                                                                  VXReceiveCallback,
                                                                  VXStateCallback,
                                                                  VXSendCompleteCallback)
{
    return reinterpret_cast<VXLinkHandle>(static_cast<quintptr>(0x5a5a0000));
}
__attribute__((visibility("default"))) void registerSendPort(VXLinkHandle, int64_t) {}
__attribute__((visibility("default"))) int32_t deviceProcessCallback(VXLinkHandle,
                                                                     VXProgressCallback)
{
    return 0;
}
}

namespace {

struct Connected {
    WindowContext context;
    VXDevice* device = nullptr;

    Connected()
    {
        device = VXDeviceManager::instance(context).connectDevice(1, 2);
        if (!device)
            fuzz::fail("the stand-in connection did not open");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ensureApplication();
    static Connected connected;
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const int count = in.byte() % 10;
    std::vector<qint64> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            values[0] = static_cast<std::int8_t>(in.byte());
        else if (i == 3)
            values[3] = static_cast<qint64>(in.integer(4));
        else
            values[static_cast<std::size_t>(i)] = static_cast<qint64>(in.integer(8));
    }
    const QByteArray reply = in.rest();
    if (count == 7 && values[0] == VX_PORT_RECEIVE) {
        values[4] = static_cast<qint64>(reinterpret_cast<quintptr>(reply.constData()));
        values[5] = static_cast<qint64>(static_cast<quint64>(values[5]) %
                                        static_cast<quint64>(reply.size() + 1));
    }

    LinkHub& hub = DeviceManager::sharedInstance(connected.context).hub();
    const qint64 port =
        (flags & 1) ? connected.device->receivePortId() + 1000 : connected.device->receivePortId();
    hub.post(port, values.data(), count);
    // The delivery, then the bus's deliveries it queued.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    return 0;
}
