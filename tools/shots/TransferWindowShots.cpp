#include "TransferWindowShots.h"
#include "ShotSupport.h"

#include "core/common/Observable.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/transfer/ImportDestinationWindow.h"
#include "ui/transfer/PresetRenameWindow.h"
#include "ui/transfer/PresetSaveWindow.h"
#include "ui/transfer/SlotChecklist.h"
#include "ui/transfer/UserImportWindow.h"
#include "ui/transfer/UserRenameWindow.h"
#include "ui/transfer/UserSlotEntries.h"
#include "ui/transfer/VXAlertWidget.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/DropdownSearch.h"
#include "ui/widgets/FileChooser.h"
#include "ui/widgets/List_checkBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace velantro;

namespace {

// Gives null for a null route and for content of another type, so the type asked for must match
// the window just opened.
template <class W> W* contentOf(VXRoute* route)
{
    return route ? qobject_cast<W*>(route->content()) : nullptr;
}

// Finds the import window by what stands on top of the navigator. It gives null until that window
// is there, which makes it usable as a polling condition.
UserImportWindow* topImportWindow(WindowContext& context)
{
    VXNavigator* navigator = rootNavigator(context);
    return navigator ? contentOf<UserImportWindow>(navigator->top()) : nullptr;
}

} // namespace

bool saveTransferWindowShots(QWidget& window, WindowContext& context, const QString& dir,
                             const QString& suffix)
{
    bool ok = true;
    const auto shot = [&](const QString& name) { ok &= shotGrab(window, dir, name + suffix); };
    const auto closeAll = [&] { DialogHelper::dismiss(context); };
    // The titles the callers give, in the window's language.
    const auto tr = [&](const QString& key) { return vxTr(context, key); };

    Observable<double> percent(0.0);
    Observable<QString> status(QStringLiteral("0/3"));
    VXAlertWidget::getProgressAlert(context, vxTr(context, QStringLiteral("Import IR")), status,
                                    percent);
    shot(QStringLiteral("transfer_progress_empty"));
    percent.set(65);
    status.set(QStringLiteral("2/3"));
    shot(QStringLiteral("transfer_progress_filled"));
    closeAll();

    VXRoute* route = VXAlertWidget::showPresetSaveWindow(context, tr(QStringLiteral("Save As")),
                                                         QString(), 0, {});
    shot(QStringLiteral("transfer_preset_save_empty"));
    closeAll();
    route = VXAlertWidget::showPresetSaveWindow(context, tr(QStringLiteral("Save As")),
                                                QStringLiteral("Crunch Lead [B]"), 17, {});
    shot(QStringLiteral("transfer_preset_save_filled"));
    contentOf<PresetSaveWindow>(route)->place()->openPopup();
    shot(QStringLiteral("transfer_preset_save_places"));
    closeAll();

    VXAlertWidget::showReNameAlert(context, QStringLiteral("01-A"), tr(QStringLiteral("Rename")),
                                   QString(), QString(), {});
    shot(QStringLiteral("transfer_preset_rename_empty"));
    closeAll();
    VXAlertWidget::showReNameAlert(context, QStringLiteral("05-B"), tr(QStringLiteral("Rename")),
                                   QStringLiteral("Big Room Lead 16"), QStringLiteral("Metal"), {});
    shot(QStringLiteral("transfer_preset_rename_filled"));
    closeAll();

    const QStringList presetFiles = {QStringLiteral("a.prst"), QStringLiteral("b.prst"),
                                     QStringLiteral("c.prst")};
    VXAlertWidget::getImprtAlert(context, {}, presetFiles, {});
    shot(QStringLiteral("transfer_import_destination_empty"));
    closeAll();
    route = VXAlertWidget::getImprtAlert(context, {8, 9, 10, 11}, presetFiles, {});
    shot(QStringLiteral("transfer_import_destination_filled"));
    contentOf<ImportDestinationWindow>(route)->importButton()->click();
    shot(QStringLiteral("transfer_import_destination_prompt"));
    closeAll();

    // The import windows over files the test writes; nothing is imported.
    QTemporaryDir files;
    const auto write = [&](const QString& name) {
        QFile f(files.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("RIFF");
        return f.fileName();
    };
    QStringList answer;
    FileChooser::instance(context).setHandler(
        [&answer](QWidget*, const FileChooserRequest&, FileChooserAnswer done) { done(answer); });
    for (const ImportKind kind : {ImportKind::IR, ImportKind::Clone}) {
        const QString ext = kind == ImportKind::IR ? QStringLiteral("wav") : QStringLiteral("nam");
        const QString name =
            kind == ImportKind::IR ? QStringLiteral("ir") : QStringLiteral("clone");
        answer = {write(QStringLiteral("Hall.") + ext), write(QStringLiteral("Plate.") + ext),
                  write(QStringLiteral("Spring.") + ext)};
        VXAlertWidget::getUserImportView(context, kind, std::nullopt);
        ok &= shotWaitFor([&] { return topImportWindow(context) != nullptr; });
        shot(QStringLiteral("transfer_import_%1_empty").arg(name));
        closeAll();
        VXAlertWidget::getUserImportView(context, kind, 4);
        ok &= shotWaitFor([&] { return topImportWindow(context) != nullptr; });
        if (UserImportWindow* w = topImportWindow(context)) {
            // "All Select" fills the slots from the top around slot 5.
            QMouseEvent press(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5),
                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w->allSelectBox(), &press);
        }
        shot(QStringLiteral("transfer_import_%1_filled").arg(name));
        closeAll();
    }
    answer = {write(QStringLiteral("bad$name.wav"))};
    VXAlertWidget::getIrManageView(context);
    shotWait(50);
    shot(QStringLiteral("transfer_import_ir_refused"));
    closeAll();
    FileChooser::instance(context).setHandler({});

    VXAlertWidget::getIRReName(context, tr(QStringLiteral("IR file name")),
                               tr(QStringLiteral("Rename IR")), QString(),
                               tr(QStringLiteral("IR file number")), QStringLiteral("07"), {});
    shot(QStringLiteral("transfer_rename_ir_empty"));
    closeAll();
    user_slots::openRename(context, ImportKind::IR, 6);
    shot(QStringLiteral("transfer_rename_ir_filled"));
    closeAll();
    user_slots::openRename(context, ImportKind::Clone, 2);
    shot(QStringLiteral("transfer_rename_clone_filled"));
    closeAll();

    showContextMenu(
        context, QPointF(700, 300),
        [&](VXRoute& menu) { return user_slots::cloneMenuEntries(context, menu, 0x0F000002); },
        160);
    shot(QStringLiteral("transfer_clone_menu"));
    closeAll();
    return ok;
}
