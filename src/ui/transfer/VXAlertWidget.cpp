#include "VXAlertWidget.h"

#include "AlertParts.h"
#include "ImportDestinationWindow.h"
#include "PresetRenameWindow.h"
#include "PresetSaveWindow.h"
#include "ProgressAlert.h"
#include "UserImportWindow.h"
#include "UserRenameWindow.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/Toast.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace velantro {

namespace {

VXRoute* progressAlert(WindowContext& context, const QString& title, const QString& status,
                       Observable<QString>* liveStatus, Observable<double>& percent)
{
    alert::RouteLook look;
    look.closedOutside = false;
    look.refuseBack = true;
    return alert::push(context, new ProgressAlert(context, title, status, liveStatus, percent),
                       look);
}

// Closes `route` when `button` is clicked.
void closesOn(QPushButton* button, VXRoute* route)
{
    // The route is the receiver, so the connection goes when the route is destroyed, even if the
    // button lives longer.
    QObject::connect(button, &QPushButton::clicked, route, [guard = QPointer<VXRoute>(route)] {
        if (guard)
            guard->close();
    });
}

} // namespace

VXRoute* VXAlertWidget::getProgressAlert(WindowContext& context, const QString& title,
                                         const QString& status, Observable<double>& percent)
{
    return progressAlert(context, title, status, nullptr, percent);
}

VXRoute* VXAlertWidget::getProgressAlert(WindowContext& context, const QString& title,
                                         Observable<QString>& status, Observable<double>& percent)
{
    return progressAlert(context, title, QString(), &status, percent);
}

VXRoute* VXAlertWidget::showPresetSaveWindow(WindowContext& context, const QString& title,
                                             const QString& name, int presetIndex,
                                             std::function<void(int, const QString&)> onSave)
{
    auto* window = new PresetSaveWindow(context, title, name, presetIndex);
    VXRoute* route = alert::push(context, window, {});
    if (!route)
        return nullptr;
    closesOn(window->cancelButton(), route);
    QObject::connect(window->saveButton(), &QPushButton::clicked, route,
                     [window, guard = QPointer<VXRoute>(route), onSave] {
                         // Once: the route is closing after the first press.
                         if (!guard || !guard->isOpen())
                             return;
                         // Both values are read before the close, so the handler does not need the
                         // window once its route is going away.
                         const int index = window->selectedIndex();
                         const QString name = window->nameField()->text();
                         guard->close();
                         // The action runs after the close, so a window it opens is not stacked on
                         // one that is still open.
                         guarded("preset save", [&] {
                             if (onSave)
                                 onSave(index, name);
                         });
                     });
    return route;
}

VXRoute* VXAlertWidget::showReNameAlert(WindowContext& context, const QString& nameLabel,
                                        const QString& title, const QString& name,
                                        const QString& style,
                                        std::function<void(const QString&, const QString&)> onOk)
{
    auto* window = new PresetRenameWindow(context, nameLabel, title, name, style);
    VXRoute* route = alert::push(context, window, {});
    if (!route)
        return nullptr;
    // The name is what the user came to type.
    window->nameField()->setFocus(Qt::OtherFocusReason);
    closesOn(window->cancelButton(), route);
    QObject::connect(window->okButton(), &QPushButton::clicked, route,
                     [&context, window, guard = QPointer<VXRoute>(route), onOk] {
                         if (!guard || !guard->isOpen())
                             return;
                         const QString newName = window->nameField()->text();
                         if (newName.isEmpty()) {
                             ExToast::showToast(
                                 context,
                                 alert::lengthHint(context, PresetRenameWindow::kNameLength));
                             return;
                         }
                         const QString newStyle = window->styleField()->text();
                         guard->close();
                         guarded("preset rename", [&] {
                             if (onOk)
                                 onOk(newName, newStyle);
                         });
                     });
    return route;
}

VXRoute* VXAlertWidget::getImprtAlert(WindowContext& context, const QList<int>& preselected,
                                      const QStringList& paths,
                                      std::function<void(const QList<int>&)> onImport)
{
    QStringList labels;
    const auto* source = context.controllers().find<PresetListSourceController>();
    const auto* control = context.findConnection<VXModelPresetControl>();
    // The controller's list wins when there is one; otherwise the connection's list is shown, and
    // without either the window gets no rows.
    const QList<VXPresetListModel> rows =
        source ? source->presetItems()
               : (control ? control->presetList : QList<VXPresetListModel>{});
    // Row i carries the label of list entry i, so the labels must keep the list's order for a
    // ticked row to mean the right preset.
    for (int i = 0; i < rows.size(); ++i)
        labels << getPresetNumberWithIndex(i) + QStringLiteral("     ") + rows[i].name;
    // Only the number of files goes to the window: for three paths it is told 3, and the paths
    // themselves stay with the caller.
    auto* window = new ImportDestinationWindow(context, labels, preselected, int(paths.size()),
                                               std::move(onImport));
    VXRoute* route = alert::push(context, window, {});
    if (!route)
        return nullptr;
    closesOn(window->cancelButton(), route);
    closesOn(window->closeIcon(), route);
    return route;
}

void VXAlertWidget::getIrManageView(WindowContext& context, std::optional<int> slot)
{
    UserImportWindow::open(context, ImportKind::IR, slot);
}

void VXAlertWidget::getCloneManageView(WindowContext& context, std::optional<int> slot)
{
    UserImportWindow::open(context, ImportKind::Clone, slot);
}

void VXAlertWidget::getUserImportView(WindowContext& context, ImportKind kind,
                                      std::optional<int> slot)
{
    UserImportWindow::open(context, kind, slot);
}

VXRoute* VXAlertWidget::getIRReName(WindowContext& context, const QString& fieldLabel,
                                    const QString& title, const QString& currentName,
                                    const QString& infoLabel, const QString& infoValue,
                                    std::function<bool(const QString&)> onOk)
{
    auto* window = new UserRenameWindow(context, fieldLabel, title, currentName, infoLabel,
                                        infoValue, std::move(onOk));
    alert::RouteLook look;
    look.barrier = QColor(0, 0, 0, 222);
    VXRoute* route = alert::push(context, window, look);
    if (route) {
        window->setRoute(route);
        window->field()->setFocus(Qt::OtherFocusReason);
    }
    return route;
}

} // namespace velantro
