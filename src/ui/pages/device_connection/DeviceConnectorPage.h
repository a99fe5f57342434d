#pragma once

#include "EventBus/GlobalEventBus.h"
#include "EventBus/VXEvents.h"
#include "app/VXWindowManager.h"
#include "common/Observable.h"
#include "usb_tools/VXWire.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace velantro {

class ConnectionStatusController;
class VXDevice;
class VXRoute;
class WindowContext;
struct VXCommandResult;

// The home of the main window: follows the pedal's connection for the whole
// run. It starts the scan, probes a newly connected pedal for update mode
// (wire::kUpdateModeProbe every 200 ms), runs the start-up load under a progress dialog and
// shows "No Device Connected", the firmware page or the main page (with the
// first-run tips over it).
//
// A load belongs to one connection: every step checks that its connection is
// still the current one, so nothing of an earlier connection resumes later.
class DeviceConnectorPage : public QWidget, public VXWindowListener {
    Q_OBJECT
public:
    static constexpr int kProbeIntervalMs = 200;
    static constexpr int kResizeSaveDelayMs = 500;
    static constexpr quint32 kProbeAddress = wire::kUpdateModeProbe;

    explicit DeviceConnectorPage(WindowContext& context, QWidget* parent = nullptr);
    ~DeviceConnectorPage() override;

    ConnectionStatusController& statusController() { return *m_status; }
    ConnectionStatus status() const;

    // ---- State shown by the pages and dialogs -------------------------------
    Observable<double> firmwareProgress{0.0};
    Observable<double> updateProgress{0.0};
    Observable<QString> updateText;
    Observable<double> loadProgress{0.0};
    Observable<QString> loadText;
    bool showTips() const { return m_showTips; }
    std::optional<QString> pendingFirmwarePath() const { return m_pendingFirmwarePath; }
    bool isProbing() const;
    int probeCount() const { return m_probeCount; }
    bool isLoading() const { return m_loadConnection != 0; }

    // The firmware page's button: picks a file through the window's
    // FileChooser, checks it and starts the update. `done` gets false when the file was refused,
    // true otherwise (also when the user cancelled).
    void updateFirmware(std::function<void(bool)> done = {});

    // The start-up load's dialog on the window's navigator (the load opens it).
    VXRoute* openLoadDialog();

    // Window events.
    void onWindowResize() override;
    void onWindowClose() override;

signals:
    // The page on show was rebuilt (after a status change or a language change).
    void pageRebuilt();

private:
    void onDeviceState(const VXDeviceStateChangeEvent& event);
    void onNotice(const VXMessageNoticeEvent& event);
    void onProcess(const VXMessageProcessEvent& event);
    void startProbe();
    void stopProbe();
    void probeTick();

    // The start-up load, one connection at a time.
    void startLoad();
    void runLoadStep(quint64 connection, int step);
    bool loadIsCurrent(quint64 connection) const;
    void failLoad(quint64 connection, const VXCommandResult& result);
    void finishLoad();
    void endLoad();

    void saveWindowSize();
    void rebuild();
    QWidget* _notConnectionPage();
    QWidget* _updateFirmwarePage();
    QWidget* _createMainPage();
    void dismissTips();
    void closeDialogs();

    WindowContext& m_context;
    // Held by the screen: the controller registry is emptied at every disconnect.
    std::unique_ptr<ConnectionStatusController> m_status;
    QPointer<QWidget> m_page;
    bool m_showTips = false;
    std::optional<QString> m_pendingFirmwarePath;
    QPointer<QTimer> m_probeTimer;
    int m_probeCount = 0;
    QPointer<QTimer> m_resizeTimer;

    // Each connecting event starts a new connection number; 0 means none.
    quint64 m_connection = 0;
    quint64 m_connectionCounter = 0;
    // The connection whose load is running, 0 when none.
    quint64 m_loadConnection = 0;
    QPointer<VXDevice> m_loadDevice;
    BusSubscription m_catalogueFallback;
};

} // namespace velantro
