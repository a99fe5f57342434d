// Placeholder bodies until the device link binding lands.
#include "VXDevice.h"

#include "common/WindowContext.h"

namespace velantro {

VXDevice::VXDevice(WindowContext& context, QObject* parent) : QObject(parent), m_context(context) {}
VXDevice::~VXDevice() = default;
bool VXDevice::sendMessage(quint32, const VXPayload&) { return false; }
bool VXDevice::requestMessage(quint32, const VXPayload&) { return false; }
std::optional<VXMIDIMessageTask> VXDevice::sendMIDIMessage(quint32, const VXPayload&, int) { return std::nullopt; }
void VXDevice::sendMessageOver(qint64, qint64) {}
void VXDevice::receiveMessage(quint32, const QByteArray&) {}
void VXDevice::deviceStateChange() {}
int VXDevice::startUpdateFirmware(const QString&) { return -1; }
void VXDevice::dispose() {}

} // namespace velantro
