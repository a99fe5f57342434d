#pragma once

#include <QWidget>

namespace velantro {

class WindowContext;

// "No Device Connected": shown while no pedal is connected and while one is
// connecting.
class NotConnectedScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotConnectedScreen(WindowContext& context, QWidget* parent = nullptr);
};

} // namespace velantro
