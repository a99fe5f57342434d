#pragma once

// The message families of the pedal, one file each, and what one family
// offers the others and the pedal's own actions.
#include "sim/PedalCore.h"
#include "sim/Routes.h"

#include <optional>
#include <span>
#include <string>

namespace vxlink::sim {

// PresetEdits.cpp: edits of the current preset (kPresetSingle set
// messages) and the preset data request.
std::span<const Route> presetEditRoutes();
// PresetList.cpp: the list, current index, names and styles, save, move,
// copy, delete, export and import.
std::span<const Route> presetListRoutes();
// GlobalsEq.cpp: the global block, its single values, the EQ.
std::span<const Route> globalAndEqRoutes();
// Drum.cpp: the drum record and its single values.
std::span<const Route> drumRoutes();
// UserTransfers.cpp: user IR and clone names, writes and renames.
std::span<const Route> userTransferRoutes();
// Update.cpp: entering firmware update mode from normal mode, and what a
// pedal waiting for firmware answers (the probe only).
std::span<const Route> updateRoutes();
std::span<const Route> inUpdateModeRoutes();

// The preset list block (ids, names, styles), as the list request answers.
Bytes presetListBlock(const PedalCore& pedal);
// The 10-byte drum block.
Bytes drumBlock(const DrumState& drum);
// A drum single value: stored (true) or not a drum sub-address (false).
bool storeDrumValue(PedalCore& pedal, std::int32_t sub, std::int32_t value);
// A drum single value; nullopt for a sub-address that is not one.
std::optional<std::int32_t> drumValue(const DrumState& drum, std::int32_t sub);
// Stores a single value of the 51-byte block; false for a sub-address that
// is not one of its fields.
bool storeGlobalField(PedalCore& pedal, std::int32_t sub, std::int32_t value);
std::optional<std::int32_t> globalField(const PedalCore& pedal, std::int32_t sub);
bool isGlobalField(std::int32_t sub);
// The assignment report's payload (quick knobs, expression without its mode
// byte, CTRL targets) of the working copy.
Bytes assignmentsPayload(const PresetData& preset);
// deviceStartUpdate in update mode.
std::int32_t startUpdate(PedalCore& pedal, const std::string& path, PedalOutput& out);

} // namespace vxlink::sim
