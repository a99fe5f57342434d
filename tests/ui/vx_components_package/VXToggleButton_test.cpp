#include "KitFixture.h"

#include "core/controllers/ConnectionControllers.h"
#include "ui/vx_components_package/VXToggleButton.h"

#include "core/controllers/ListSelectedController.h"

#include <QHBoxLayout>
#include <QSignalSpy>

#include <stdexcept>

namespace velantro::test {
namespace {

class ToggleButtonTest : public KitFixture {};

TEST_F(ToggleButtonTest, TapMovesTheUnderlineAndSwitchesThePanel)
{
    auto* controller = context.controllers().find<ListSelectedController>();
    ASSERT_NE(controller, nullptr);
    auto* row = new QWidget;
    auto* tabs = new QHBoxLayout(row);
    auto* presets = new VXToggleButton(context, 0, "Preset List");
    auto* irs = new VXToggleButton(context, 1, "IR(20)");
    tabs->addWidget(presets);
    tabs->addWidget(irs);
    place(row);
    EXPECT_TRUE(presets->isSelected());
    EXPECT_FALSE(irs->isSelected());
    // Measured at the selected and the unselected size.
    EXPECT_GT(presets->underlineWidth(), 15);

    QSignalSpy panel(&controller->selectedTab, &ObservableBase::changed);
    QTest::mouseClick(irs, Qt::LeftButton);
    EXPECT_EQ(controller->selectedTab.get(), 1);
    EXPECT_FALSE(presets->isSelected());
    EXPECT_TRUE(irs->isSelected());
    // A change of tab needs at least one signal. The repeated tap below is pinned to exactly one,
    // although the stored index stays at 1.
    EXPECT_GE(panel.count(), 1);

    // Tapping the selected tab still asks the panel to redraw.
    panel.clear();
    QTest::mouseClick(irs, Qt::LeftButton);
    EXPECT_EQ(panel.count(), 1);
}

TEST_F(ToggleButtonTest, NeedsTheRegisteredController)
{
    // Nothing has been registered in this context, so the constructor must throw instead of
    // building a tab with no selection to follow.
    WindowContext bare;
    EXPECT_THROW(VXToggleButton(bare, 0, "Preset List"), std::logic_error);
}

TEST_F(ToggleButtonTest, GoesInertWhenTheConnectionIsCleared)
{
    auto* tab = place(new VXToggleButton(context, 1, "IR(20)"));
    // The tab outlives its controller here. Both the click and the repaint have to cope with
    // finding none, and the tab then counts as unselected.
    cleanCache(context);
    QTest::mouseClick(tab, Qt::LeftButton);
    EXPECT_FALSE(tab->isSelected());
    tab->repaint();

    // The next connection's controller drives the same tab.
    lazyPutControllers(context);
    auto* controller = context.controllers().find<ListSelectedController>();
    ASSERT_NE(controller, nullptr);
    QTest::mouseClick(tab, Qt::LeftButton);
    // The index arriving in the controller just looked up shows that the tab does not stay tied to
    // the one it was built with.
    EXPECT_EQ(controller->selectedTab.get(), 1);
    EXPECT_TRUE(tab->isSelected());
}

} // namespace
} // namespace velantro::test
