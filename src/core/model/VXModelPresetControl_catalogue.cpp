#include "VXModelPresetControl.h"

#include "VXDeviceDimensions.h"
#include "VXModelManagerCenter.h"
#include "core/common/WindowContext.h"

namespace velantro {

// The provider captures the context pointer and not `this`, which would dangle once the control is
// dropped with its connection.
void VXModelPresetControl::installKnobCommands()
{
    // The catalogue outlives connections: it asks for this window's current
    // preset control at every knob change.
    WindowContext* context = &m_context;
    VXModelManagerCenter::sharedInstance(m_context).setKnobCommandsProvider(
        [context]() -> VXKnobCommands* { return context->findConnection<VXModelPresetControl>(); });
}

// Both ids come from the preset or neither does: if one list is absent or too short, the result is
// a default SlotModel and not a half-filled pair.
VXKnobCommands::SlotModel VXModelPresetControl::slotModel(qint64 slotId) const
{
    if (!currentPreset)
        return {};
    const std::optional<int> module = entry(currentPreset->slot.effectSlotModule, slotId);
    const std::optional<int> algorithm = entry(currentPreset->slot.effectSlotAlgro, slotId);
    if (!module || !algorithm)
        return {};
    return {*module, *algorithm};
}

void VXModelPresetControl::reapplyTempoSync()
{
    if (!currentPreset)
        return;
    const VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    const int slotCount = currentPreset->dimensions().presetSlotCount;
    for (int slotId = 0; slotId < slotCount; ++slotId) {
        const SlotModel slot = slotModel(slotId);
        const VXAlgorithmModelPtr model = catalogue.getAlgorithm(slot.moduleId, slot.algorithmId);
        if (!model)
            continue;
        for (const VXKnobModelPtr& knob : model->knobList) {
            if (knob->widgetType == KnobWidgetType::switchButton && knob->sync >= 0)
                searchSync(slotId, knob->ID, currentPreset->paramValue(slotId, int(knob->ID)),
                           false);
        }
    }
}

// The fallback of 0 to 100 applies without a current preset, for a target outside the slots, such
// as -1, and when the catalogue has no knob at position `param`. Otherwise a knob running from -12
// to 12 gives exactly that pair.
std::pair<double, double> VXModelPresetControl::expTargetRange(int target, int param) const
{
    const std::pair<double, double> whole{0.0, 100.0};
    if (!currentPreset || target < 0 ||
        target >= VXDeviceDimensions::instance(m_context).presetSlotCount)
        return whole;
    const SlotModel slot = slotModel(target);
    const VXKnobModelPtr knob = VXModelManagerCenter::sharedInstance(m_context).getKnobWithIndex(
        slot.moduleId, slot.algorithmId, param);
    if (!knob)
        return whole;
    return {knob->min, knob->max};
}

void VXModelPresetControl::setSelectAlgor(int slotId, int moduleId, int algorithmId)
{
    if (slotId < 0 || slotId >= VXDeviceDimensions::instance(m_context).presetSlotCount)
        return;
    if (const VXAlgorithmModelPtr model =
            VXModelManagerCenter::sharedInstance(m_context).getAlgorithm(moduleId, algorithmId)) {
        // A tempo-sync form left from the slot's previous model must not carry over.
        for (const VXKnobModelPtr& knob : model->knobList) {
            if (knob->widgetType != KnobWidgetType::switchButton || knob->sync < 0 ||
                knob->sync >= model->knobList.size())
                continue;
            VXKnobModel& partner = *model->knobList.at(knob->sync);
            partner.codeing = partner.defaultCodeing;
            partner.min = partner.defaultMin;
            partner.max = partner.defaultMax;
            partner.value = partner.defaultValue;
            partner.step = partner.defaultStep;
        }
    }
    setCurretAlgID(slotId, algorithmId);
}

// False means that nothing was changed. True means that the id was stored, even if the catalogue
// has no model for it and therefore no default values were written.
bool VXModelPresetControl::setCurretAlgID(int slotId, int algorithmId)
{
    if (!currentPreset || slotId < 0 ||
        slotId >= VXDeviceDimensions::instance(m_context).presetSlotCount)
        return false;
    IntList& algorithms = currentPreset->slot.effectSlotAlgro;
    if (!algorithms || slotId >= algorithms->size())
        return false;
    (*algorithms)[slotId] = algorithmId;
    setDefaultParamWithAlgID(slotId, algorithmId);
    return true;
}

void VXModelPresetControl::setDefaultParamWithAlgID(int slotId, int algorithmId)
{
    if (!currentPreset)
        return;
    const std::optional<int> module = entry(currentPreset->slot.effectSlotModule, slotId);
    if (!module)
        return;
    const VXAlgorithmModelPtr model =
        VXModelManagerCenter::sharedInstance(m_context).getAlgorithm(*module, algorithmId);
    if (!model)
        return;
    // Writes the catalogue's present knob values into the slot, so a knob whose `value` was
    // changed beforehand passes on that value.
    for (const VXKnobModelPtr& knob : model->knobList)
        algKnobChangeSyncValueWithSlotID(slotId, knob->ID, knob->value);
}

void VXModelPresetControl::searchSync(int slotId, qint64 parameterId, double value, bool write)
{
    SlotModel slot;
    if (currentPreset && slotId == -1)
        slot = {-1, 0};
    else if (currentPreset)
        slot = slotModel(slotId);
    VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    const VXAlgorithmModelPtr model = catalogue.getAlgorithm(slot.moduleId, slot.algorithmId);
    if (!model)
        return;
    const VXKnobModelPtr knob = model->getKnobModelWithId(parameterId);
    if (knob && knob->widgetType == KnobWidgetType::switchButton && knob->sync >= 0)
        catalogue.machineChangeSyncModelWithSyncIndex(slotId, parameterId, value == 1.0, write);
}

} // namespace velantro
