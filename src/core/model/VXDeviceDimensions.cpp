/*
 * Hands out the one set of preset dimensions that the given window keeps.
 */
#include "VXDeviceDimensions.h"

#include "common/WindowContext.h"

namespace velantro {

VXDeviceDimensions& VXDeviceDimensions::instance(WindowContext& context)
{
    return context.service<VXDeviceDimensions>();
}

} // namespace velantro
