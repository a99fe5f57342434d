#include "TopBarShots.h"
#include "ShotSupport.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/model/GlobalDataStruct.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/VXAppBar.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/drum/VXDrumWidget.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/VXMenuButton.h"
#include "velantro_link_test.h"

#include <QCoreApplication>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <dlfcn.h>

using namespace velantro;

bool saveTopBarShots(QWidget& window, WindowContext& context, const QString& dir,
                     const QString& suffix)
{
    auto* page = window.findChild<VXAppLayoutPage*>();
    auto* drum = window.findChild<VXDrumWidget*>();
    VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
    auto* setDrum =
        reinterpret_cast<decltype(&vxTestPedalSetDrum)>(dlsym(RTLD_DEFAULT, "vxTestPedalSetDrum"));
    auto* setGlobal = reinterpret_cast<decltype(&vxTestPedalSetGlobal)>(
        dlsym(RTLD_DEFAULT, "vxTestPedalSetGlobal"));
    if (!page || !drum || !device || !setDrum || !setGlobal)
        return false;
    auto* handle = reinterpret_cast<VXLinkHandle>(device->deviceHandle());
    const GlobalDataStruct& global = GlobalDataStruct::sharedInstance(context);
    bool ok = true;

    // Stopped on a long style name, then playing with sync on.
    setDrum(handle, 0, 0, 5, 96, 0, 70);
    ok &= shotWaitFor([&] { return global.globalDataDrum.drumstyle == 5 && !drum->showsStop(); });
    ok &= shotGrab(*page->appBar(), dir, QStringLiteral("topbar_drum_stopped") + suffix);
    setDrum(handle, 1, 6, 20, 132, 1, 55);
    ok &= shotWaitFor([&] { return drum->showsStop(); });
    ok &= shotGrab(*page->appBar(), dir, QStringLiteral("topbar_drum_playing") + suffix);

    // The style menu with the longest genre open and scrolled down.
    drum->toggleStyleMenu();
    QMenu* menu = drum->styleMenu();
    ok &= shotWaitFor([&] { return menu->isVisible(); });
    QMenu* rock = menu->findChild<QMenu*>(QStringLiteral("drumGenre_Rock"));
    if (rock) {
        menu->setActiveAction(rock->menuAction());
        rock->popup(
            menu->mapToGlobal(menu->actionGeometry(rock->menuAction()).topRight() + QPoint(0, 10)));
        ok &= shotWaitFor([&] { return rock->isVisible(); });
        for (int i = 0; i < 6; ++i) {
            const QPointF at(rock->width() / 2.0, rock->height() / 2.0);
            QWheelEvent wheel(at, rock->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(rock, &wheel);
        }
    }
    ok &= shotSave(shotWithMenus(*page->appBar(), shotAreaOf(*page->appBar(), 360), {menu, rock}),
                   dir, QStringLiteral("topbar_style_menu") + suffix);
    menu->close();
    shotWait(50);

    // The footswitch mode's list, open under its field.
    drum->footswitchMode()->openPopup();
    ok &= shotGrab(window, dir, QStringLiteral("topbar_footswitch_list") + suffix);
    drum->footswitchMode()->closeDropDownSearch();
    shotWait(50);

    // The application menu with its language submenu open.
    VXMenuButton* button = page->appBar()->menuButton();
    button->toggleMenu();
    QMenu* app = button->menu();
    ok &= app && shotWaitFor([&] { return app->isVisible(); });
    QMenu* languages = nullptr;
    if (app) {
        for (QAction* action : app->actions())
            if (action->menu())
                languages = action->menu(); // the last submenu: the languages
        if (languages) {
            app->setActiveAction(languages->menuAction());
            languages->popup(
                app->mapToGlobal(app->actionGeometry(languages->menuAction()).topLeft()) -
                QPoint(languages->sizeHint().width(), 0));
            shotWaitFor([&] { return languages->isVisible(); });
        }
    }
    const QRect right(window.width() - 480, 0, 480, 320);
    ok &= shotSave(shotWithMenus(window, right, {app, languages}), dir,
                   QStringLiteral("menu_language") + suffix);
    if (app)
        app->close();
    shotWait(50);

    // The preset bar with the global tempo off and on.
    setGlobal(handle, 0x2500, 0);
    ok &= shotWaitFor([&] { return global.globalDataFS.globalTempoSwitch == 0; });
    ok &= shotGrab(*page->presetBar(), dir, QStringLiteral("presetbar_tempo") + suffix);
    setGlobal(handle, 0x2600, 140);
    setGlobal(handle, 0x2500, 1);
    ok &= shotWaitFor([&] {
        return global.globalDataFS.globalTempoSwitch == 1 && global.globalDataFS.globalBpm == 140;
    });
    ok &= shotGrab(*page->presetBar(), dir, QStringLiteral("presetbar_global_tempo") + suffix);
    setGlobal(handle, 0x2500, 0);
    setDrum(handle, 0, 0, 0, 120, 0, 80);
    shotWait(100);
    if (!ok)
        std::fprintf(stderr, "the top bar did not follow the simulated pedal\n");
    return ok;
}
