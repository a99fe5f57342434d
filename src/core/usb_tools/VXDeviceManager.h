#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace velantro {

class VXDevice;
class WindowContext;

// The window's connected pedals (the first is the current one), the one-second
// scan and watchdog, and compression of preset data.
class VXDeviceManager : public QObject {
    Q_OBJECT
public:
    // Receives every reply before its notice is fired (the command layer's
    // decoder). Installed once per main window.
    using ReplyDecoder = std::function<void(quint32 address, const QByteArray& bytes)>;

    // The library's output buffer of the compression tools.
    static constexpr int kToolBufferSize = 50000;

    explicit VXDeviceManager(WindowContext& context);
    ~VXDeviceManager() override;

    static VXDeviceManager& instance(WindowContext& context);

    VXDevice* getCurrentDevice() const;
    QList<VXDevice*> deviceList() const;

    void setReplyDecoder(ReplyDecoder decoder) { m_replyDecoder = std::move(decoder); }
    const ReplyDecoder& replyDecoder() const { return m_replyDecoder; }

    void startScanTimer();
    void stopScanTimer();
    bool isScanTimerActive() const;
    // One tick of the scan timer: the watchdog with a device, a scan without.
    void scanTick();
    void scanDeviceWithName();
    VXDevice* connectDevice(int inputIndex, int outputIndex);
    void disConnectDevice(VXDevice* device);
    bool checkDeviceConnecting(VXDevice* device) const;
    // Delayed connects of scans that are still to run (0 or 1).
    int pendingConnects() const { return m_pendingConnects; }
    // A secondary window adds the device it built on the handle it was sent.
    VXDevice* appendDevice(std::unique_ptr<VXDevice> device);

    // Empty on failure.
    QByteArray startCompressData(const QByteArray& bytes);
    QByteArray startDecompressData(const QByteArray& bytes);

private:
    QByteArray runTool(bool compress, const QByteArray& bytes);

    WindowContext& m_context;
    std::vector<std::unique_ptr<VXDevice>> m_devices;
    QTimer* m_scanTimer = nullptr;
    ReplyDecoder m_replyDecoder;
    // A scan found both endpoints with the outputs first and waits a second
    // before connecting; no new scan starts meanwhile.
    int m_pendingConnects = 0;
};

} // namespace velantro
