// Placeholder bodies until the device link binding lands.
#include "VXDeviceManager.h"

#include "VXDevice.h"
#include "common/WindowContext.h"

namespace velantro {

VXDeviceManager::VXDeviceManager(WindowContext& context) : m_context(context) {}
VXDeviceManager::~VXDeviceManager() = default;
VXDeviceManager& VXDeviceManager::instance(WindowContext& context) { return context.service<VXDeviceManager>(); }
VXDevice* VXDeviceManager::getCurrentDevice() const { return m_devices.empty() ? nullptr : m_devices.front().get(); }
QList<VXDevice*> VXDeviceManager::deviceList() const
{
    QList<VXDevice*> list;
    for (const auto& d : m_devices)
        list.append(d.get());
    return list;
}
void VXDeviceManager::startScanTimer() {}
void VXDeviceManager::stopScanTimer() {}
void VXDeviceManager::scanDeviceWithName() {}
VXDevice* VXDeviceManager::connectDevice(int, int) { return nullptr; }
void VXDeviceManager::disConnectDevice(VXDevice*) {}
bool VXDeviceManager::checkDeviceConnecting(VXDevice*) const { return false; }
VXDevice* VXDeviceManager::appendDevice(std::unique_ptr<VXDevice> device)
{
    m_devices.push_back(std::move(device));
    return m_devices.back().get();
}
QByteArray VXDeviceManager::startCompressData(const QByteArray&) { return {}; }
QByteArray VXDeviceManager::startDecompressData(const QByteArray&) { return {}; }

} // namespace velantro
