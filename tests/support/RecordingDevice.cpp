#include "RecordingDevice.h"

#include "core/usb_tools/VXDeviceManager.h"

namespace velantro::test {

namespace {
// Not a real connection: looks connected to code that checks for a handle.
constexpr quintptr kRecordingHandle = 0x5EC0DE;
} // namespace

RecordingDevice::RecordingDevice(WindowContext& context) : VXDevice(context)
{
    setDeviceHandle(kRecordingHandle);
}

RecordingDevice& RecordingDevice::install(WindowContext& context)
{
    auto device = std::make_unique<RecordingDevice>(context);
    // Taken before the move, which leaves the pointer empty. The reference is good for as long as
    // the manager keeps the device.
    RecordingDevice& ref = *device;
    VXDeviceManager::instance(context).appendDevice(std::move(device));
    return ref;
}

QList<SentMessage> RecordingDevice::sentTo(quint32 address) const
{
    QList<SentMessage> list;
    for (const SentMessage& m : m_sent) {
        if (m.address == address)
            list.append(m);
    }
    return list;
}

std::optional<qint64> RecordingDevice::transmit(quint32 address, const QByteArray& bytes, int type)
{
    // A refused send uses up no id: after id 1 and a refusal, the next message gets 2.
    if (!m_accepting)
        return std::nullopt;
    const qint64 id = m_nextId++;
    m_sent.append(SentMessage{address, type, bytes, id});
    return id;
}

} // namespace velantro::test
