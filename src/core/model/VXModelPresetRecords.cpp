/*
 * Converts the quick-knob, footswitch, expression, CTRL and slot records of a preset to JSON
 * objects and back. In each record toMap and fromMap mirror each other under the same keys, and
 * toJson is the text form of toMap. Absent values are passed to the shared helpers as they are, so
 * these methods make no decisions about them.
 */
#include "VXModelPresetRecords.h"

namespace velantro {

// Members are written in this order; readers find them by name.

Json VXModelPresetQKnob::toMap() const
{
    Json map = Json::object();
    map["quickAccessKnobTargetObject"] = intListToJson(quickAccessKnobTargetObject);
    map["quickAccessKnobTargetAlgorParam"] = intListToJson(quickAccessKnobTargetAlgorParam);
    return map;
}

// Builds a new record from the map and merges nothing into an existing one. The keys are plain
// strings repeated in toMap, so renaming one means changing both places, and data written under
// the old key would no longer be found.
VXModelPresetQKnob VXModelPresetQKnob::fromMap(const Json& map)
{
    VXModelPresetQKnob r;
    r.quickAccessKnobTargetObject = readIntListOrNull(map, "quickAccessKnobTargetObject");
    r.quickAccessKnobTargetAlgorParam = readIntListOrNull(map, "quickAccessKnobTargetAlgorParam");
    return r;
}

Json VXModelPresetFS::toMap() const
{
    Json map = Json::object();
    map["stompFSClick"] = intListToJson(stompFSClick);
    map["stompFSHold"] = intListToJson(stompFSHold);
    map["stompFSABClick"] = intListToJson(stompFSABClick);
    return map;
}

// List lengths are not compared with the footswitch counts here, so code that indexes these lists
// must check their size itself.
VXModelPresetFS VXModelPresetFS::fromMap(const Json& map)
{
    VXModelPresetFS r;
    r.stompFSClick = readIntListOrNull(map, "stompFSClick");
    r.stompFSHold = readIntListOrNull(map, "stompFSHold");
    r.stompFSABClick = readIntListOrNull(map, "stompFSABClick");
    return r;
}

Json VXModelPresetExp::toMap() const
{
    Json map = Json::object();
    map["expABMode"] = optionalIntToJson(expABMode);
    map["expTargetAlgorObjectList"] = intListToJson(expTargetAlgorObjectList);
    map["expTargetAlgorEffectNum"] = intListToJson(expTargetAlgorEffectNum);
    // The bounds go through the real-number helpers, while targets and parameter numbers stay
    // integers. fromMap has to use the same kinds, or fractional limits would be lost.
    map["expTargetAlgorMin"] = realListToJson(expTargetAlgorMin);
    map["expTargetAlgorMax"] = realListToJson(expTargetAlgorMax);
    return map;
}

VXModelPresetExp VXModelPresetExp::fromMap(const Json& map)
{
    VXModelPresetExp r;
    r.expABMode = readOptionalInt(map, "expABMode");
    r.expTargetAlgorObjectList = readIntListOrNull(map, "expTargetAlgorObjectList");
    r.expTargetAlgorEffectNum = readIntListOrNull(map, "expTargetAlgorEffectNum");
    r.expTargetAlgorMin = readRealListOrNull(map, "expTargetAlgorMin");
    r.expTargetAlgorMax = readRealListOrNull(map, "expTargetAlgorMax");
    return r;
}

Json VXModelPresetCtrl::toMap() const
{
    Json map = Json::object();
    map["ctrlLED"] = intListToJson(ctrlLED);
    map["ctrlTargetSlot"] = intListToJson(ctrlTargetSlot);
    return map;
}

// Restores the flat ctrlTargetSlot list without its dimensions. Finding an entry still takes the
// slot count from elsewhere.
VXModelPresetCtrl VXModelPresetCtrl::fromMap(const Json& map)
{
    VXModelPresetCtrl r;
    r.ctrlLED = readIntListOrNull(map, "ctrlLED");
    r.ctrlTargetSlot = readIntListOrNull(map, "ctrlTargetSlot");
    return r;
}

// Writes the chain order next to the per-slot lists without resolving it, so slot ids in the
// sequence keep pointing into the other three.
Json VXModelPresetSlot::toMap() const
{
    Json map = Json::object();
    map["effectSlotSequence"] = intListToJson(effectSlotSequence);
    map["effectSlotModule"] = intListToJson(effectSlotModule);
    map["effectSlotAlgro"] = intListToJson(effectSlotAlgro);
    map["effectSlotState"] = intListToJson(effectSlotState);
    map["effectAddedSlotId"] = optionalIntToJson(effectAddedSlotId);
    return map;
}

VXModelPresetSlot VXModelPresetSlot::fromMap(const Json& map)
{
    VXModelPresetSlot r;
    r.effectSlotSequence = readIntListOrNull(map, "effectSlotSequence");
    r.effectSlotModule = readIntListOrNull(map, "effectSlotModule");
    r.effectSlotAlgro = readIntListOrNull(map, "effectSlotAlgro");
    r.effectSlotState = readIntListOrNull(map, "effectSlotState");
    r.effectAddedSlotId = readOptionalInt(map, "effectAddedSlotId");
    return r;
}

// Goes through toMap, as the other toJson methods do, so a field added there appears in the text
// too.
QString VXModelPresetQKnob::toJson() const
{
    return jsonText(toMap());
}
QString VXModelPresetFS::toJson() const
{
    return jsonText(toMap());
}
QString VXModelPresetExp::toJson() const
{
    return jsonText(toMap());
}
QString VXModelPresetCtrl::toJson() const
{
    return jsonText(toMap());
}
QString VXModelPresetSlot::toJson() const
{
    return jsonText(toMap());
}

} // namespace velantro
