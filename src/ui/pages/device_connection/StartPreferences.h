#pragma once

#include "core/common/Preferences.h"

#include <QSize>
#include <QString>

class QSettings;
class QWidget;
class QScreen;

namespace velantro {

class VXWindowManager;

// What the main window starts with.
struct StartPreferences {
    static constexpr QSize kDefaultSize{1400, 740};

    QSize size = kDefaultSize;
    bool firstRun = true;
    QString language; // "en", "zh", "ja", ... (empty: none)
    QString country;  // may be empty: the language alone
};

// Reads the start preferences. A stored size that is not a finite positive
// number pair fitting `screen` (when not empty) and a widget (each side, once
// rounded, 1 to QWIDGETSIZE_MAX) gives the default size. The
// locale is the system's unless "software_language" is stored.
StartPreferences readStartPreferences(QSettings& settings, const QSize& screen);

// Gives `window` its start size, centred on `screen`, with the minimum size;
// then, in a later turn, shows it, gives it the focus and, on the first run,
// makes it not resizable.
void prepareMainWindow(QWidget& window, VXWindowManager& manager, const StartPreferences& start,
                       QScreen* screen);

} // namespace velantro
