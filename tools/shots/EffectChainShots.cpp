#include "EffectChainShots.h"
#include "ShotSupport.h"

#include "core/common/WindowContext.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/effect_chain/EffectChainMenus.h"
#include "ui/pages/main_window/effect_chain/EffectDragingData.h"
#include "ui/pages/main_window/effect_chain/EffectItem.h"
#include "ui/pages/main_window/effect_chain/EffectPictures.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"
#include "ui/widgets/VXPicture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QWidget>

#include <cstdio>
#include <functional>

using namespace velantro;

namespace {

// Entries of -1 are not counted, so 3, 5, -1, -1 has length 2. Without a preset or a sequence the
// result is -1, which no wanted length equals, so a caller goes on waiting.
int pedalChainLength(WindowContext& context)
{
    const auto& preset = VXModelPresetControl::sharedInstance(context).currentPreset;
    if (!preset || !preset->slot.effectSlotSequence)
        return -1;
    return int(preset->slot.effectSlotSequence->size() -
               preset->slot.effectSlotSequence->count(-1));
}

} // namespace

bool saveEffectChainShots(QWidget& window, WindowContext& context, const QString& dir,
                          const QString& suffix)
{
    auto* view = window.findChild<VXEffectChainWidget*>();
    EffectController* chain = context.controllers().find<EffectController>();
    if (!view || !chain)
        return false;
    const auto settled = [&](int length) {
        return shotWaitFor([&] {
            return int(chain->effectList.size()) == length && pedalChainLength(context) == length &&
                   !view->rebuildPending() && view->items().size() == length;
        });
    };
    // One edit at a time, each after the pedal has reported the chain.
    const auto clear = [&] {
        while (!chain->effectList.isEmpty()) {
            const int length = int(chain->effectList.size());
            chain->removeEffect(chain->effectList.front());
            if (!settled(length - 1))
                return false;
        }
        return true;
    };
    const auto add = [&](std::initializer_list<int> categories) {
        for (int category : categories) {
            const int length = int(chain->effectList.size());
            chain->addEffect(
                newEffectOfCategory(context.service<VXModelManagerCenter>(), category));
            if (!settled(length + 1))
                return false;
        }
        return true;
    };
    bool ok = clear() && add({3, 4, 5, 8, 9, 10});
    if (!ok) {
        std::fprintf(stderr, "the chain did not follow the simulated pedal\n");
        return false;
    }
    chain->setCurrentIndex(1);
    shotWaitFor([&] { return !view->rebuildPending(); });
    ok &= shotGrab(window, dir, QStringLiteral("chain_6") + suffix);
    ok &= shotGrab(*view, dir, QStringLiteral("chain_band_palette") + suffix);

    // A palette module hovering left of the third entry.
    {
        EffectItem* target = view->items().value(2);
        EffectDragingData drag;
        drag.effect = newEffectOfCategory(context.service<VXModelManagerCenter>(), 7, 7);
        drag.isInsert = drag.isAdd = true;
        drag.sourcePicture =
            vxPicture(paletteDragImagePath(drag.effect.categoryName), QSize(54, 76), 1.0);
        drag.hotSpot = QPoint(27, 38);
        EffectDragMime mime(drag);
        QDragEnterEvent enter(QPoint(5, 60), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ok &= shotGrab(window, dir, QStringLiteral("chain_hover_preview") + suffix);
        QDragMoveEvent middle(QPoint(drag.hotSpot.x(), 60), Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &middle);
        ok &= shotGrab(*view, dir, QStringLiteral("chain_hover_lift") + suffix);
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
    }

    VXNavigator* navigator = rootNavigator(context);
    // The item menu, with something copied.
    {
        chain->copyEffect(chain->effectList[1]);
        EffectItem* item = view->items().value(3);
        item->showOpMenu(item->mapTo(&window, item->pictureRect().center()));
        ok &= shotGrab(window, dir, QStringLiteral("chain_item_menu") + suffix);
        navigator->popToFirst();
    }
    // The right half's menu and its Add submenu.
    {
        QWidget* area = view->chainArea();
        VXRoute* menu =
            view->contextMenuAreaRight(area->mapTo(&window, QPoint(area->width() - 200, 30)));
        ok &= shotGrab(window, dir, QStringLiteral("chain_half_menu") + suffix);
        const QList<ChainMenuRow*> rows =
            menu ? menu->findChildren<ChainMenuRow*>() : QList<ChainMenuRow*>{};
        if (!rows.isEmpty())
            rows.front()->trigger(); // "Add"
        ok &= shotGrab(window, dir, QStringLiteral("chain_half_menu_add") + suffix);
        navigator->popToFirst();
    }

    ok &= clear();
    ok &= shotGrab(window, dir, QStringLiteral("chain_0") + suffix);

    ok &= add({0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15});
    for (int i : {2, 6, 9}) {
        chain->switchEffect(chain->effectList[i]);
        shotWaitFor([&] { return !chain->effectList[i].isOn && !view->rebuildPending(); });
    }
    shotWait(100);
    ok &= shotGrab(window, dir, QStringLiteral("chain_12") + suffix);
    return ok;
}
