#include "StartPreferences.h"

#include "core/common/Guard.h"
#include "ui/widgets/VXWindowManager.h"
#include "ui/widgets/WindowFit.h"

#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <optional>

namespace velantro {

namespace {

std::optional<double> storedLength(QSettings& settings, const QString& key, double fallback)
{
    if (!settings.contains(key))
        return fallback;
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

StartPreferences readStartPreferences(QSettings& settings, const QSize& screen)
{
    StartPreferences start;
    const auto width =
        storedLength(settings, prefs::kWindowWidth, prefs::kWindowWidth.defaultValue);
    const auto height =
        storedLength(settings, prefs::kWindowHeight, prefs::kWindowHeight.defaultValue);
    // Rounded, a side must be a whole pixel a widget can have (without a
    // screen nothing else bounds it).
    const auto widgetLength = [](double length) {
        return length >= 0.5 && length <= QWIDGETSIZE_MAX;
    };
    const bool fits =
        width && height && widgetLength(*width) && widgetLength(*height) &&
        (screen.isEmpty() || (*width <= screen.width() && *height <= screen.height()));
    if (fits)
        start.size = QSize(int(std::lround(*width)), int(std::lround(*height)));

    start.firstRun = prefs::kFirstInstallation.read(settings);

    if (settings.contains(prefs::kSoftwareLanguage)) {
        start.language = prefs::kSoftwareLanguage.read(settings);
        start.country = prefs::kSoftwareLanguageCountry.read(settings);
    } else {
        const QLocale system = QLocale::system();
        start.language = QLocale::languageToCode(system.language());
        start.country = QLocale::territoryToCode(system.territory());
    }
    return start;
}

void prepareMainWindow(QWidget& window, VXWindowManager& manager, const StartPreferences& start,
                       QScreen* screen)
{
    QSize size = start.size;
    if (screen) {
        // On a screen smaller than the designed minimum the window takes the
        // room there is; its content scrolls.
        const QRect room = windowRoom(screen, windowFrameMargins());
        manager.setMinimumSize(VXWindowManager::kMinimumSize.boundedTo(room.size()));
        size = placeOnScreen(window, start.size, screen, false);
    } else {
        manager.setMinimumSize(VXWindowManager::kMinimumSize);
        window.resize(size);
    }
    QPointer<QWidget> target(&window);
    QPointer<VXWindowManager> owner(&manager);
    const bool firstRun = start.firstRun;
    QTimer::singleShot(0, &window, [target, owner, size, firstRun] {
        guarded("showing the main window", [&] {
            if (!target || !owner)
                return;
            target->resize(size);
            target->show();
            target->raise();
            target->activateWindow();
            if (firstRun)
                owner->setResizable(false);
        });
    });
}

} // namespace velantro
