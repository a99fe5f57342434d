#include "DialogImportUi.h"

#include "core/common/l10n/VXLocalizations.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/Toast.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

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

// The task waits on exactly one answer. The dialog gives one for its buttons,
// its close icon and Escape; a dialog closed by code (a dismiss of every
// dialog) gives `ifClosed` a turn later, once a button's answer would have come.
struct AnswerOnce {
    explicit AnswerOnce(std::function<void()> closed) : ifClosed(std::move(closed)) {}
    std::function<void()> wrap(std::function<void()> action)
    {
        return [self = shared(), action = std::move(action)] {
            if (!std::exchange(self->answered, true) && action)
                action();
        };
    }
    void watch(VXRoute* route)
    {
        if (!route) {
            wrap(ifClosed)();
            return;
        }
        QObject::connect(route, &VXRoute::closed, route, [self = shared()] {
            QTimer::singleShot(0, [self] { self->wrap(self->ifClosed)(); });
        });
    }
    std::shared_ptr<AnswerOnce> shared() { return self.lock(); }

    std::function<void()> ifClosed;
    bool answered = false;
    std::weak_ptr<AnswerOnce> self;
};

std::shared_ptr<AnswerOnce> answerOnce(std::function<void()> ifClosed)
{
    auto once = std::make_shared<AnswerOnce>(std::move(ifClosed));
    once->self = once;
    return once;
}

} // namespace

ImportUi::Closer DialogImportUi::showFileError(ImportKind kind, const QString& fileName,
                                               std::function<void()> onContinue,
                                               std::function<void()> onCancel)
{
    const auto once = answerOnce(onCancel);
    DialogWarningOptions options;
    options.onCancel = once->wrap(std::move(onCancel));
    VXRoute* route = DialogHelper::showWarningDialog(
        m_context, fileName + vxTr(m_context, kFileError), once->wrap(std::move(onContinue)),
        vxTr(m_context, title(kind)), std::move(options));
    once->watch(route);
    return closerOf(route);
}

ImportUi::Closer DialogImportUi::showTransferTimeout(ImportKind kind, std::function<void()> onOk)
{
    const auto once = answerOnce(onOk);
    DialogWarningOptions options;
    options.confirmTitle = vxTr(m_context, QStringLiteral("OK"));
    VXRoute* route =
        DialogHelper::showWarningDialog(m_context, vxTr(m_context, kTimeout), once->wrap(onOk),
                                        vxTr(m_context, title(kind)), std::move(options));
    once->watch(route);
    return closerOf(route);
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
