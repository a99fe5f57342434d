#include "SecondaryWindowShots.h"
#include "ShotSupport.h"

#include "core/common/WindowRouter.h"
#include "core/model/GlobalDataStruct.h"
#include "core/multi_window/WindowKey.h"
#include "ui/pages/settings_menu_page/VXGlobalSettingsBody.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace velantro;

namespace {

// A record that shows every row: global tempo on, both external footswitches.
GlobalDataStruct everyRow()
{
    GlobalDataStruct record;
    record.globalDataIO.inputMode = 1;
    record.globalDataIO.inputLevel = -6;
    record.globalDataIO.noCabModel = {1, 0};
    record.globalDataIO.outputAuxInLevel = 64;
    record.globalDataUSBAudio.recLevel = 3;
    record.globalDataUSBAudio.outLevel = -2;
    record.globalDataUSBAudio.recAuxIn = 1;
    record.globalDataUSBAudio.recMode = {0, 1};
    record.globalDataFS.group = 1;
    record.globalDataFS.recMode = {0, 1};
    record.globalDataFS.globalTempoSwitch = 1;
    record.globalDataFS.globalBpm = 128;
    record.globalDataDevice.fxLinkCab = 1;
    record.globalDataEXPs.exp2Mode = {0, 2};
    record.globalDataEXPs.exp2FsFun = {8, 0, 6, 0, 0, 0, 0, 0};
    record.globalDataMIDI.inSource = 2;
    record.globalDataMIDI.channel = {0, 1, -1, 16};
    record.globalDataMIDI.clkSource = 1;
    record.globalDataMIDI.clkOut = 1;
    return record;
}
} // namespace

bool saveSecondaryWindowShots(const QString& dir)
{
    bool ok = true;
    const QString settingsData = QString::fromStdString(everyRow().toJson().dump());
    for (const QString& language : shotLanguages()) {
        WindowRouter router;
        const QString suffix = QLatin1Char('_') + language;

        auto settings =
            shotOpenWindow(router, 1, WindowKey::globalSettings, settingsData, language);
        auto about = shotOpenWindow(router, 2, WindowKey::globalAbout, QString(), language);
        if (!settings || !about)
            return false;

        ok &= shotGrab(*settings, dir, QStringLiteral("settings_global") + suffix);
        if (auto* page = qobject_cast<VXGlobalSettingsBody*>(settings->page())) {
            QScrollBar* bar = page->scrollArea()->verticalScrollBar();
            if (bar->maximum() > 0) {
                bar->setValue(bar->maximum());
                ok &= shotGrab(*settings, dir, QStringLiteral("settings_global_end") + suffix);
            }
        }
        ok &= shotGrab(*about, dir, QStringLiteral("settings_about") + suffix);
        settings.reset();
        about.reset();
        shotWait(50);
    }
    return ok;
}
