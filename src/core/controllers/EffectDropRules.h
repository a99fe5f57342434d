#pragma once

#include "Effect.h"

namespace velantro {

class EffectController;

// The drop zone of a chain item.
enum class EffectOnWillAccptState { left, middle, right };

// What a drag carries besides the view shown as its preview. A palette drag
// carries a new entry with isInsert and isAdd; a chain item drag its own
// entry with isMove.
struct EffectDragFlags {
    Effect effect;
    bool isInsert = false;
    bool isAdd = false;
    bool isMove = false;
};

// Where a drop lands: on an item (its chain position and zone) or on one of
// the empty halves of the chain area.
enum class DropTarget { item, leftHalf, rightHalf };
struct DropPlace {
    DropTarget target = DropTarget::item;
    EffectOnWillAccptState zone = EffectOnWillAccptState::middle;
    int itemPosition = -1; // for target item
    int entryCount = 0;    // entries in the chain
};

// The controller operation a drop asks for.
enum class ChainOp { none, add, insert, cover, move };
struct ChainCall {
    ChainOp op = ChainOp::none;
    Effect effect;     // add, insert, cover
    int position = -1; // insert, cover
    int from = -1;     // move
    int to = -1;       // move
    bool operator==(const ChainCall&) const = default;

    static ChainCall with(ChainOp op, const Effect& effect, int position = -1)
    {
        ChainCall c;
        c.op = op;
        c.effect = effect;
        c.position = position;
        return c;
    }
    static ChainCall move(int from, int to)
    {
        ChainCall c;
        c.op = ChainOp::move;
        c.from = from;
        c.to = to;
        return c;
    }
};

// The zone for a dragged image whose left edge is at `draggedLeft`, over an
// item whose left edge is at `itemLeft` (both in the same coordinates, taken
// at the moment of the move): within 10 px of the edge the middle.
EffectOnWillAccptState dropZone(int draggedLeft, int itemLeft);

// An item takes any drag but that of its own entry.
bool itemAcceptsDrag(int itemPosition, const EffectDragFlags& drag);

// The one rule table of the chain's drops.
ChainCall dropCall(const DropPlace& place, const EffectDragFlags& drag);

// Runs the call on the controller; false when refused or none.
bool applyChainCall(EffectController& controller, const ChainCall& call);

} // namespace velantro
