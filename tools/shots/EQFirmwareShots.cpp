#include "EQFirmwareShots.h"
#include "ShotSupport.h"

#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/multi_window/WindowKey.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"
#include "ui/pages/settings_menu_page/VXFWUpdateBody.h"
#include "ui/widgets/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace velantro {

bool eqAndFirmwareWindowShots(WindowRouter& router, const QString& language, const QString& dir)
{
    const QString suffix = QLatin1Char('_') + language;
    bool ok = true;

    // The global EQ: the pedal's defaults, bands boosted and cut, a section off.
    VXGlobalEQModel eq;
    eq.globalEQSwitch = 1;
    eq.globalEQVolume = 80;
    auto eqWindow = shotOpenWindow(router, 900, WindowKey::globalEQ, eq.toJson(), language);
    auto* eqPage = eqWindow ? qobject_cast<VXEQSettingBody*>(eqWindow->page()) : nullptr;
    if (!eqPage)
        return false;
    ok &= shotGrab(*eqWindow, dir, QStringLiteral("eq_default") + suffix);

    VXGlobalEQModel shaped = eq;
    shaped.globalEQLowCutFreq = 80;
    shaped.globalEQBand1Freq = 100;
    shaped.globalEQBand1Gain = 12;
    shaped.globalEQBand1Q = 1.4;
    shaped.globalEQBand2Freq = 500;
    shaped.globalEQBand2Gain = -10;
    shaped.globalEQBand2Q = 2;
    shaped.globalEQBand3Freq = 2000;
    shaped.globalEQBand3Gain = 6;
    shaped.globalEQBand4Freq = 8000;
    shaped.globalEQBand4Gain = -15;
    shaped.globalEQBand4Q = 4;
    shaped.globalEQHighCutFreq = 12000;
    eqPage->refresh(shaped);
    ok &= shotGrab(*eqWindow, dir, QStringLiteral("eq_boost_cut") + suffix);

    VXGlobalEQModel sectionOff = shaped;
    sectionOff.globalEQBand2Switch = 0;
    sectionOff.globalEQHighCutFreq = 20001;
    eqPage->refresh(sectionOff);
    ok &= shotGrab(*eqWindow, dir, QStringLiteral("eq_section_off") + suffix);
    eqWindow.reset();

    // The firmware window: no file, then a file chosen (the chooser answers at once).
    auto fwWindow = shotOpenWindow(router, 901, WindowKey::globalFW, QString(), language);
    auto* fwPage = fwWindow ? qobject_cast<VXFWUpdateBody*>(fwWindow->page()) : nullptr;
    if (!fwPage)
        return false;
    ok &= shotGrab(*fwWindow, dir, QStringLiteral("firmware_no_file") + suffix);

    QTemporaryDir files;
    const QString folder =
        QDir(files.path()).filePath(QStringLiteral("Downloads/Velantro Studio/firmware"));
    QDir().mkpath(folder);
    const QString image = QDir(folder).filePath(QStringLiteral("VS-firmware-v1.2.0-release.bin"));
    QFile file(image);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray bytes(64, '\0');
        bytes.replace(16, 7, "ZRK-710");
        file.write(bytes);
        file.close();
    }
    FileChooser::instance(fwWindow->context())
        .setHandler([image](QWidget*, const FileChooserRequest&, FileChooserAnswer answer) {
            QTimer::singleShot(0, [answer, image] { answer({image}); });
        });
    fwPage->browse();
    shotWaitFor([&] { return !fwPage->path().isEmpty(); }, 3000);
    ok &= shotGrab(*fwWindow, dir, QStringLiteral("firmware_file_chosen") + suffix);
    fwWindow.reset();
    shotWait(50);
    return ok;
}

} // namespace velantro
