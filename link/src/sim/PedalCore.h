#pragma once

// What every message family works on: the pedal's state and the few steps
// several families share (choosing a preset, the modified flag, knob values,
// the pushed chain, keeping the state file).
#include "sim/Catalogue.h"
#include "sim/PedalState.h"

#include <string>

namespace vxlink::sim {

class PedalOutput;

class PedalCore {
public:
    PedalState state;
    int slotParamCount = kPedalCounts.slotParamCount;
    int overload = 0;
    bool updateMode = false;

    const Catalogue& catalogue() const { return Catalogue::embedded(); }
    // The working copy of the current preset.
    PresetData& edit() { return state.edit; }
    // A stored preset; the index must be valid.
    PresetData& stored(int index);
    // What the list shows: the current preset's working name and style.
    const PresetData& listed(int index) const;
    static bool validPreset(int index) { return index >= 0 && index < kPresetCount; }

    // Settings and edits are written to the state file when a connection
    // closes or the library unloads; preset list and slot changes at once.
    void changed() { m_dirty = true; }
    void commit();

    // The current preset becomes `index`, its edits discarded.
    void select(int index, PedalOutput& out);
    // The modified flag is pushed each time it changes.
    void markEdited(PedalOutput& out);
    void clearModified(PedalOutput& out);
    // Stores a knob value of the working copy; a tempo-sync switch also sets
    // its partner, to tempo divisions when on and to its default when off.
    // False when slot or parameter is out of range.
    bool storeKnob(int slotId, int paramId, float value);
    // The chain report (kChainPushed), with the slot id just added or -1.
    void pushChain(int addedSlotId, PedalOutput& out);

    // Back to a new pedal in normal mode (the environment's parameter count,
    // update mode and state file).
    void resetToFactory();
    // The knob parameters per slot: every preset laid out anew; false when
    // out of range.
    bool setSlotParamCount(int count);
    // Keeps the state in `path` (loaded from it when it holds a state).
    void setStateFile(const std::string& path);
    // Writes the state file when something changed since the last write.
    void flush();

private:
    bool m_dirty = false;
    std::string m_statePath;
};

} // namespace vxlink::sim
