#include "ToolControls.h"

#include "velantro_link_test.h"

#include <array>
#include <mutex>

namespace vxlink {

namespace {
std::mutex g_mutex;
std::array<ToolBehaviour, 2> g_tools{};

ToolBehaviour& slot(Tool tool)
{
    return g_tools[static_cast<std::size_t>(tool)];
}
} // namespace

bool knownTool(std::int32_t tool)
{
    return tool == VX_TEST_TOOL_NORMAL_WAV || tool == VX_TEST_TOOL_CLONE;
}

ToolBehaviour toolBehaviour(Tool tool)
{
    std::lock_guard lock(g_mutex);
    return slot(tool);
}

void setToolBehaviour(Tool tool, std::int32_t mode, std::int32_t value)
{
    std::lock_guard lock(g_mutex);
    slot(tool).mode = mode;
    slot(tool).value = value;
}

void setToolDelay(Tool tool, std::int32_t milliseconds)
{
    std::lock_guard lock(g_mutex);
    slot(tool).delayMs = milliseconds < 0 ? 0 : milliseconds;
}

void resetToolControls()
{
    std::lock_guard lock(g_mutex);
    g_tools = {};
}

} // namespace vxlink

extern "C" {

VX_LINK_EXPORT void vxTestSetToolBehaviour(int32_t tool, int32_t behaviour, int32_t value)
{
    if (vxlink::knownTool(tool))
        vxlink::setToolBehaviour(static_cast<vxlink::Tool>(tool), behaviour, value);
}

VX_LINK_EXPORT void vxTestSetToolDelay(int32_t tool, int32_t milliseconds)
{
    if (vxlink::knownTool(tool))
        vxlink::setToolDelay(static_cast<vxlink::Tool>(tool), milliseconds);
}

} // extern "C"
