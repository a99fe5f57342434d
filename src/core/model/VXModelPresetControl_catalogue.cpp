#include "VXModelPresetControl.h"

namespace velantro {

void VXModelPresetControl::installKnobCommands() {}

void VXModelPresetControl::reapplyTempoSync() {}

std::pair<double, double> VXModelPresetControl::expTargetRange(int target, int param) const
{
    Q_UNUSED(target);
    Q_UNUSED(param);
    return {0.0, 100.0};
}

} // namespace velantro
