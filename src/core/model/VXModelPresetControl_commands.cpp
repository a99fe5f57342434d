#include "VXModelPresetControl.h"

#include "VXDeviceDimensions.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "core/usb_tools/VXMapDataEle.h"
#include "core/usb_tools/VXWire.h"

namespace velantro {

namespace {

// Preset names (at most 16 characters) travel in 17 bytes and styles in 10,
// each with room for its terminating zero: the pedal keeps one byte less than
// the field and echoes a style that fills it as empty. User IR and clone names
// (also at most 16 characters) have a 16-byte field that is filled whole.
constexpr int kPresetNameField = 17;
constexpr int kUserNameField = 16;
constexpr int kStyleField = 10;

VXMapDataEle byte1(qint64 v)
{
    return VXMapDataEle::makeInt(v, 1);
}

VXMapDataEle real(double v)
{
    return VXMapDataEle::makeFloat(v);
}

VXMapDataEle typeOf(qint64 subType)
{
    return VXMapDataEle::makeInt32(subType);
}

} // namespace

QString cutUtf8(const QString& text, int maxBytes)
{
    QString out;
    int used = 0;
    for (const uint code : text.toUcs4()) {
        const char32_t c = code;
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (used + size > maxBytes)
            break;
        used += size;
        out.append(QString::fromUcs4(&c, 1));
    }
    return out;
}

namespace {

VXMapDataEle nameField(const QString& name, int field)
{
    return VXMapDataEle::makeString(cutUtf8(name, field - 1), field);
}

VXMapDataEle userNameField(const QString& name)
{
    return VXMapDataEle::makeString(cutUtf8(name, kUserNameField), kUserNameField);
}

} // namespace

// ---- Preset commands -----------------------------------------------------

bool VXModelPresetControl::presetRename(int index, const QString& name)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kName)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("presetName"), nameField(name, kPresetNameField)}},
                   "presetRename");
}

bool VXModelPresetControl::editPresetStyle(int index, const QString& style)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kStyle)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("style"),
                     VXMapDataEle::makeString(cutUtf8(style, kStyleField - 1), kStyleField)}},
                   "editPresetStyle");
}

bool VXModelPresetControl::setKnobModule(int index, int value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kQuickKnobTarget)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(value)}},
                   "setKnobModule");
}

bool VXModelPresetControl::setKnobParam(int index, int value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kQuickKnobParam)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(value)}},
                   "setKnobParam");
}

bool VXModelPresetControl::setFSSettings(int type, int index, int value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(type)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(value)}},
                   "setFSSettings");
}

bool VXModelPresetControl::resetFS()
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kFootswitchBlock)}}, "resetFS");
}

bool VXModelPresetControl::changeEffectChain(int oldPos, int newPos, int mod, int alg)
{
    consoleLine(
        QStringLiteral("changeEffectChain: %1 %2 %3 %4").arg(oldPos).arg(newPos).arg(mod).arg(alg));
    if (!VXDeviceManager::instance(m_context).getCurrentDevice())
        return false;
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kChainMove)},
                    {QStringLiteral("old"), byte1(oldPos)},
                    {QStringLiteral("new"), byte1(newPos)},
                    {QStringLiteral("mod"), byte1(mod)},
                    {QStringLiteral("alg"), VXMapDataEle::makeInt32(alg)}},
                   "changeEffectChain");
}

bool VXModelPresetControl::changeAlgro(int index, int moduleId, int value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kChainAlgorithm)},
                    {QStringLiteral("index"), byte1(index)},
                    {QStringLiteral("moduleId"), byte1(moduleId)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(value)}},
                   "changeAlgro");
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
    const VXPayload payload{
        {QStringLiteral("type"), typeOf(wire::preset::kChainPaste)},
        {QStringLiteral("old"), byte1(oldPos)},
        {QStringLiteral("new"), byte1(newPos)},
        {QStringLiteral("mod"), byte1(mod)},
        {QStringLiteral("alg"), VXMapDataEle::makeInt32(alg)},
        {QStringLiteral("para"), VXMapDataEle::makeFloatArray(values, int(4 * values.size()))}};
    return requestAndWait(
        wire::preset::kChainPaste,
        [this, &payload] { return sendSet(wire::kPresetSingle, payload, "pasteEffectChain"); },
        std::move(done));
}

bool VXModelPresetControl::algKnobChangeValue(qint64 parameterId, double value)
{
    const std::optional<int> slotId = selectedSlotId();
    if (!slotId) {
        qCInfo(lcLink).noquote() << QStringLiteral(
            "algKnobChangeValue: no effect selected, nothing sent");
        return false;
    }
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kKnobValue)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(*slotId)},
                    {QStringLiteral("paraIndex"), VXMapDataEle::makeInt32(parameterId)},
                    {QStringLiteral("value"), real(value)}},
                   "algKnobChangeValue");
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
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kSlotSwitch)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(slotId)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(on ? 1 : 0)}},
                   "effectSwitch");
}

