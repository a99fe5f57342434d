#include "VXAlgorithmController.h"

#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {
// Knob values of the current preset, one or several at once; user IR and
// clone names arrived or one of them changed.
constexpr qint64 kRedrawNotices[] = {wire::preset::kKnobValue,
                                     wire::preset::kThreeKnobValues,
                                     wire::preset::kThreeKnobValues2,
                                     wire::kUserIrNames,
                                     wire::kUserIrRename,
                                     wire::kUserCloneNames,
                                     wire::kUserCloneRename};
} // namespace

VXAlgorithmController::VXAlgorithmController(WindowContext& context) : m_context(context) {}

VXAlgorithmController::~VXAlgorithmController()
{
    // The handler set in onStart captures this, so the subscription must not outlive the object.
    m_subscription.cancel();
}

void VXAlgorithmController::selectItem(int index)
{
    selectedModelIndex = index;
    if (index >= 0)
        notify();
}

void VXAlgorithmController::selectedClassic(const QString& type)
{
    classify = type;
    notify();
}

bool VXAlgorithmController::redrawsOn(qint64 notice)
{
    for (qint64 n : kRedrawNotices) {
        if (n == notice)
            return true;
    }
    return false;
}

void VXAlgorithmController::onStart()
{
    // Ends an earlier subscription first, so that a repeated start does not leave two handlers
    // drawing for each notice.
    m_subscription.cancel();
    m_subscription =
        m_context.bus().on<VXMessageNoticeEvent>(this, [this](const VXMessageNoticeEvent& e) {
            if (redrawsOn(e.address))
                notify();
        });
}

void VXAlgorithmController::onClose()
{
    m_subscription.cancel();
}

} // namespace velantro
