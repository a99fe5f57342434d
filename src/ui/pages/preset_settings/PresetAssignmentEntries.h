#pragma once

#include "core/model/VXCatalogueRecords.h"
#include "core/model/VXModelPresetRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace velantro {

class VXModelManagerCenter;

// Categories the assignment tabs name slots by. A catalogue holding another
// number of categories is not the one the pedal's module ids index.
inline constexpr int kAssignmentCategoryCount = 16;
// Effect slots of a preset in a secondary window: it never receives the
// pedal's counts, so it keeps the start values.
inline constexpr int kAssignmentSlotCount = 12;

// List entries read from a preset: a missing list or entry reads as `missing`.
int entryAt(const IntList& list, int index, int missing);
double entryAt(const RealList& list, int index, double missing);

// True when the catalogue has the categories the pedal's module ids index.
bool catalogueFits(const VXModelManagerCenter& catalogue);

// The name of module id `moduleId`: the catalogue's first category of that
// index when the catalogue fits; otherwise the fixed name at that position
// (with blanks: "FX LOOP"). Nothing for an unknown id.
std::optional<QString> categoryName(const VXModelManagerCenter& catalogue, int moduleId);

// One occupied chain position.
struct ChainSlot {
    QString name;
    int slotId = -1;
    int moduleId = -1;
    bool operator==(const ChainSlot&) const = default;
};

// The named slots of the chain, in chain order. Empty positions, slot ids
// outside the slot lists and module ids without a name give no entry.
QList<ChainSlot> chainSlots(const VXModelPresetSlot& slot, const VXModelManagerCenter& catalogue);

// The effect of slot `slotId` in the catalogue; null when the id is not a
// slot, the slot lists miss it or the catalogue has no such effect.
VXAlgorithmModelPtr slotAlgorithm(const VXModelPresetSlot& slot,
                                  const VXModelManagerCenter& catalogue, int slotId);

} // namespace velantro
