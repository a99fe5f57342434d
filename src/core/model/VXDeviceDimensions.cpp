#include "VXDeviceDimensions.h"

#include "core/common/WindowContext.h"

namespace velantro {

VXDeviceDimensions& VXDeviceDimensions::instance(WindowContext& context)
{
    return context.service<VXDeviceDimensions>();
}

} // namespace velantro
