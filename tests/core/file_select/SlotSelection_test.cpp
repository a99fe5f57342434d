#include "core/file_select/SlotSelection.h"

#include <gtest/gtest.h>

namespace velantro::test {
namespace {

using file_select::SlotSelection;
using Mode = SlotSelection::AllSelectMode;

TEST(SlotSelection, PreselectedSlotThenAllSelectFillsFromTheTop)
{
    SlotSelection s(20, 3, {5});
    EXPECT_EQ(s.selectedCount(), 1);
    EXPECT_FALSE(s.allSelect());
    EXPECT_FALSE(s.canImport());
    s.setAllSelect(true);
    // Slot 5 already serves one of the three files, so the remaining two go to the lowest free
    // slots, 0 and 1.
    EXPECT_EQ(s.locations(), (QList<int>{0, 1, 5}));
    EXPECT_TRUE(s.allSelect());
    EXPECT_TRUE(s.canImport());
    // Unticking one leaves two of three: "All Select" follows, Import not possible.
    EXPECT_TRUE(s.setTicked(0, false));
    EXPECT_EQ(s.selectedCount(), 2);
    EXPECT_FALSE(s.allSelect());
    EXPECT_FALSE(s.canImport());
}

TEST(SlotSelection, TickingBeyondTheFilesIsRefusedUntickingNever)
{
    SlotSelection s(20, 3, {});
    for (int i : {2, 4, 6})
        EXPECT_TRUE(s.setTicked(i, true));
    EXPECT_TRUE(s.allSelect());
    // Three ticks use up the three files; unticking 4 makes the room that lets 7 in.
    EXPECT_FALSE(s.setTicked(7, true));
    EXPECT_EQ(s.locations(), (QList<int>{2, 4, 6}));
    EXPECT_TRUE(s.setTicked(4, false));
    EXPECT_TRUE(s.setTicked(7, true));
    EXPECT_EQ(s.locations(), (QList<int>{2, 6, 7}));
}

TEST(SlotSelection, ClearingAllSelectClearsThePreselectionToo)
{
    SlotSelection s(10, 2, {9});
    s.setAllSelect(false);
    EXPECT_EQ(s.selectedCount(), 0);
    EXPECT_FALSE(s.allSelect());
    // All Select with nothing left to fill changes nothing.
    SlotSelection full(10, 1, {3});
    full.setAllSelect(true);
    EXPECT_EQ(full.locations(), (QList<int>{3}));
}

TEST(SlotSelection, OneFileWithPreselectionCanImportAtOnceWithoutAllSelect)
{
    SlotSelection s(20, 1, {7});
    EXPECT_TRUE(s.canImport());
    EXPECT_FALSE(s.allSelect());
}

TEST(SlotSelection, PreselectionOutsideTheSlotsIsIgnored)
{
    // Valid indexes run from 0 to 19, so 20 is the first one past the end.
    for (int index : {-1, 20, 240}) {
        SlotSelection s(20, 2, {index});
        EXPECT_EQ(s.count(), 20);
        EXPECT_EQ(s.selectedCount(), 0) << index;
    }
    SlotSelection s(20, 2, {});
    EXPECT_FALSE(s.setTicked(20, true));
    EXPECT_FALSE(s.setTicked(-1, true));
}

TEST(SlotSelection, PresetPlacesPreselectedBeyondTheFiles)
{
    SlotSelection s(240, 3, {0, 1, 2, 3, 4}, Mode::userOnly);
    // In this mode five ticks for three files still allow the import.
    EXPECT_TRUE(s.canImport());
    EXPECT_TRUE(s.tooManyTicked());
    EXPECT_FALSE(s.setTicked(10, true));
    EXPECT_TRUE(s.setTicked(1, false));
    EXPECT_TRUE(s.setTicked(3, false));
    EXPECT_FALSE(s.tooManyTicked());
    EXPECT_EQ(s.locations(), (QList<int>{0, 2, 4}));
    // The user's flag does not follow the count.
    EXPECT_FALSE(s.allSelect());
    EXPECT_EQ(s.firstTicked(), 0);
}

} // namespace
} // namespace velantro::test
