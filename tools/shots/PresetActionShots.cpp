#include "PresetActionShots.h"

#include "ShotSupport.h"

#include "core/common/Observable.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/ListSelectedController.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/pages/main_window/preset_list/VXPresetListView.h"
#include "ui/pages/main_window/preset_list/VXPresetListWidget.h"
#include "ui/pages/main_window/preset_list/VXUserIrTab.h"
#include "ui/transfer/VXAlertWidget.h"
#include "ui/widgets/DialogHelper.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPushButton>

using namespace velantro;

bool savePresetActionShots(QWidget& window, WindowContext& context, const QString& dir,
                           const QString& suffix)
{
    auto* list = window.findChild<VXPresetListWidget*>();
    if (!list || !list->actions())
        return false;
    bool ok = true;
    const auto shot = [&](const QString& name) { ok &= shotGrab(window, dir, name + suffix); };

    list->manageButton()->click();
    // Marks add up over the three clicks, so the delete question is about three rows.
    for (int index : {2, 3, 6})
        list->rowClicked(index, Qt::NoModifier);
    shot(QStringLiteral("preset_actions_manage_marked"));
    list->actions()->deleteRows(list->markedIndexes());
    shot(QStringLiteral("preset_actions_delete_question"));
    DialogHelper::dismiss(context);

    // Lives in this stack frame, so the alert that shows it is dismissed before the function
    // returns.
    Observable<double> percent(40.0);
    VXAlertWidget::getProgressAlert(
        context, vxTr(context, QStringLiteral("Export Preset")),
        vxTr(context, QStringLiteral("Exporting presets, please wait...")), percent);
    shot(QStringLiteral("preset_actions_export_progress"));
    DialogHelper::dismiss(context);
    list->manageButton()->click();

    VXPresetListView* view = list->listView();
    const QPoint at = view->rowRect(4).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    // Goes to the viewport, in whose coordinates `at` is given. The picture follows once this call
    // returns, so the menu has to open without a blocking loop of its own.
    QApplication::sendEvent(view->viewport(), &event);
    shot(QStringLiteral("preset_actions_row_menu"));
    DialogHelper::dismiss(context);

    auto* tabs = context.controllers().find<ListSelectedController>();
    auto* irTab = list->findChild<VXUserIrTab*>();
    if (!tabs || !irTab)
        return false;
    tabs->selectedTab.set(1);
    shot(QStringLiteral("preset_actions_ir_tab"));
    QWidget* row = irTab->row(2);
    const QPoint inRow = row->rect().center();
    QContextMenuEvent rowEvent(QContextMenuEvent::Mouse, inRow, row->mapToGlobal(inRow));
    QApplication::sendEvent(row, &rowEvent);
    shot(QStringLiteral("preset_actions_ir_menu"));
    DialogHelper::dismiss(context);
    // Puts the list back on its first tab for whatever comes next.
    tabs->selectedTab.set(0);
    return ok;
}
