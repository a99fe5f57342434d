#include "VXModelPresetControl.h"

#include "common/WindowContext.h"

namespace velantro {

struct VXModelPresetControl::PendingWait {};

VXModelPresetControl::VXModelPresetControl(WindowContext& context) : m_context(context) {}

VXModelPresetControl::~VXModelPresetControl() = default;

VXModelPresetControl& VXModelPresetControl::sharedInstance(WindowContext& context)
{
    return context.connection<VXModelPresetControl>();
}

} // namespace velantro
