#pragma once

#include <QtGlobal>

namespace velantro {

// What the catalogue needs of the command layer when a knob changes. The
// catalogue is a window service and the preset control a per-connection
// object, so the catalogue holds a provider (VXModelManagerCenter::
// setKnobCommandsProvider) and asks it at every change; no provider, or a
// provider that gives nullptr, means no command is issued (a console line says so).
class VXKnobCommands {
public:
    virtual ~VXKnobCommands() = default;

    // Sends a knob change for the slot at the selected chain position.
    // False when it could not be sent.
    virtual bool algKnobChangeValue(qint64 parameterId, double value) = 0;
    // Stores a value into the current preset for the slot at the selected chain
    // position; sends nothing.
    virtual void algKnobChangeSyncValue(qint64 parameterId, double value) = 0;
    // Stores a value into the current preset for `slotId`; sends nothing.
    virtual void algKnobChangeSyncValueWithSlotID(qint64 slotId, qint64 parameterId,
                                                  double value) = 0;

    // Module id and algorithm id of a slot of the current preset; -1 each when
    // the slot id is -1, there is no current preset or it has no such slot.
    struct SlotModel {
        qint64 moduleId = -1;
        qint64 algorithmId = -1;
    };
    virtual SlotModel slotModel(qint64 slotId) const = 0;
};

} // namespace velantro
