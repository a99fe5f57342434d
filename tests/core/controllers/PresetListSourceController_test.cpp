#include "core/model/PresetControlFixture.h"

#include "core/controllers/PresetListSourceController.h"

#include <QtEndian>

namespace velantro::test {
namespace {

QByteArray int32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray switchTo(int index)
{
    return int32(0x010A0001) + int32(index);
}

// A viewport that records where the list was asked to scroll.
class FakeScroller : public PresetListScroller {
public:
    int scrollOffset() const override { return offset; }
    int viewportHeight() const override { return height; }
    void animateScrollTo(int target) override { targets.append(target); }
    int offset = 0;
    int height = 340;
    QList<int> targets;
};

class PresetListSource : public PresetControlFixture {
protected:
    void SetUp() override
    {
        PresetControlFixture::SetUp();
        // Names and styles the filter tests tell apart.
        const QList<std::pair<const char*, const char*>> named = {
            {"Crunch Rock", "Rock"}, {"Clean Jazz", "Jazz"},   {"Metal Zone", "Metal"},
            {"ROCKET", "Pop"},       {"Blues Lead", "Blues"},  {"Rock Lead", "Hard Rock"},
            {"Folk Air", "Folk"},    {"Hard Crunch", "Metal"},
        };
        for (int i = 0; i < named.size(); ++i) {
            control().presetList[i].name = QString::fromLatin1(named[i].first);
            control().presetList[i].style = QString::fromLatin1(named[i].second);
        }
        controller().setPresetItems(&control().presetList);
        device->clear();
    }

    PresetListSourceController& controller()
    {
        return *context.controllers().find<PresetListSourceController>();
    }

    void setModified(int flag) { control().currentPreset->modified = flag; }

    // Installs a prompt that records its answers instead of showing.
    void recordPrompt()
    {
        controller().setSavePrompt(
            [this](const SavePromptAnswers& a) {
                ++prompts;
                answers = a;
            },
            &promptOwner);
    }

    QList<SentMessage> switches() const { return device->sentTo(0x10000001); }

    QObject promptOwner;
    int prompts = 0;
    SavePromptAnswers answers;
};

TEST_F(PresetListSource, FilteredRowsFollowSearchAndStyleByContainment)
{
    const struct {
        const char* search;
        const char* style;
        QList<int> rows; // presetItems indexes; empty list means "none"
        bool all;        // every row
    } cases[] = {
        {"", "All", {}, true},
        {"ro", "All", {0, 3, 5}, false}, // any case: "Crunch Rock", "ROCKET", "Rock Lead"
        {"ro", "Rock", {0, 5}, false},   // "Hard Rock" contains rock
        {"", "Metal", {2, 7}, false},
        {"crunch", "metal", {7}, false}, // the filter's case does not matter either
        {"qq", "All", {}, false},
        {"", "all of them", {}, true}, // "all" anywhere in the filter means every style
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + c.style);
        controller().searchText.set(QString::fromLatin1(c.search));
        controller().styleFilter.set(QString::fromLatin1(c.style));
        const QList<VXPresetListModel> shown = controller().filteredItems();
        if (c.all) {
            EXPECT_EQ(shown.size(), 240);
            EXPECT_TRUE(shown.isSharedWith(control().presetList));
            continue;
        }
        QList<int> rows;
        for (const VXPresetListModel& row : shown)
            rows.append(int(row.id - 1000));
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(PresetListSource, PositionsAndIndexesTranslateThroughTheId)
{
    controller().searchText.set(QStringLiteral("ro")); // rows 0, 3, 5
    // A reorder moves ids, and the translations follow them.
    control().movePreset(0, 5); // "Rock Lead" to the top: rows now 5, 0, .., 3 at 3
    device->clear();
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(0), 0);
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(1), 1);
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(2), 4);
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(3), -1);
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(-1), -1);
    EXPECT_EQ(controller().getFilteredItemsForListModelsIndex(4), 2);
    EXPECT_EQ(controller().getFilteredItemsForListModelsIndex(2), -1); // filtered out
    EXPECT_EQ(controller().getFilteredItemsForListModelsIndex(240), -1);

    controller().searchText.set(QStringLiteral("nothing matches"));
    EXPECT_EQ(controller().getListModelsIndexForFilteredItems(0), -1);
    EXPECT_EQ(controller().getFilteredItemsForListModelsIndex(0), -1);
}

TEST_F(PresetListSource, StepsWrapWithinTheShownRowsAndSendNothing)
{
    controller().searchText.set(QStringLiteral("ro")); // rows 0, 3, 5
    const struct {
        int selected;
        bool down;
        int expected;
    } cases[] = {
        {0, true, 3},  {3, true, 5},  {5, true, 0}, // down wraps to the first
        {0, false, 5},                              // up wraps to the last
        {1, true, 0},  {1, false, 5},               // a filtered-out selection enters at an end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        controller().updateSelectedIndex(c.selected, false);
        controller().updateSelectedIndexWithBool(c.down);
        EXPECT_EQ(controller().selectedIndex(), c.expected);
        EXPECT_TRUE(controller().updateDevice);
    }
    EXPECT_TRUE(switches().isEmpty());
}

