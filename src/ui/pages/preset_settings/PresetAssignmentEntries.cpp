#include "PresetAssignmentEntries.h"

#include "core/model/VXModelManagerCenter.h"

namespace velantro {

int entryAt(const IntList& list, int index, int missing)
{
    // The null test must come first, since the size and the entry are read through the list
    // pointer.
    return list && index >= 0 && index < list->size() ? list->at(index) : missing;
}

double entryAt(const RealList& list, int index, double missing)
{
    return list && index >= 0 && index < list->size() ? list->at(index) : missing;
}

bool catalogueFits(const VXModelManagerCenter& catalogue)
{
    return catalogue.categoryList.size() == kAssignmentCategoryCount;
}

std::optional<QString> categoryName(const VXModelManagerCenter& catalogue, int moduleId)
{
    if (catalogueFits(catalogue)) {
        for (const VXModuleCategoryPtr& category : catalogue.categoryList) {
            if (category && category->index == moduleId)
                return category->name;
        }
        return std::nullopt;
    }
    const QStringList& names = moduleNameList();
    // The id is checked against the category count and the length of the name list, so a shorter
    // list is not read past its end.
    if (moduleId < 0 || moduleId >= kAssignmentCategoryCount || moduleId >= names.size())
        return std::nullopt;
    return names.at(moduleId);
}

QList<ChainSlot> chainSlots(const VXModelPresetSlot& slot, const VXModelManagerCenter& catalogue)
{
    QList<ChainSlot> entries;
    for (int position = 0; position < kAssignmentSlotCount; ++position) {
        const int slotId = entryAt(slot.effectSlotSequence, position, 0);
        if (slotId < 0 || slotId >= kAssignmentSlotCount)
            continue;
        // If the sequence starts with 3, the first entry takes its module from
        // effectSlotModule[3].
        const int moduleId = entryAt(slot.effectSlotModule, slotId, -1);
        if (const auto name = categoryName(catalogue, moduleId))
            entries.append(ChainSlot{*name, slotId, moduleId});
    }
    return entries;
}

VXAlgorithmModelPtr slotAlgorithm(const VXModelPresetSlot& slot,
                                  const VXModelManagerCenter& catalogue, int slotId)
{
    // Also turns away target numbers beyond the slots, such as 12 and 13 of the knob tab, before a
    // list is read.
    if (slotId < 0 || slotId >= kAssignmentSlotCount)
        return nullptr;
    const int moduleId = entryAt(slot.effectSlotModule, slotId, -1);
    if (moduleId < 0)
        return nullptr;
    return catalogue.getAlgorithm(moduleId, entryAt(slot.effectSlotAlgro, slotId, 0));
}

} // namespace velantro
