#include "NoticeShots.h"

#include "ShotSupport.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/main_window/preset_list/PresetListActions.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/Toast.h"

using namespace velantro;

bool saveNoticeShots(QWidget& window, WindowContext& context, const QString& dir,
                     const QString& suffix)
{
    bool ok = true;
    const auto tr = [&](const char* key) { return vxTr(context, QString::fromUtf8(key)); };
    const auto shot = [&](const char* name) {
        ok &= shotGrab(window, dir, QString::fromLatin1(name) + suffix);
    };

    ok &= ExToast::showToast(context, tr("Copy Success"));
    shot("notice_toast_success");
    ok &= ExToast::showDeleteToast(context, tr("Delete Preset Finished!"));
    shot("notice_toast_delete");
    ok &= ExToast::showWarningToast(context, vxTr(context, PresetListActions::kWrongFile));
    shot("notice_toast_warning_long");
    ToastState::instance(context).removeCurrent();

    DialogHelper::WarningOptions options;
    options.onCancel = [] {};
    ok &= DialogHelper::showWarningDialog(
              context, tr("Previous preset has been changed, do you want to save the preset?"),
              [] {}, tr("Save"), options) != nullptr;
    shot("notice_save_question");
    DialogHelper::dismiss(context);

    ok &=
        DialogHelper::textPromptDialog(context, {}, tr("Data transfer timeout. Please try again."),
                                       tr("Warning")) != nullptr;
    shot("notice_prompt");
    DialogHelper::dismiss(context);

    if (VXNavigator* navigator = rootNavigator(context))
        ok &= DialogHelper::showLoading(context, *navigator) != nullptr;
    shot("notice_loading");
    DialogHelper::dismiss(context);
    return ok;
}
