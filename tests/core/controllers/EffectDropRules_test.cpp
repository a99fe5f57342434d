#include "ChainFixture.h"

#include "core/controllers/EffectDropRules.h"

namespace velantro::test {
namespace {

using Zone = EffectOnWillAccptState;

// Builds a drag that starts in the palette; its three flags are the reverse of those in chainDrag.
// The category must be a valid index into moduleCategoryNames().
EffectDragFlags paletteDrag(int category)
{
    Effect e;
    // A palette effect has no slot in the chain yet, so position holds its category here.
    e.position = category;
    e.categoryName = moduleCategoryNames().at(category);
    return {e, true, true, false};
}

EffectDragFlags chainDrag(int position)
{
    Effect e;
    e.position = position;
    e.categoryName = moduleCategoryNames().at(position);
    // Gives each position its own number, for example 768 for position 2.
    e.algorithmNumber = 256 * (position + 1);
    return {e, false, false, true};
}

TEST(EffectDropRules, ZoneIsTakenFromTheDraggedImagesLeftEdge)
{
    // With the reference at 200, the middle zone reaches 10 to either side with both ends
    // included: 190 and 210 are still middle, 189 and 211 are not. A negative edge counts as left.
    const std::pair<int, Zone> cases[] = {
        {189, Zone::left},   {190, Zone::middle}, {200, Zone::middle},
        {210, Zone::middle}, {211, Zone::right},  {-50, Zone::left},
    };
    for (const auto& [left, zone] : cases)
        EXPECT_EQ(dropZone(left, 200), zone) << left;
}

TEST(EffectDropRules, TheDropTable)
{
    // The 9 is a category and must not turn up as an index in the expected calls, while the 2
    // below is the slot each chain move starts from.
    const EffectDragFlags palette = paletteDrag(9);
    const EffectDragFlags fromChain = chainDrag(2);
    struct Case {
        const char* name;
        DropPlace place;
        EffectDragFlags drag;
        ChainCall expected;
    };
    // Each place lists target, zone, item index and chain length; the index is -1 on the halves,
    // where no item is hit. For a palette drag the zone picks the call: on item 3, left inserts at
    // 3, middle covers 3 and right inserts at 4. For a chain drag the zone makes no difference:
    // the entry moves to the item's own index, and its own slot is refused. The right half moves
    // it to length - 1, here 5.
    const Case cases[] = {
        {"palette on an item's middle replaces it",
         {DropTarget::item, Zone::middle, 3, 6},
         palette,
         ChainCall::with(ChainOp::cover, palette.effect, 3)},
        {"palette left of an item inserts before it",
         {DropTarget::item, Zone::left, 3, 6},
         palette,
         ChainCall::with(ChainOp::insert, palette.effect, 3)},
        {"palette right of an item inserts after it",
         {DropTarget::item, Zone::right, 3, 6},
         palette,
         ChainCall::with(ChainOp::insert, palette.effect, 4)},
        {"palette right of the last item",
         {DropTarget::item, Zone::right, 5, 6},
         palette,
         ChainCall::with(ChainOp::insert, palette.effect, 6)},
        {"chain entry on another's middle moves there",
         {DropTarget::item, Zone::middle, 4, 6},
         fromChain,
         ChainCall::move(2, 4)},
        {"chain entry left of another moves there",
         {DropTarget::item, Zone::left, 0, 6},
         fromChain,
         ChainCall::move(2, 0)},
        {"chain entry right of another moves there",
         {DropTarget::item, Zone::right, 5, 6},
         fromChain,
         ChainCall::move(2, 5)},
        {"chain entry on itself is refused", {DropTarget::item, Zone::middle, 2, 6}, fromChain, {}},
        {"chain entry beside itself is refused",
         {DropTarget::item, Zone::right, 2, 6},
         fromChain,
         {}},
        {"palette on the left half inserts at the front",
         {DropTarget::leftHalf, Zone::middle, -1, 6},
         palette,
         ChainCall::with(ChainOp::insert, palette.effect, 0)},
        {"palette on the right half appends",
         {DropTarget::rightHalf, Zone::middle, -1, 6},
         palette,
         ChainCall::with(ChainOp::add, palette.effect, -1)},
        {"chain entry on the left half moves to the front",
         {DropTarget::leftHalf, Zone::middle, -1, 6},
         fromChain,
         ChainCall::move(2, 0)},
        {"chain entry on the right half moves to the end",
         {DropTarget::rightHalf, Zone::middle, -1, 6},
         fromChain,
         ChainCall::move(2, 5)},
        {"palette on the halves of an empty chain",
         {DropTarget::rightHalf, Zone::middle, -1, 0},
         palette,
         ChainCall::with(ChainOp::add, palette.effect, -1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChainCall got = dropCall(c.place, c.drag);
        // Compared as int first, so that a wrong operation shows up as a plain number in the
        // failure.
        EXPECT_EQ(int(got.op), int(c.expected.op));
        EXPECT_EQ(got, c.expected);
    }
    // Item 2 takes the palette effect but not the entry that already sits in slot 2.
    EXPECT_TRUE(itemAcceptsDrag(2, palette));
    EXPECT_FALSE(itemAcceptsDrag(2, fromChain));
}

class EffectDropOnChain : public ChainFixture {};

// The calls reach the pedal as chain commands; a full chain refuses what
// would add a module and sends nothing.
TEST_F(EffectDropOnChain, CallsBecomeChainCommands)
{
    // The length builds the chain, and the last field of place repeats it for dropCall, so the two
    // must agree in every row.
    struct Case {
        const char* name;
        int length;
        DropPlace place;
        EffectDragFlags drag;
        bool applied;
        QList<QByteArray> sent;
    };
    // A palette effect is sent with source -1, or with source equal to target when it replaces an
    // item. A move carries -1 for both category and algorithm. Appending to 6 modules goes out
    // with target 6, although dropCall gives -1 for it. The 2560 is not set by paletteDrag, so it
    // has to be filled in after the drop. At 12 modules the chain is full, yet replacing and
    // moving still work because neither changes the length.
    const Case cases[] = {
        {"palette right half",
         6,
         {DropTarget::rightHalf, Zone::middle, -1, 6},
         paletteDrag(9),
         true,
         {chainBytes(-1, 6, 9, 2560)}},
        {"palette left of item 2",
         6,
         {DropTarget::item, Zone::left, 2, 6},
         paletteDrag(9),
         true,
         {chainBytes(-1, 2, 9, 2560)}},
        {"palette on item 2",
         6,
         {DropTarget::item, Zone::middle, 2, 6},
         paletteDrag(9),
         true,
         {chainBytes(2, 2, 9, 2560)}},
        {"chain move to the end",
         6,
         {DropTarget::rightHalf, Zone::middle, -1, 6},
         chainDrag(1),
         true,
         {chainBytes(1, 5, -1, -1)}},
        {"last entry onto the right half stays",
         6,
         {DropTarget::rightHalf, Zone::middle, -1, 6},
         chainDrag(5),
         false,
         {}},
        {"full chain: palette right half",
         12,
         {DropTarget::rightHalf, Zone::middle, -1, 12},
         paletteDrag(9),
         false,
         {}},
        {"full chain: palette beside an item",
         12,
         {DropTarget::item, Zone::right, 4, 12},
         paletteDrag(9),
         false,
         {}},
        {"full chain: palette on an item replaces",
         12,
         {DropTarget::item, Zone::middle, 4, 12},
         paletteDrag(9),
         true,
         {chainBytes(4, 4, 9, 2560)}},
        {"full chain: move",
         12,
         {DropTarget::leftHalf, Zone::middle, -1, 12},
         chainDrag(7),
         true,
         {chainBytes(7, 0, -1, -1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for every row, since an applied call changes the chain and the next row's index
        // and length would no longer fit it.
        setChain(c.length);
        EXPECT_EQ(applyChainCall(chain(), dropCall(c.place, c.drag)), c.applied);
        EXPECT_EQ(chainEdits(), c.sent);
    }
}

} // namespace
} // namespace velantro::test
