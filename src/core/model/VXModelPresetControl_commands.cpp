// The preset control's commands: each finds what the current preset and
// the selection say, has PresetCommands build the message and sends it;
// the few that change the model at once do so here.

#include "VXModelPresetControl.h"

#include "PresetCommands.h"
#include "VXDeviceDimensions.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

// ---- Preset commands -----------------------------------------------------

bool VXModelPresetControl::presetRename(int index, const QString& name)
{
    return send(PresetCommands::presetRename(index, name), "presetRename");
}

bool VXModelPresetControl::editPresetStyle(int index, const QString& style)
{
    return send(PresetCommands::editPresetStyle(index, style), "editPresetStyle");
}

bool VXModelPresetControl::setKnobModule(int index, int value)
{
    return send(PresetCommands::setKnobModule(index, value), "setKnobModule");
}

bool VXModelPresetControl::setKnobParam(int index, int value)
{
    return send(PresetCommands::setKnobParam(index, value), "setKnobParam");
}

bool VXModelPresetControl::setFSSettings(int type, int index, int value)
{
    return send(PresetCommands::setFSSettings(type, index, value), "setFSSettings");
}

bool VXModelPresetControl::resetFS()
{
    return send(PresetCommands::resetFS(), "resetFS");
}

bool VXModelPresetControl::changeEffectChain(int oldPos, int newPos, int mod, int alg)
{
    consoleLine(
        QStringLiteral("changeEffectChain: %1 %2 %3 %4").arg(oldPos).arg(newPos).arg(mod).arg(alg));
    if (!VXDeviceManager::instance(m_context).getCurrentDevice())
        return false;
    return send(PresetCommands::changeEffectChain(oldPos, newPos, mod, alg), "changeEffectChain");
}

bool VXModelPresetControl::changeAlgro(int index, int moduleId, int value)
{
    return send(PresetCommands::changeAlgro(index, moduleId, value), "changeAlgro");
}

bool VXModelPresetControl::pasteEffectChain(int oldPos, int newPos, int mod, int alg,
                                            const QList<double>& values, VXCompletion done)
{
    consoleLine(
        QStringLiteral("pasteEffectChain: %1 %2 %3 %4").arg(oldPos).arg(newPos).arg(mod).arg(alg));
    if (!VXDeviceManager::instance(m_context).getCurrentDevice()) {
        if (done)
            done({false, QStringLiteral("no current device"), {}});
        return false;
    }
    return requestAndWait(wire::preset::kChainPaste,
                          PresetCommands::pasteEffectChain(oldPos, newPos, mod, alg, values),
                          "pasteEffectChain", std::move(done));
}

bool VXModelPresetControl::algKnobChangeValue(qint64 parameterId, double value)
{
    const std::optional<int> slotId = selectedSlotId();
    if (!slotId) {
        qCInfo(lcLink).noquote() << QStringLiteral(
            "algKnobChangeValue: no effect selected, nothing sent");
        return false;
    }
    return send(PresetCommands::knobValue(*slotId, parameterId, value), "algKnobChangeValue");
}

bool VXModelPresetControl::effectSwitch(int position, bool on)
{
    consoleLine(QStringLiteral("effectSwitch: %1 %2").arg(position).arg(on ? 1 : 0));
    if (!VXDeviceManager::instance(m_context).getCurrentDevice())
        return false;
    int slotId = -1;
    if (currentPreset && currentPreset->slot.effectSlotSequence) {
        const QList<int>& sequence = *currentPreset->slot.effectSlotSequence;
        if (position < 0 || position >= sequence.size()) {
            qCWarning(lcLink).noquote()
                << QStringLiteral("effectSwitch: position %1 is outside the chain, nothing sent")
                       .arg(position);
            return false;
        }
        slotId = sequence.at(position);
    }
    return send(PresetCommands::effectSwitch(slotId, on), "effectSwitch");
}

bool VXModelPresetControl::setPresetVol(int volume)
{
    return send(PresetCommands::setPresetVol(volume), "setPresetVol");
}

bool VXModelPresetControl::setPresetBPM(int tempo)
{
    return send(PresetCommands::setPresetBPM(tempo), "setPresetBPM");
}

bool VXModelPresetControl::setExpTarget(int index, int ctrlIndex, int target,
                                        std::optional<int> param)
{
    const int p = param.value_or(target == -1 ? -1 : 0);
    const auto [min, max] = expTargetRange(target, p);
    return send(PresetCommands::setExpTarget(index, ctrlIndex, target, p, min, max),
                "setExpTarget");
}

bool VXModelPresetControl::setExpMinValue(int index, int ctrlIndex, double value)
{
    return send(PresetCommands::setExpMinValue(index, ctrlIndex, value), "setExpMinValue");
}

