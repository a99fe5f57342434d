/*
 * Turns a drag over the effect chain into one edit of that chain. dropZone sorts the dragged image
 * into a zone, dropCall combines zone, target and drag flags into a ChainCall value, and
 * applyChainCall carries that value out on an EffectController. Only the last step touches the
 * controller, so a drop can be worked out without changing the chain.
 */
#include "EffectDropRules.h"

#include "EffectController.h"

namespace velantro {

namespace {
constexpr int kMiddleHalfWidth = 10;

} // namespace

EffectOnWillAccptState dropZone(int draggedLeft, int itemLeft)
{
    // Both comparisons are strict: with itemLeft 100, edges 90 to 110 are middle, 89 is left and
    // 111 is right.
    if (draggedLeft < itemLeft - kMiddleHalfWidth)
        return EffectOnWillAccptState::left;
    if (draggedLeft > itemLeft + kMiddleHalfWidth)
        return EffectOnWillAccptState::right;
    return EffectOnWillAccptState::middle;
}

bool itemAcceptsDrag(int itemPosition, const EffectDragFlags& drag)
{
    return !(drag.isMove && drag.effect.position == itemPosition);
}

ChainCall dropCall(const DropPlace& place, const EffectDragFlags& drag)
{
    switch (place.target) {
    case DropTarget::item:
        if (!itemAcceptsDrag(place.itemPosition, drag))
            return {};
        // Tested before isMove, so a drag with both flags set counts as an insert.
        if (drag.isInsert) {
            switch (place.zone) {
            case EffectOnWillAccptState::middle:
                return ChainCall::with(ChainOp::cover, drag.effect, place.itemPosition);
            case EffectOnWillAccptState::left:
                return ChainCall::with(ChainOp::insert, drag.effect, place.itemPosition);
            case EffectOnWillAccptState::right:
                return ChainCall::with(ChainOp::insert, drag.effect, place.itemPosition + 1);
            }
        }
        if (drag.isMove)
            return ChainCall::move(drag.effect.position, place.itemPosition);
        return {};
    case DropTarget::leftHalf:
        if (drag.isInsert)
            return ChainCall::with(ChainOp::insert, drag.effect, 0);
        return ChainCall::move(drag.effect.position, 0);
    case DropTarget::rightHalf:
        if (drag.isAdd)
            return ChainCall::with(ChainOp::add, drag.effect);
        // Positions count from 0, so with 4 entries the move goes to 3.
        return ChainCall::move(drag.effect.position, place.entryCount - 1);
    }
    return {};
}

bool applyChainCall(EffectController& controller, const ChainCall& call)
{
    switch (call.op) {
    case ChainOp::none:
        return false;
    case ChainOp::add:
        return controller.addEffect(call.effect);
    case ChainOp::insert:
        return controller.insertEffect(call.effect, call.position);
    case ChainOp::cover:
        return controller.coverEffect(call.effect, call.position);
    case ChainOp::move:
        // Happens when the last entry is dropped on the right half, for example; no command goes
        // out.
        if (call.from == call.to)
            return false;
        controller.moveTo(call.from, call.to);
        return true;
    }
    return false;
}

} // namespace velantro
