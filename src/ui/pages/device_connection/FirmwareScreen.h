#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace velantro {

class WindowContext;

// The pedal in update mode: its picture, "Device Connected", the update button
// and, while an update runs, the line asking to keep the pedal connected.
// Follows the update in place (setUpdateState); it is not rebuilt per report.
class FirmwareScreen : public QWidget {
    Q_OBJECT
public:
    FirmwareScreen(WindowContext& context, std::function<void()> onUpdate,
                   QWidget* parent = nullptr);

    // `updating`: a report of the update came in; `starting`: an update chosen
    // before the restart is about to start. The button shows only when
    // neither holds, the line only while updating.
    void setUpdateState(bool updating, bool starting);

private:
    QLabel* m_updating = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace velantro