bool VXModelPresetControl::setExpMaxValue(int index, int ctrlIndex, double value)
{
    return send(PresetCommands::setExpMaxValue(index, ctrlIndex, value), "setExpMaxValue");
}

bool VXModelPresetControl::setCtrlOnOff(int index, int ctrlIndex, int value)
{
    return send(PresetCommands::setCtrlOnOff(index, ctrlIndex, value), "setCtrlOnOff");
}

// ---- Preset list commands ------------------------------------------------

bool VXModelPresetControl::savePreset(int pos, const QString& name)
{
    if (!send(PresetCommands::savePreset(pos, name), "savePreset"))
        return false;
    if (pos == presetIndex && currentPreset)
        currentPreset->info.presetName = PresetCommands::savedName(name);
    return true;
}

bool VXModelPresetControl::movePreset(int to, int from)
{
    const qsizetype rows = presetList.size();
    if (to < 0 || to >= rows || from < 0 || from >= rows) {
        qCWarning(lcLink).noquote()
            << QStringLiteral("movePreset: row %1 or %2 is outside the list").arg(from).arg(to);
        return false;
    }
    const bool currentKnown = presetIndex >= 0 && presetIndex < rows;
    const qint64 currentId = currentKnown ? presetList.at(presetIndex).id : -1;
    presetList.move(from, to);
    if (from == presetIndex)
        presetIndex = to;
    if (currentKnown) {
        for (qsizetype i = 0; i < rows; ++i) {
            if (presetList.at(i).id == currentId) {
                presetIndex = int(i);
                break;
            }
        }
    }
    return send(PresetCommands::movePreset(to, from), "movePreset");
}

bool VXModelPresetControl::deletePreset(int index)
{
    return send(PresetCommands::deletePreset(index), "deletePreset");
}

bool VXModelPresetControl::copyPreset(int target, int source)
{
    const qsizetype rows = presetList.size();
    if (target < 0 || target >= rows || source < 0 || source >= rows) {
        qCWarning(lcLink).noquote()
            << QStringLiteral("copyPreset: row %1 or %2 is outside the list")
                   .arg(source)
                   .arg(target);
        return false;
    }
    const qint64 ownId = presetList.at(target).id;
    presetList[target].setpresetModel(presetList.at(source));
    presetList[target].id = ownId;
    return send(PresetCommands::copyPreset(target, source), "copyPreset");
}

// ---- User IR and clone names ---------------------------------------------

bool VXModelPresetControl::renameUserIr(int id, const QString& name)
{
    if (!send(PresetCommands::renameUserIr(id, name), "renameUserIr"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{wire::kUserIrRename});
    requestUserIrList(false);
    return true;
}

bool VXModelPresetControl::renameUserClone(int id, const QString& name)
{
    if (!send(PresetCommands::renameUserClone(id, name), "renameUserClone"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{wire::kUserCloneRename});
    requestUserCloneList(false);
    return true;
}

bool VXModelPresetControl::requestPresetExportWithIndex(int index)
{
    return send(PresetCommands::requestPresetExport(index), "requestPresetExportWithIndex");
}

// ---- Stored values -------------------------------------------------------

void VXModelPresetControl::algKnobChangeSyncValue(qint64 parameterId, double value)
{
    if (!currentPreset)
        return;
    // The stored value follows the current selection, so call this before the selection changes,
    // or use the slot-id variant.
    const std::optional<int> slotId = selectedSlotId();
    if (!slotId)
        return;
    algKnobChangeSyncValueWithSlotID(*slotId, parameterId, value);
}

void VXModelPresetControl::algKnobChangeSyncValueWithSlotID(qint64 slotId, qint64 parameterId,
                                                            double value)
{
    if (!currentPreset || !currentPreset->scene.paramValues)
        return;
    const VXDeviceDimensions& dims = currentPreset->dimensions();
    // Both indexes are checked separately because their combination could still look valid: with 8
    // parameters per slot, parameter 9 of slot 1 would land on 17, which is parameter 1 of slot 2.
    if (slotId < 0 || slotId >= dims.presetSlotCount || parameterId < 0 ||
        parameterId >= dims.slotParamCount)
        return;
    QList<double>& values = *currentPreset->scene.paramValues;
    // With 8 parameters per slot, slot 2 and parameter 3 give 2 * 8 + 3 = 19. No scene offset is
    // added, so the write lands in scene 0, which comes first in the list.
    const qint64 at = slotId * dims.slotParamCount + parameterId;
    // The list can be shorter than the dimensions suggest; a value without an entry is dropped,
    // and the list is not grown.
    if (at < values.size())
        values[at] = value;
}

} // namespace velantro
