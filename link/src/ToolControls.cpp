/*
 * Keeps the settings that steer the two converters in tests, and exports C functions that change
 * them or read the pedal's user slots. The settings sit in one array behind one mutex. The getter
 * hands out a copy, so a converter that reads it once at its start is not affected by changes made
 * while it runs. The exported setters check the raw tool number before they cast it, because the
 * array lookup has no bounds check.
 */
#include "ToolControls.h"

#include "Library.h"
#include "sim/PedalCore.h"
#include "velantro_link_test.h"

#include <algorithm>
#include <cstring>
#include <span>

#include <array>
#include <mutex>

namespace vxlink {

namespace {
std::mutex g_mutex;
std::array<ToolBehaviour, 2> g_tools{};

// The caller must hold g_mutex for as long as it uses the returned reference.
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

// Leaves delayMs alone: an earlier delay stays in force until setToolDelay or resetToolControls
// changes it.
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

// Returns the full data size even if dataCapacity cut the copy short, and -1 for a slot outside
// the list. A 10-byte name with nameCapacity 8 yields 7 bytes and the terminating zero.
VX_LINK_EXPORT int32_t vxTestPedalUserSlot(int32_t clone, int32_t slot, char* name,
                                           int32_t nameCapacity, uint8_t* data,
                                           int32_t dataCapacity)
{
    return vxlink::Library::get().withPedal([&](vxlink::sim::Pedal& pedal) -> int32_t {
        auto& state = pedal.core().state;
        const std::span<const vxlink::sim::UserSlot> slots =
            clone ? std::span<const vxlink::sim::UserSlot>(state.userClones)
                  : std::span<const vxlink::sim::UserSlot>(state.userIrs);
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size())
            return -1;
        const vxlink::sim::UserSlot& s = slots[static_cast<std::size_t>(slot)];
        if (name && nameCapacity > 0) {
            const std::size_t n =
                std::min(s.name.size(), static_cast<std::size_t>(nameCapacity) - 1);
            std::memcpy(name, s.name.data(), n);
            name[n] = '\0';
        }
        if (data && dataCapacity > 0 && !s.data.empty())
            std::memcpy(data, s.data.data(),
                        std::min(s.data.size(), static_cast<std::size_t>(dataCapacity)));
        return static_cast<int32_t>(s.data.size());
    });
}

} // extern "C"
