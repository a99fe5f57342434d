#pragma once

#include <cstdint>

namespace vxlink {

// How the WAV converter and the clone converter behave (test controls).
struct ToolBehaviour {
    std::int32_t mode = 0;    // VX_TEST_TOOL_* of velantro_link_test.h
    std::int32_t value = 0;   // the byte count of VX_TEST_TOOL_SHORT
    std::int32_t delayMs = 0; // before the answer
};

enum class Tool { NormalWav = 0, Clone = 1 };

ToolBehaviour toolBehaviour(Tool tool);
void setToolBehaviour(Tool tool, std::int32_t mode, std::int32_t value);
void setToolDelay(Tool tool, std::int32_t milliseconds);
void resetToolControls();
bool knownTool(std::int32_t tool);

} // namespace vxlink
