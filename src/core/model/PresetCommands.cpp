#include "PresetCommands.h"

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

VXMapDataEle int32(qint64 v)
{
    return VXMapDataEle::makeInt32(v);
}

VXMapDataEle real(double v)
{
    return VXMapDataEle::makeFloat(v);
}

VXMapDataEle nameField(const QString& name, int field)
{
    return VXMapDataEle::makeString(cutUtf8(name, field - 1), field);
}

VXMapDataEle userNameField(const QString& name)
{
    return VXMapDataEle::makeString(cutUtf8(name, kUserNameField), kUserNameField);
}

WireCommand request(quint32 address, VXPayload payload = {})
{
    return {WireCommand::Kind::request, address, std::move(payload)};
}

WireCommand set(quint32 address, VXPayload payload)
{
    return {WireCommand::Kind::set, address, std::move(payload)};
}

// A preset single value: its sub-type first, then `fields`.
WireCommand presetSingle(qint32 subType,
                         std::initializer_list<std::pair<QString, VXMapDataEle>> fields)
{
    VXPayload payload{{QStringLiteral("type"), int32(subType)}};
    for (const auto& [name, element] : fields)
        payload.insert(name, element);
    return set(wire::kPresetSingle, std::move(payload));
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

// ---- Requests ------------------------------------------------------------

WireCommand PresetCommands::requestPresetList()
{
    return request(wire::kPresetSingle,
                   {{QStringLiteral("type"), int32(wire::preset::kListBlock)}});
}

WireCommand PresetCommands::requestSelectedPreset()
{
    return request(wire::kPresetSingle, {{QStringLiteral("type"), int32(wire::preset::kSelected)}});
}

WireCommand PresetCommands::requestPresetModified()
{
    return request(wire::kGlobalSingle,
                   {{QStringLiteral("type"), int32(wire::global::kPresetModified)}});
}

WireCommand PresetCommands::requestUserIrList()
{
    return request(wire::kUserIrNames);
}

WireCommand PresetCommands::requestUserCloneList()
{
    return request(wire::kUserCloneNames);
}

WireCommand PresetCommands::requestGlobalData()
{
    return request(wire::kGlobalBlock);
}

WireCommand PresetCommands::requestDrumData()
{
    return request(wire::kDrumBlock);
}

WireCommand PresetCommands::requestGlobalEQ()
{
    return request(wire::kEqBlock);
}

WireCommand PresetCommands::requestEqSwitch()
{
    return request(wire::kEqSwitch, {{QStringLiteral("type"), int32(wire::kEqSwitch)}});
}

WireCommand PresetCommands::requestPreset(int index)
{
    return request(wire::kCurrentPreset, {{QStringLiteral("index"), int32(index)}});
}

WireCommand PresetCommands::requestPresetExport(int index)
{
    return request(wire::kPresetTransfer, {{QStringLiteral("index"), int32(index)}});
}

// ---- Preset commands -----------------------------------------------------

WireCommand PresetCommands::selectPreset(int index)
{
    return presetSingle(wire::preset::kSelected, {{QStringLiteral("index"), int32(index)}});
}

WireCommand PresetCommands::presetRename(int index, const QString& name)
{
    return presetSingle(wire::preset::kName,
                        {{QStringLiteral("index"), int32(index)},
                         {QStringLiteral("presetName"), nameField(name, kPresetNameField)}});
}

WireCommand PresetCommands::editPresetStyle(int index, const QString& style)
{
    return presetSingle(wire::preset::kStyle,
                        {{QStringLiteral("index"), int32(index)},
                         {QStringLiteral("style"), nameField(style, kStyleField)}});
}

WireCommand PresetCommands::setKnobModule(int index, int value)
{
    return presetSingle(wire::preset::kQuickKnobTarget, {{QStringLiteral("index"), int32(index)},
                                                         {QStringLiteral("value"), int32(value)}});
}

WireCommand PresetCommands::setKnobParam(int index, int value)
{
    return presetSingle(wire::preset::kQuickKnobParam, {{QStringLiteral("index"), int32(index)},
                                                        {QStringLiteral("value"), int32(value)}});
}

WireCommand PresetCommands::setFSSettings(int type, int index, int value)
{
    return presetSingle(
        type, {{QStringLiteral("index"), int32(index)}, {QStringLiteral("value"), int32(value)}});
}

WireCommand PresetCommands::resetFS()
{
    return presetSingle(wire::preset::kFootswitchBlock, {});
}

WireCommand PresetCommands::changeEffectChain(int oldPos, int newPos, int mod, int alg)
{
    return presetSingle(wire::preset::kChainMove, {{QStringLiteral("old"), byte1(oldPos)},
                                                   {QStringLiteral("new"), byte1(newPos)},
                                                   {QStringLiteral("mod"), byte1(mod)},
                                                   {QStringLiteral("alg"), int32(alg)}});
}

WireCommand PresetCommands::changeAlgro(int slotId, int moduleId, int value)
{
    return presetSingle(wire::preset::kChainAlgorithm,
                        {{QStringLiteral("index"), byte1(slotId)},
                         {QStringLiteral("moduleId"), byte1(moduleId)},
                         {QStringLiteral("value"), int32(value)}});
}

WireCommand PresetCommands::pasteEffectChain(int oldPos, int newPos, int mod, int alg,
                                             const QList<double>& values)
{
    return presetSingle(
        wire::preset::kChainPaste,
        {{QStringLiteral("old"), byte1(oldPos)},
         {QStringLiteral("new"), byte1(newPos)},
         {QStringLiteral("mod"), byte1(mod)},
         {QStringLiteral("alg"), int32(alg)},
         {QStringLiteral("para"), VXMapDataEle::makeFloatArray(values, int(4 * values.size()))}});
}

WireCommand PresetCommands::knobValue(int slotId, qint64 parameterId, double value)
{
    return presetSingle(wire::preset::kKnobValue,
                        {{QStringLiteral("index"), int32(slotId)},
                         {QStringLiteral("paraIndex"), int32(parameterId)},
                         {QStringLiteral("value"), real(value)}});
}

WireCommand PresetCommands::effectSwitch(int slotId, bool on)
{
    return presetSingle(wire::preset::kSlotSwitch, {{QStringLiteral("index"), int32(slotId)},
                                                    {QStringLiteral("value"), int32(on ? 1 : 0)}});
}

WireCommand PresetCommands::setPresetVol(int volume)
{
    return presetSingle(wire::preset::kVolume, {{QStringLiteral("value"), int32(volume)}});
}

WireCommand PresetCommands::setPresetBPM(int tempo)
{
    return presetSingle(wire::preset::kTempo, {{QStringLiteral("value"), int32(tempo)}});
}

WireCommand PresetCommands::setExpTarget(int index, int ctrlIndex, int target, int param,
                                         double min, double max)
{
    return presetSingle(wire::preset::kExpTarget, {{QStringLiteral("index"), int32(index)},
                                                   {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                                                   {QStringLiteral("target"), int32(target)},
                                                   {QStringLiteral("param"), int32(param)},
                                                   {QStringLiteral("min"), real(min)},
                                                   {QStringLiteral("max"), real(max)}});
}

WireCommand PresetCommands::setExpMinValue(int index, int ctrlIndex, double value)
{
    return presetSingle(wire::preset::kExpMin, {{QStringLiteral("index"), int32(index)},
                                                {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                                                {QStringLiteral("value"), real(value)}});
}

WireCommand PresetCommands::setExpMaxValue(int index, int ctrlIndex, double value)
{
    return presetSingle(wire::preset::kExpMax, {{QStringLiteral("index"), int32(index)},
                                                {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                                                {QStringLiteral("value"), real(value)}});
}

WireCommand PresetCommands::setCtrlOnOff(int index, int ctrlIndex, int value)
{
    return presetSingle(wire::preset::kCtrl, {{QStringLiteral("index"), int32(index)},
                                              {QStringLiteral("ctrlIndex"), int32(ctrlIndex)},
                                              {QStringLiteral("value"), int32(value)}});
}

// ---- Preset list commands ------------------------------------------------

QString PresetCommands::savedName(const QString& name)
{
    return cutUtf8(name, kPresetNameField - 1);
}

WireCommand PresetCommands::savePreset(int pos, const QString& name)
{
    return set(wire::kSavePreset,
               {{QStringLiteral("pos"), int32(pos)},
                {QStringLiteral("presetName"), nameField(name, kPresetNameField)}});
}

WireCommand PresetCommands::movePreset(int to, int from)
{
    return set(wire::kMovePreset, {{QStringLiteral("oldIndex"), int32(from)},
                                   {QStringLiteral("newIndex"), int32(to)}});
}

WireCommand PresetCommands::deletePreset(int index)
{
    return set(wire::kDeletePreset, {{QStringLiteral("index"), int32(index)}});
}

WireCommand PresetCommands::copyPreset(int target, int source)
{
    // Which index the pedal reads as the destination is to be confirmed with
    // the pedal; the source goes first.
    return set(wire::kCopyPreset,
               {{QStringLiteral("src"), int32(source)}, {QStringLiteral("des"), int32(target)}});
}

WireCommand PresetCommands::importPreset(int index, const QByteArray& data)
{
    QList<qint64> bytes;
    bytes.reserve(data.size());
    for (char c : data)
        bytes.append(static_cast<quint8>(c));
    const int size = int(data.size());
    return set(wire::kPresetTransfer,
               {{QStringLiteral("index"), int32(index)},
                {QStringLiteral("data"),
                 VXMapDataEle::makeIntArray(std::move(bytes), size, QStringLiteral("int8Array"))}});
}

// ---- User IR and clone names ---------------------------------------------

WireCommand PresetCommands::renameUserIr(int id, const QString& name)
{
    return set(wire::kUserIrRename,
               {{QStringLiteral("id"), int32(id)}, {QStringLiteral("name"), userNameField(name)}});
}

WireCommand PresetCommands::renameUserClone(int id, const QString& name)
{
    return set(wire::kUserCloneRename,
               {{QStringLiteral("id"), int32(id)}, {QStringLiteral("name"), userNameField(name)}});
}

} // namespace velantro
