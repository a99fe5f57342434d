#pragma once

#include "core/EventBus/VXEvents.h"
#include "core/common/Observable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace velantro {

class WindowContext;

// A firmware update of a pedal in update mode: the file the user picks and
// its checks, an update chosen before the pedal restarted into update mode,
// and the update's progress reports with their dialog.
class FirmwareUpdateFlow : public QObject {
    Q_OBJECT
public:
    explicit FirmwareUpdateFlow(WindowContext& context, QObject* parent = nullptr);

    // The update's share done; 0 until its first report, back to 0 when it ends
    // or the pedal goes.
    Observable<double> firmwareProgress{0.0};
    // What the update dialog shows.
    Observable<double> updateProgress{0.0};
    Observable<QString> updateText;

    std::optional<QString> pendingPath() const { return m_pendingPath; }
    bool isUpdating() const { return firmwareProgress.get() != 0.0; }

    // The firmware page's button: picks a file through the window's
    // FileChooser, checks it and starts the update. `done` gets false when
    // the file was refused, true otherwise (also when the user cancelled).
    void chooseAndUpdate(QWidget* parent, std::function<void(bool)> done = {});
    // The pedal answered in update mode: an update chosen before starts now.
    void pedalInUpdateMode();
    // A pedal connects or goes: no update runs.
    void reset();

signals:
    // The page's state changed: updating, or an update about to start.
    void stateChanged();

private:
    void onProcess(const VXMessageProcessEvent& event);
    void startUpdate(const QString& path);

    WindowContext& m_context;
    std::optional<QString> m_pendingPath;
};

} // namespace velantro
