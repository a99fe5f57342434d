#pragma once

#include <QString>

class QWidget;

namespace velantro {
class WindowContext;
}

// The model editor of the connected main window `window` (its chain as the
// chain shots leave it): a model of sliders only, one with a switch and
// drop-downs, one with more knobs than fit (scrolled), the delete area.
bool saveModelEditShots(QWidget& window, velantro::WindowContext& context, const QString& dir,
                        const QString& suffix);
