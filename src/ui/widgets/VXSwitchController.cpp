#include "VXSwitchController.h"

#include "core/common/WindowContext.h"

namespace velantro {

VXSwitchController& VXSwitchController::forLabel(WindowContext& context, const QString& label)
{
    return context.service<VXSwitchControllers>().get(label);
}

VXSwitchController& VXSwitchControllers::get(const QString& label)
{
    // An unknown label gets an empty slot here, filled below.
    auto& slot = m_byLabel[label];
    if (!slot)
        slot = std::make_unique<VXSwitchController>();
    return *slot;
}

} // namespace velantro
