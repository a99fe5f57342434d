/*
 * Reports the library's version as static text; callers must not free it.
 */
#include "velantro_link.h"

extern "C" VX_LINK_EXPORT const char* vxLinkVersion()
{
    return "velantro-link-standin 0.1";
}
