#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// The model editor of the connected main window `window` (its chain as the
// chain shots leave it): a model of sliders only, one with a switch and
// drop-downs (and their open lists), one with more knobs than fit (scrolled),
// the user IR entries, the delete area, and a user clone entry with its
// import button and a model row's menu (the chain's last entry becomes a
// CLONE on the simulated pedal).
bool saveModelEditShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                        const QString& suffix);