bool VXModelPresetControl::setPresetVol(int volume)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kVolume)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(volume)}},
                   "setPresetVol");
}

bool VXModelPresetControl::setPresetBPM(int tempo)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kTempo)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(tempo)}},
                   "setPresetBPM");
}

bool VXModelPresetControl::setExpTarget(int index, int ctrlIndex, int target,
                                        std::optional<int> param)
{
    const int p = param.value_or(target == -1 ? -1 : 0);
    const auto [min, max] = expTargetRange(target, p);
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kExpTarget)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("ctrlIndex"), VXMapDataEle::makeInt32(ctrlIndex)},
                    {QStringLiteral("target"), VXMapDataEle::makeInt32(target)},
                    {QStringLiteral("param"), VXMapDataEle::makeInt32(p)},
                    {QStringLiteral("min"), real(min)},
                    {QStringLiteral("max"), real(max)}},
                   "setExpTarget");
}

bool VXModelPresetControl::setExpMinValue(int index, int ctrlIndex, double value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kExpMin)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("ctrlIndex"), VXMapDataEle::makeInt32(ctrlIndex)},
                    {QStringLiteral("value"), real(value)}},
                   "setExpMinValue");
}

bool VXModelPresetControl::setExpMaxValue(int index, int ctrlIndex, double value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kExpMax)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("ctrlIndex"), VXMapDataEle::makeInt32(ctrlIndex)},
                    {QStringLiteral("value"), real(value)}},
                   "setExpMaxValue");
}

bool VXModelPresetControl::setCtrlOnOff(int index, int ctrlIndex, int value)
{
    return sendSet(wire::kPresetSingle,
                   {{QStringLiteral("type"), typeOf(wire::preset::kCtrl)},
                    {QStringLiteral("index"), VXMapDataEle::makeInt32(index)},
                    {QStringLiteral("ctrlIndex"), VXMapDataEle::makeInt32(ctrlIndex)},
                    {QStringLiteral("value"), VXMapDataEle::makeInt32(value)}},
                   "setCtrlOnOff");
}

// ---- Preset list commands ------------------------------------------------

bool VXModelPresetControl::savePreset(int pos, const QString& name)
{
    const QString cut = cutUtf8(name, kPresetNameField - 1);
    if (!sendSet(wire::kSavePreset,
                 {{QStringLiteral("pos"), VXMapDataEle::makeInt32(pos)},
                  {QStringLiteral("presetName"), VXMapDataEle::makeString(cut, kPresetNameField)}},
                 "savePreset"))
        return false;
    if (pos == presetIndex && currentPreset)
        currentPreset->info.presetName = cut;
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
    return sendSet(wire::kMovePreset,
                   {{QStringLiteral("oldIndex"), VXMapDataEle::makeInt32(from)},
                    {QStringLiteral("newIndex"), VXMapDataEle::makeInt32(to)}},
                   "movePreset");
}

bool VXModelPresetControl::deletePreset(int index)
{
    return sendSet(wire::kDeletePreset, {{QStringLiteral("index"), VXMapDataEle::makeInt32(index)}},
                   "deletePreset");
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
    // Which index the pedal reads as the destination is to be confirmed with
    // the pedal; the source goes first.
    return sendSet(wire::kCopyPreset,
                   {{QStringLiteral("src"), VXMapDataEle::makeInt32(source)},
                    {QStringLiteral("des"), VXMapDataEle::makeInt32(target)}},
                   "copyPreset");
}

// ---- User IR and clone names ---------------------------------------------

bool VXModelPresetControl::renameUserIr(int id, const QString& name)
{
    if (!sendSet(wire::kUserIrRename,
                 {{QStringLiteral("id"), VXMapDataEle::makeInt32(id)},
                  {QStringLiteral("name"), userNameField(name)}},
                 "renameUserIr"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{wire::kUserIrRename});
    requestUserIrList(false);
    return true;
}

bool VXModelPresetControl::renameUserClone(int id, const QString& name)
{
    if (!sendSet(wire::kUserCloneRename,
                 {{QStringLiteral("id"), VXMapDataEle::makeInt32(id)},
                  {QStringLiteral("name"), userNameField(name)}},
                 "renameUserClone"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{wire::kUserCloneRename});
    requestUserCloneList(false);
    return true;
}

bool VXModelPresetControl::requestPresetExportWithIndex(int index)
{
    return sendRequest(wire::kPresetTransfer,
                       {{QStringLiteral("index"), VXMapDataEle::makeInt32(index)}},
                       "requestPresetExportWithIndex");
}

// ---- Stored values -------------------------------------------------------

void VXModelPresetControl::algKnobChangeSyncValue(qint64 parameterId, double value)
{
    if (!currentPreset)
        return;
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
    if (slotId < 0 || slotId >= dims.presetSlotCount || parameterId < 0 ||
        parameterId >= dims.slotParamCount)
        return;
    QList<double>& values = *currentPreset->scene.paramValues;
    const qint64 at = slotId * dims.slotParamCount + parameterId;
    if (at < values.size())
        values[at] = value;
}

} // namespace velantro