TEST_F(PresetListSource, NoShownRowMeansNoStepAndNoSwitch)
{
    controller().updateSelectedIndex(3, false);
    controller().searchText.set(QStringLiteral("no such preset"));
    for (bool down : {true, false}) {
        EXPECT_EQ(controller().getDownOruPfilteredItemIndex(down), -1);
        controller().updateSelectedIndexWithBool(down);
    }
    EXPECT_EQ(controller().selectedIndex(), 3);

    // The only shown row already selected: no step, and the next real change
    // still reaches the pedal.
    controller().searchText.set(QStringLiteral("ROCKET"));
    controller().updateSelectedIndexWithBool(true);
    EXPECT_EQ(controller().selectedIndex(), 3);
    EXPECT_TRUE(controller().updateDevice);
    EXPECT_TRUE(switches().isEmpty());
    controller().updateSelectedIndex(4);
    ASSERT_EQ(switches().size(), 1);
    EXPECT_EQ(switches()[0].bytes, switchTo(4));
}

TEST_F(PresetListSource, SelectingSwitchesThePedalUnlessToldNot)
{
    controller().updateSelectedIndex(0); // already selected
    EXPECT_TRUE(switches().isEmpty());

    controller().updateSelectedIndex(7, false);
    EXPECT_EQ(controller().selectedIndex(), 7);
    EXPECT_TRUE(controller().updateDevice);
    EXPECT_TRUE(switches().isEmpty());

    bool committed = false;
    controller().updateSelectedIndex(9, true, [&] { committed = true; });
    EXPECT_TRUE(committed);
    ASSERT_EQ(switches().size(), 1);
    EXPECT_EQ(switches()[0].bytes, switchTo(9));
}

TEST_F(PresetListSource, AnEditedPresetAsksBeforeItIsLeft)
{
    recordPrompt();
    controller().updateSelectedIndex(5, false);
    setModified(1);

    // Close icon: nothing moves, nothing is sent, the commit step never runs.
    bool committed = false;
    controller().updateSelectedIndex(6, true, [&] { committed = true; });
    ASSERT_EQ(prompts, 1);
    answers.onClosed ? answers.onClosed() : void();
    EXPECT_FALSE(controller().hasPendingSwitch());
    EXPECT_EQ(controller().selectedIndex(), 5);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(device->sent().isEmpty());

    // Cancel: the switch at once, no save.
    controller().updateSelectedIndex(6, true, [&] { committed = true; });
    ASSERT_EQ(prompts, 2);
    answers.onCancel();
    EXPECT_TRUE(committed);
    EXPECT_EQ(controller().selectedIndex(), 6);
    EXPECT_TRUE(device->sentTo(0x05000001).isEmpty());
    ASSERT_EQ(switches().size(), 1);
    EXPECT_EQ(switches()[0].bytes, switchTo(6));

    // Continue: the save of the row being left under its name, then the
    // switch after the delay.
    device->clear();
    setModified(1);
    committed = false;
    controller().updateSelectedIndex(2, true, [&] { committed = true; });
    ASSERT_EQ(prompts, 3);
    answers.onContinue();
    const QList<SentMessage> saves = device->sentTo(0x05000001);
    ASSERT_EQ(saves.size(), 1);
    EXPECT_EQ(saves[0].bytes.left(4), int32(6));
    EXPECT_EQ(saves[0].bytes.mid(4, 17), QByteArray("Folk Air").leftJustified(17, '\0'));
    EXPECT_EQ(controller().selectedIndex(), 6);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(switches().isEmpty());
    ASSERT_TRUE(spinUntil([&] { return controller().selectedIndex() == 2; }));
    EXPECT_TRUE(committed);
    ASSERT_EQ(switches().size(), 1);
    EXPECT_EQ(switches()[0].bytes, switchTo(2));
}

TEST_F(PresetListSource, WithoutAPromptAnEditedPresetStays)
{
    controller().updateSelectedIndex(5, false);
    setModified(1);
    controller().updateSelectedIndex(6);
    EXPECT_EQ(controller().selectedIndex(), 5);
    EXPECT_TRUE(device->sent().isEmpty());
    // Told not to switch the pedal, there is nothing to lose and no prompt.
    controller().updateSelectedIndex(6, false);
    EXPECT_EQ(controller().selectedIndex(), 6);
}

TEST_F(PresetListSource, BeforeTheListIsLaidOutTheModifiedMarkStaysAndNothingScrolls)
{
    setModified(1);
    controller().updateSelectedIndex(4, false);
    EXPECT_EQ(control().currentPreset->modified, 1);

    FakeScroller scroller;
    QObject owner;
    controller().scrollController.attach(&scroller, &owner);
    int redraws = 0;
    QObject::connect(&controller(), &PresetListSourceController::viewsNeedUpdate,
                     [&] { ++redraws; });
    controller().updateSelectedIndex(20, false);
    EXPECT_EQ(control().currentPreset->modified, 0);
    EXPECT_EQ(scroller.targets, QList<int>{20 * 34 - 340 + 34});
    EXPECT_EQ(redraws, 1);
    controller().scrollController.detach(&owner);
    EXPECT_FALSE(controller().scrollController.isAttached());
}

TEST(PresetListScroll, RowsFullyInViewStayElseTheyComeToTheBottomEdge)
{
    const struct {
        int offset, viewport, position;
        std::optional<int> target;
    } cases[] = {
        {0, 340, 0, std::nullopt},
        {0, 340, 9, std::nullopt}, // top 306 = s + v - 34: still in view
        {1, 340, 9, std::nullopt},
        {0, 339, 9, 306 - 339 + 34}, // one pixel lower: scrolls
        {0, 340, 10, 340 - 340 + 34},
        {340, 340, 5, 170 - 340 + 34}, // above the view: also to the bottom edge
        {340, 340, 10, std::nullopt},  // exactly at the top edge
        {0, 340, -1, std::nullopt},    // no such row
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetListSourceController::scrollTargetFor(c.offset, c.viewport, c.position),
                  c.target)
            << c.offset << " " << c.viewport << " " << c.position;
}

} // namespace
} // namespace velantro::test
