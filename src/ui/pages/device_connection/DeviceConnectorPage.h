#pragma once

#include "StartupLoad.h"
#include "core/EventBus/VXEvents.h"
#include "core/usb_tools/VXWire.h"
#include "ui/widgets/VXWindowManager.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;

namespace velantro {

class ConnectionStatusController;
class FirmwareScreen;
class FirmwareUpdateFlow;
class MainScreen;
class VXRoute;
class WindowContext;
class WindowSizeKeeper;

// The home of the main window: follows the pedal's connection for the whole
// run. It starts the scan, probes a newly connected pedal for update mode
// (wire::kUpdateModeProbe every 200 ms), runs the start-up load
// (StartupLoad) under a progress dialog and shows the screen of the status:
// "No Device Connected", the firmware page (FirmwareUpdateFlow) or the main
// page with the first-run tips over it. The window's size is kept by
// WindowSizeKeeper.
class DeviceConnectorPage : public QWidget, public VXWindowListener {
    Q_OBJECT
public:
    static constexpr int kProbeIntervalMs = 200;
    static constexpr quint32 kProbeAddress = wire::kUpdateModeProbe;

    explicit DeviceConnectorPage(WindowContext& context, QWidget* parent = nullptr);
    ~DeviceConnectorPage() override;

    ConnectionStatusController& statusController() { return *m_status; }
    ConnectionStatus status() const;

    StartupLoad& startupLoad() { return *m_load; }
    FirmwareUpdateFlow& firmware() { return *m_firmware; }
    WindowSizeKeeper& sizeKeeper() { return *m_sizeKeeper; }

    bool showTips() const { return m_showTips; }
    bool isProbing() const;
    int probeCount() const { return m_probeCount; }
    bool isLoading() const { return m_load->isRunning(); }

    // The firmware page's button (FirmwareUpdateFlow::chooseAndUpdate).
    void updateFirmware(std::function<void(bool)> done = {});

    // The start-up load's dialog on the window's navigator (the load opens it).
    VXRoute* openLoadDialog();

    void onWindowClose() override;

signals:
    // Another screen was put on show (after a status change or a language change).
    void pageRebuilt();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Makes the window's catalogue, which starts reading it (once).
    void startCatalogue();
    void onDeviceState(const VXDeviceStateChangeEvent& event);
    void onNotice(const VXMessageNoticeEvent& event);
    void startProbe();
    void stopProbe();
    void probeTick();
    void startLoad();
    void loadCompleted(quint64 connection);
    void loadFailed(quint64 connection, const QString& messageKey, StartupLoad::Retry retry);

    void rebuild();
    void showFirmwareState();
    void dismissTips();
    void closeDialogs();

    WindowContext& m_context;
    // Held by the screen: the controller registry is emptied at every disconnect.
    std::unique_ptr<ConnectionStatusController> m_status;
    StartupLoad* m_load = nullptr;
    FirmwareUpdateFlow* m_firmware = nullptr;
    WindowSizeKeeper* m_sizeKeeper = nullptr;
    QPointer<QWidget> m_page;
    QPointer<FirmwareScreen> m_firmwareScreen;
    QPointer<MainScreen> m_mainScreen;
    bool m_showTips = false;
    bool m_catalogueStarted = false;
    QPointer<QTimer> m_probeTimer;
    int m_probeCount = 0;

    // Each connecting event starts a new connection number; 0 means none.
    quint64 m_connection = 0;
    quint64 m_connectionCounter = 0;
};

} // namespace velantro
