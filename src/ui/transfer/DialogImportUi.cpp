/*
 * Shows the import tasks' questions and notices to the user of one window. The two questions
 * become warning dialogs and hand back a closer, with which the task can take a dialog down again.
 * The two notices become toasts and hand back nothing, so the task cannot withdraw them.
 */
#include "DialogImportUi.h"

#include "common/l10n/VXLocalizations.h"
#include "navigator/VXNavigator.h"
#include "widgets/DialogHelper.h"
#include "widgets/Toast.h"

#include <QPointer>

namespace velantro {

namespace {

// The closer holds the route weakly: once the dialog is gone, or if there was no route to begin
// with, calling it does nothing.
ImportUi::Closer closerOf(VXRoute* route)
{
    return [route = QPointer<VXRoute>(route)] {
        if (route)
            route->close();
    };
}

} // namespace

ImportUi::Closer DialogImportUi::showFileError(ImportKind kind, const QString& fileName,
                                               std::function<void()> onContinue,
                                               std::function<void()> onCancel)
{
    DialogWarningOptions options;
    options.onCancel = std::move(onCancel);
    return closerOf(DialogHelper::showWarningDialog(
        m_context, fileName + vxTr(m_context, kFileError), std::move(onContinue),
        vxTr(m_context, title(kind)), std::move(options)));
}

ImportUi::Closer DialogImportUi::showTransferTimeout(ImportKind kind, std::function<void()> onOk)
{
    // No cancel handler is set here, so the caller hears only of OK.
    DialogWarningOptions options;
    options.confirmTitle = vxTr(m_context, QStringLiteral("OK"));
    return closerOf(DialogHelper::showWarningDialog(m_context, vxTr(m_context, kTimeout),
                                                    std::move(onOk), vxTr(m_context, title(kind)),
                                                    std::move(options)));
}

void DialogImportUi::showSuccess(ImportKind)
{
    ExToast::showToast(m_context, vxTr(m_context, kSuccess));
}

void DialogImportUi::showStopped(ImportKind)
{
    ExToast::showWarningToast(m_context, vxTr(m_context, kStopped));
}

} // namespace velantro
