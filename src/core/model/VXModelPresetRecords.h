#pragma once

#include "StrictJson.h"

#include <QList>
#include <QString>

#include <optional>

namespace velantro {

// The records of one parsed preset. A list stays absent (nullopt) until a
// block or a single-value report fills it, and a reader replaces it whole.
// Index layouts (S = presetSlotCount, C = presetCtrlCount, P = slotParamCount):
// slot lists are indexed by slot id, the chain sequence by chain position
// (-1 an empty position); a knob value of slot s, parameter ID k is
// paramValues[s * P + k]; CTRL assignment c of slot s is
// ctrlTargetSlot[s + c * S]; expression entry a of group g is g * 3 + a.

using IntList = std::optional<QList<int>>;
using RealList = std::optional<QList<double>>;

struct VXModelPresetInfo {
    QString presetName;
    QString style;
    bool operator==(const VXModelPresetInfo&) const = default;
};

struct VXModelPresetScene {
    RealList paramValues; // every scene, scene 0 first
    std::optional<int> presetVol;
    std::optional<int> presetBPM;
    bool operator==(const VXModelPresetScene&) const = default;
};

struct VXModelPresetQKnob {
    IntList quickAccessKnobTargetObject;     // one entry per quick knob
    IntList quickAccessKnobTargetAlgorParam; // one entry per quick knob

    Json toMap() const;
    QString toJson() const;
    static VXModelPresetQKnob fromMap(const Json& map);
    bool operator==(const VXModelPresetQKnob&) const = default;
};

struct VXModelPresetFS {
    IntList stompFSClick;   // presetFSCount entries
    IntList stompFSHold;    // presetFSCount entries
    IntList stompFSABClick; // presetFSABCount entries

    Json toMap() const;
    QString toJson() const;
    static VXModelPresetFS fromMap(const Json& map);
    bool operator==(const VXModelPresetFS&) const = default;
};

struct VXModelPresetSlot {
    IntList effectSlotSequence; // slot id per chain position, -1 empty
    IntList effectSlotModule;   // module (category) id per slot id
    IntList effectSlotAlgro;    // algorithm id (fxid) per slot id
    IntList effectSlotState;    // 1 on, per slot id
    std::optional<int> effectAddedSlotId;

    Json toMap() const;
    QString toJson() const;
    static VXModelPresetSlot fromMap(const Json& map);
    bool operator==(const VXModelPresetSlot&) const = default;
};

struct VXModelPresetExp {
    std::optional<int> expABMode;
    IntList expTargetAlgorObjectList; // 9 entries
    IntList expTargetAlgorEffectNum;  // 9 entries
    RealList expTargetAlgorMin;       // 9 entries
    RealList expTargetAlgorMax;       // 9 entries

    Json toMap() const;
    QString toJson() const;
    static VXModelPresetExp fromMap(const Json& map);
    bool operator==(const VXModelPresetExp&) const = default;
};

struct VXModelPresetCtrl {
    IntList ctrlLED;        // presetCtrlCount entries, raw bytes 0..255
    IntList ctrlTargetSlot; // presetSlotCount * presetCtrlCount entries, raw bytes

    Json toMap() const;
    QString toJson() const;
    static VXModelPresetCtrl fromMap(const Json& map);
    bool operator==(const VXModelPresetCtrl&) const = default;
};

struct VXModelPresetVersionInfo {
    bool operator==(const VXModelPresetVersionInfo&) const = default;
};

} // namespace velantro
