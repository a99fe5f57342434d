#pragma once

#include "core/usb_tools/VXMapDataEle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace velantro {

// One message for the pedal: whether it asks for data (type 17) or sets it
// (type 18), its address and its payload in wire order.
struct WireCommand {
    enum class Kind { request, set };
    Kind kind = Kind::set;
    quint32 address = 0;
    VXPayload payload;
};

// The longest start of `text` whose UTF-8 form fits `maxBytes` without
// splitting a character.
QString cutUtf8(const QString& text, int maxBytes);

// The messages of the preset control, built from their values alone: no
// device, no model, no event loop. What a value means for the current preset
// (which slot a chain position holds, the range of an expression target) is
// the preset control's to find out; the field widths and the cutting of texts
// to them are kept here.
class PresetCommands {
public:
    // ---- Requests (type 17) -------------------------------------------
    static WireCommand requestPresetList();
    static WireCommand requestSelectedPreset();
    static WireCommand requestPresetModified();
    static WireCommand requestUserIrList();
    static WireCommand requestUserCloneList();
    static WireCommand requestGlobalData();
    static WireCommand requestDrumData();
    static WireCommand requestGlobalEQ();
    static WireCommand requestEqSwitch();
    static WireCommand requestPreset(int index);
    static WireCommand requestPresetExport(int index);

    // ---- Preset commands (set, wire::kPresetSingle) -------------------
    // `index` as it goes out: the preset control wraps it first.
    static WireCommand selectPreset(int index);
    static WireCommand presetRename(int index, const QString& name);
    static WireCommand editPresetStyle(int index, const QString& style);
    static WireCommand setKnobModule(int index, int value);
    static WireCommand setKnobParam(int index, int value);
    static WireCommand setFSSettings(int type, int index, int value);
    static WireCommand resetFS();
    // Positions, module and (for the paste) values go out in one byte each,
    // the low 8 bits of the value.
    static WireCommand changeEffectChain(int oldPos, int newPos, int mod, int alg);
    static WireCommand changeAlgro(int slotId, int moduleId, int value);
    static WireCommand pasteEffectChain(int oldPos, int newPos, int mod, int alg,
                                        const QList<double>& values);
    static WireCommand knobValue(int slotId, qint64 parameterId, double value);
    static WireCommand effectSwitch(int slotId, bool on);
    static WireCommand setPresetVol(int volume);
    static WireCommand setPresetBPM(int tempo);
    static WireCommand setExpTarget(int index, int ctrlIndex, int target, int param, double min,
                                    double max);
    static WireCommand setExpMinValue(int index, int ctrlIndex, double value);
    static WireCommand setExpMaxValue(int index, int ctrlIndex, double value);
    static WireCommand setCtrlOnOff(int index, int ctrlIndex, int value);

    // ---- Preset list commands -----------------------------------------
    // The name as savePreset sends it, cut to its field.
    static QString savedName(const QString& name);
    static WireCommand savePreset(int pos, const QString& name);
    static WireCommand movePreset(int to, int from);
    static WireCommand deletePreset(int index);
    static WireCommand copyPreset(int target, int source);
    // A preset's decompressed file data as preset number `index`.
    static WireCommand importPreset(int index, const QByteArray& data);

    // ---- User IR and clone names --------------------------------------
    static WireCommand renameUserIr(int id, const QString& name);
    static WireCommand renameUserClone(int id, const QString& name);
};

} // namespace velantro
