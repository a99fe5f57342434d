#include "VXModelPresetControl.h"
#include "VXPresetControlWire.h"

#include "EventBus/GlobalEventBus.h"
#include "VXDeviceDimensions.h"
#include "common/Console.h"
#include "common/WindowContext.h"
#include "usb_tools/VXDeviceManager.h"
#include "usb_tools/VXMapDataEle.h"

namespace velantro {

using namespace presetwire;

namespace {

constexpr quint32 kSaveAddress = 0x05000001;
constexpr quint32 kMoveAddress = 0x05000003;
constexpr quint32 kDeleteAddress = 0x05000005;
constexpr quint32 kCopyAddress = 0x05000006;
constexpr quint32 kRenameIrAddress = 0x14000002;
constexpr quint32 kRenameCloneAddress = 0x18000002;

constexpr qint64 kRenameType = 0x01010001;
constexpr qint64 kStyleType = 0x01010004;
constexpr qint64 kKnobModuleType = 0x01020001;
constexpr qint64 kKnobParamType = 0x01020002;
constexpr qint64 kResetFsType = 0x01030004;
constexpr qint64 kChainType = 0x01040001;
constexpr qint64 kAlgroType = 0x01040002;
constexpr qint64 kPasteType = 0x01040003;
constexpr qint64 kKnobValueType = 0x01050001;
constexpr qint64 kSwitchType = 0x01050002;
constexpr qint64 kVolumeType = 0x01050003;
constexpr qint64 kTempoType = 0x01050004;
constexpr qint64 kExpTargetType = 0x01070002;
constexpr qint64 kExpMinType = 0x01070003;
constexpr qint64 kExpMaxType = 0x01070004;
constexpr qint64 kCtrlType = 0x01080001;

// Preset names (at most 16 characters) travel in 17 bytes, so one byte of
// the field stays zero. User IR and clone names (also at most 16 characters)
// have a 16-byte field, and style fields are read up to their length: those
// are filled whole.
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
    return int32(subType);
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
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kRenameType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("presetName"), nameField(name, kPresetNameField)}},
                   "presetRename");
}

bool VXModelPresetControl::editPresetStyle(int index, const QString& style)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kStyleType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("style"),
                     VXMapDataEle::makeString(cutUtf8(style, kStyleField), kStyleField)}},
                   "editPresetStyle");
}

bool VXModelPresetControl::setKnobModule(int index, int value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kKnobModuleType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("value"), int32(value)}},
                   "setKnobModule");
}

bool VXModelPresetControl::setKnobParam(int index, int value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kKnobParamType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("value"), int32(value)}},
                   "setKnobParam");
}

bool VXModelPresetControl::setFSSettings(int type, int index, int value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(type)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("value"), int32(value)}},
                   "setFSSettings");
}

bool VXModelPresetControl::resetFS()
{
    return sendSet(kPresetSingleAddress, {{QStringLiteral("type"), typeOf(kResetFsType)}},
                   "resetFS");
}

bool VXModelPresetControl::changeEffectChain(int oldPos, int newPos, int mod, int alg)
{
    consoleLine(
        QStringLiteral("changeEffectChain: %1 %2 %3 %4").arg(oldPos).arg(newPos).arg(mod).arg(alg));
    if (!VXDeviceManager::instance(m_context).getCurrentDevice())
        return false;
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kChainType)},
                    {QStringLiteral("old"), byte1(oldPos)},
                    {QStringLiteral("new"), byte1(newPos)},
                    {QStringLiteral("mod"), byte1(mod)},
                    {QStringLiteral("alg"), int32(alg)}},
                   "changeEffectChain");
}

bool VXModelPresetControl::changeAlgro(int index, int moduleId, int value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kAlgroType)},
                    {QStringLiteral("index"), byte1(index)},
                    {QStringLiteral("moduleId"), byte1(moduleId)},
                    {QStringLiteral("value"), int32(value)}},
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
        {QStringLiteral("type"), typeOf(kPasteType)},
        {QStringLiteral("old"), byte1(oldPos)},
        {QStringLiteral("new"), byte1(newPos)},
        {QStringLiteral("mod"), byte1(mod)},
        {QStringLiteral("alg"), int32(alg)},
        {QStringLiteral("para"), VXMapDataEle::makeFloatArray(values, int(4 * values.size()))}};
    return requestAndWait(
        kPasteType,
        [this, &payload] { return sendSet(kPresetSingleAddress, payload, "pasteEffectChain"); },
        std::move(done));
}

