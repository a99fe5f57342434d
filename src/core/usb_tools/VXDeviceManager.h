#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class QTimer;

namespace velantro {

class VXDevice;
class WindowContext;

// The window's connected pedals (the first is the current one), the one-second
// scan and watchdog, and compression of preset data.
class VXDeviceManager : public QObject {
    Q_OBJECT
public:
    explicit VXDeviceManager(WindowContext& context);
    ~VXDeviceManager() override;

    static VXDeviceManager& instance(WindowContext& context);

    VXDevice* getCurrentDevice() const;
    QList<VXDevice*> deviceList() const;

    void startScanTimer();
    void stopScanTimer();
    void scanDeviceWithName();
    VXDevice* connectDevice(int inputIndex, int outputIndex);
    void disConnectDevice(VXDevice* device);
    bool checkDeviceConnecting(VXDevice* device) const;
    // A secondary window adds the device it built on the handle it was sent.
    VXDevice* appendDevice(std::unique_ptr<VXDevice> device);

    // Empty on failure.
    QByteArray startCompressData(const QByteArray& bytes);
    QByteArray startDecompressData(const QByteArray& bytes);

private:
    WindowContext& m_context;
    std::vector<std::unique_ptr<VXDevice>> m_devices;
    QTimer* m_scanTimer = nullptr;
};

} // namespace velantro
