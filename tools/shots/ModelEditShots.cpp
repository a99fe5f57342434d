#include "ModelEditShots.h"
#include "ShotSupport.h"

#include "core/common/WindowContext.h"
#include "core/controllers/Effect.h"
#include "core/controllers/EffectController.h"
#include "core/controllers/VXAlgorithmController.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/algorithm_model_edit/VXKnobWidget.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/DropdownSearch.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <cstdio>

using namespace velantro;

bool saveModelEditShots(QWidget& window, WindowContext& context, const QString& dir,
                        const QString& suffix)
{
    auto* editor = window.findChild<VXAlgorithmModelEdit*>();
    EffectController* chain = context.controllers().find<EffectController>();
    VXAlgorithmController* algorithm = context.controllers().find<VXAlgorithmController>();
    if (!editor || !chain || !algorithm)
        return false;
    // Selects the first entry of `category` and gives it `model`.
    const auto show = [&](const QString& category, const QString& model) {
        for (const Effect& e : chain->effectList) {
            if (e.categoryName != category)
                continue;
            chain->setCurrentIndex(e.position);
            if (!shotWaitFor(
                    [&] { return !editor->refreshPending() && !editor->modelRows().isEmpty(); }))
                return false;
            for (int r = 0; r < editor->modelRows().size(); ++r) {
                if (editor->modelRows()[r]->name() == model)
                    editor->chooseModel(r);
            }
            return shotWaitFor([&] {
                const auto current = chain->getCurrentEffect();
                return current && current->modelName == model && !editor->refreshPending();
            });
        }
        return false;
    };
    bool ok = true;
    const QSize normal = window.size();
    if (!show(QStringLiteral("DRV"), QStringLiteral("Amber Push"))) {
        std::fprintf(stderr, "the editor did not show the drive\n");
        ok = false;
    }
    ok &= shotGrab(window, dir, QStringLiteral("editor_sliders") + suffix);

    if (!show(QStringLiteral("AMP"), QStringLiteral("Crystal Clean 65"))) {
        std::fprintf(stderr, "the editor did not show the amp\n");
        ok = false;
    }
    window.resize(shotWindowSize(QSize(1920, 1080)));
    ok &= shotGrab(window, dir, QStringLiteral("editor_switch_dropdowns_1920x1080") + suffix);
    window.resize(normal);
    shotWait(100);
    // The type filter's list, then a knob's list of values.
    editor->typeDropdown()->openPopup();
    ok &= shotGrab(window, dir, QStringLiteral("editor_type_list") + suffix);
    editor->typeDropdown()->closeDropDownSearch();
    for (VXKnobWidget* knob : editor->knobWidgets()) {
        if (knob->dropdown()) {
            knob->dropdown()->openPopup();
            ok &= shotGrab(window, dir, QStringLiteral("editor_knob_list") + suffix);
            knob->dropdown()->closeDropDownSearch();
            break;
        }
    }
    shotWait(100);
    QScrollBar* bar = editor->editView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ok &= shotGrab(window, dir, QStringLiteral("editor_scrolled") + suffix);

    // The user IR category with its import button.
    for (const Effect& e : chain->effectList) {
        if (e.categoryName == QStringLiteral("IR")) {
            chain->setCurrentIndex(e.position);
            shotWaitFor(
                [&] { return !editor->refreshPending() && !editor->modelRows().isEmpty(); });
            ok &= shotGrab(window, dir, QStringLiteral("editor_ir") + suffix);
        }
    }

    chain->setDrag(true);
    ok &= shotGrab(window, dir, QStringLiteral("editor_delete_area") + suffix);
    chain->setDrag(false);

    // A user clone slot: the last entry becomes a CLONE, its import button and
    // a row's menu.
    const int last = int(chain->effectList.size()) - 1;
    const auto isClone = [](const Effect& e) { return e.categoryName == QStringLiteral("CLONE"); };
    if (last >= 0 && !isClone(chain->effectList[last])) {
        chain->coverEffect(newEffectOfCategory(context.service<VXModelManagerCenter>(), 11), last);
        ok &= shotWaitFor([&] {
            const auto& preset = VXModelPresetControl::sharedInstance(context).currentPreset;
            return int(chain->effectList.size()) > last && isClone(chain->effectList[last]) &&
                   preset && !editor->refreshPending();
        });
    }
    if (last >= 0) {
        chain->setCurrentIndex(chain->effectList[last].position);
        ok &= shotWaitFor([&] {
            const auto current = chain->getCurrentEffect();
            return current && isClone(*current) && !editor->refreshPending() &&
                   editor->modelRows().size() > 1;
        });
        ok &= shotGrab(window, dir, QStringLiteral("editor_clone") + suffix);
        VXModelRow* row = editor->modelRows().value(1);
        if (row) {
            const QPoint at = row->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, row->mapToGlobal(at));
            QApplication::sendEvent(row, &event);
            ok &= shotGrab(window, dir, QStringLiteral("editor_clone_menu") + suffix);
            DialogHelper::dismiss(context);
        }
    }
    return ok;
}