bool VXModelPresetControl::algKnobChangeValue(qint64 parameterId, double value)
{
    const std::optional<int> slotId = selectedSlotId();
    if (!slotId) {
        consoleLine(QStringLiteral("algKnobChangeValue: no effect selected, nothing sent"));
        return false;
    }
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kKnobValueType)},
                    {QStringLiteral("index"), int32(*slotId)},
                    {QStringLiteral("paraIndex"), int32(parameterId)},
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
            consoleLine(
                QStringLiteral("effectSwitch: position %1 is outside the chain, nothing sent")
                    .arg(position));
            return false;
        }
        slotId = sequence.at(position);
    }
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kSwitchType)},
                    {QStringLiteral("index"), int32(slotId)},
                    {QStringLiteral("value"), int32(on ? 1 : 0)}},
                   "effectSwitch");
}

bool VXModelPresetControl::setPresetVol(int volume)
{
    return sendSet(
        kPresetSingleAddress,
        {{QStringLiteral("type"), typeOf(kVolumeType)}, {QStringLiteral("value"), int32(volume)}},
        "setPresetVol");
}

bool VXModelPresetControl::setPresetBPM(int tempo)
{
    return sendSet(
        kPresetSingleAddress,
        {{QStringLiteral("type"), typeOf(kTempoType)}, {QStringLiteral("value"), int32(tempo)}},
        "setPresetBPM");
}

bool VXModelPresetControl::setExpTarget(int index, int ctrlIndex, int target,
                                        std::optional<int> param)
{
    const int p = param.value_or(target == -1 ? -1 : 0);
    const auto [min, max] = expTargetRange(target, p);
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kExpTargetType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                    {QStringLiteral("target"), int32(target)},
                    {QStringLiteral("param"), int32(p)},
                    {QStringLiteral("min"), real(min)},
                    {QStringLiteral("max"), real(max)}},
                   "setExpTarget");
}

bool VXModelPresetControl::setExpMinValue(int index, int ctrlIndex, double value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kExpMinType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                    {QStringLiteral("value"), real(value)}},
                   "setExpMinValue");
}

bool VXModelPresetControl::setExpMaxValue(int index, int ctrlIndex, double value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kExpMaxType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                    {QStringLiteral("value"), real(value)}},
                   "setExpMaxValue");
}

bool VXModelPresetControl::setCtrlOnOff(int index, int ctrlIndex, int value)
{
    return sendSet(kPresetSingleAddress,
                   {{QStringLiteral("type"), typeOf(kCtrlType)},
                    {QStringLiteral("index"), int32(index)},
                    {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                    {QStringLiteral("value"), int32(value)}},
                   "setCtrlOnOff");
}

// ---- Preset list commands ------------------------------------------------

bool VXModelPresetControl::savePreset(int pos, const QString& name)
{
    const QString cut = cutUtf8(name, kPresetNameField - 1);
    if (!sendSet(kSaveAddress,
                 {{QStringLiteral("pos"), int32(pos)},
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
        consoleLine(
            QStringLiteral("movePreset: row %1 or %2 is outside the list").arg(from).arg(to));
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
    return sendSet(
        kMoveAddress,
        {{QStringLiteral("oldIndex"), int32(from)}, {QStringLiteral("newIndex"), int32(to)}},
        "movePreset");
}

bool VXModelPresetControl::deletePreset(int index)
{
    return sendSet(kDeleteAddress, {{QStringLiteral("index"), int32(index)}}, "deletePreset");
}

bool VXModelPresetControl::copyPreset(int target, int source)
{
    const qsizetype rows = presetList.size();
    if (target < 0 || target >= rows || source < 0 || source >= rows) {
        consoleLine(
            QStringLiteral("copyPreset: row %1 or %2 is outside the list").arg(source).arg(target));
        return false;
    }
    const qint64 ownId = presetList.at(target).id;
    presetList[target].setpresetModel(presetList.at(source));
    presetList[target].id = ownId;
    // Which index the pedal reads as the destination is to be confirmed with
    // the pedal; the source goes first.
    return sendSet(kCopyAddress,
                   {{QStringLiteral("src"), int32(source)}, {QStringLiteral("des"), int32(target)}},
                   "copyPreset");
}

// ---- User IR and clone names ---------------------------------------------

bool VXModelPresetControl::renameUserIr(int id, const QString& name)
{
    if (!sendSet(kRenameIrAddress,
                 {{QStringLiteral("id"), int32(id)}, {QStringLiteral("name"), userNameField(name)}},
                 "renameUserIr"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{kRenameIrAddress});
    requestUserIrList(false);
    return true;
}

bool VXModelPresetControl::renameUserClone(int id, const QString& name)
{
    if (!sendSet(kRenameCloneAddress,
                 {{QStringLiteral("id"), int32(id)}, {QStringLiteral("name"), userNameField(name)}},
                 "renameUserClone"))
        return false;
    m_context.bus().fire(VXMessageNoticeEvent{kRenameCloneAddress});
    requestUserCloneList(false);
    return true;
}

bool VXModelPresetControl::requestPresetExportWithIndex(int index)
{
    return sendRequest(kPresetTransferAddress, {{QStringLiteral("index"), int32(index)}},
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
