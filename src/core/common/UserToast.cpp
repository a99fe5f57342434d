/*
 * Keeps a toast sink as a service of each window's context, so a toast appears in the window that
 * asked.
 */
#include "UserToast.h"

#include "Logging.h"
#include "WindowContext.h"

namespace velantro {

namespace {
struct ToastSinkSlot {
    UserToast::Sink sink;
};
} // namespace

void UserToast::install(WindowContext& context, Sink sink)
{
    context.service<ToastSinkSlot>().sink = std::move(sink);
}

void UserToast::show(WindowContext& context, UserToastKind kind, const QString& key)
{
    // findService creates nothing, so asking before install leaves the context unchanged.
    const ToastSinkSlot* slot = context.findService<ToastSinkSlot>();
    if (!slot || !slot->sink) {
        qCInfo(lcUi).noquote() << (QStringLiteral("toast (no window to show it): ") + key);
        return;
    }
    slot->sink(kind, key);
}

} // namespace velantro
