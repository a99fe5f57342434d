#pragma once

#include <QtGlobal>

namespace velantro {

class WindowContext;

// The six counts that size and index preset data. Block 0 of preset data
// carries them (bytes 0, 1, 2, 4, 5, 6; byte 3 is not read), as unsigned bytes.
//
// Each window holds one set as a service (`instance`), starting at the values
// below; a preset parse works on its own copy, and the window's set changes
// only when a preset from the pedal becomes current
// (VXModelPreset::becomeCurrent). Checking or importing a file therefore never
// re-indexes the live preset, and a secondary window keeps the initial set.
struct VXDeviceDimensions {
    int presetFSCount = 7;    // entries of the footswitch click and hold lists
    int presetFSABCount = 3;  // entries of the A/B footswitch click list
    int presetSlotCount = 12; // effect slots, ids 0 .. presetSlotCount - 1
    int presetCtrlCount = 5;  // CTRL assignments
    int presetSceneCount = 1; // scenes in the knob-value block
    int slotParamCount = 16;  // knob parameters per slot

    static VXDeviceDimensions& instance(WindowContext& context);

    // Entries of VXModelPresetCtrl.ctrlTargetSlot.
    qint64 ctrlTargetCount() const { return qint64(presetSlotCount) * presetCtrlCount; }
    // Knob values of one scene.
    qint64 sceneValueCount() const { return qint64(presetSlotCount) * slotParamCount; }

    bool operator==(const VXDeviceDimensions&) const = default;
};

} // namespace velantro
