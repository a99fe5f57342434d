#include "WidgetFixture.h"

#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/ContextMenuPlacement.h"

#include <QLabel>
#include <QPushButton>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

TEST(ContextMenuPlacement, HeightCountsInsetsMeasuredAndEstimatedItems)
{
    struct Case {
        int items, measured;
        qreal measuredSum, window, expected;
    };
    // The height is 16 for the insets, plus the measured sum, plus 24 for each item not yet
    // measured. With two of three items measured at 70 in all, that is 16 + 70 + 24 = 110. Forty
    // unmeasured items would need 976 and are cut to 600.
    const QList<Case> cases = {
        {3, 0, 0, 600, 16 + 3 * 24}, {3, 2, 70, 600, 16 + 70 + 24},
        {3, 3, 90, 600, 16 + 90},    {40, 0, 0, 600, 600}, // cut to the window
        {0, 0, 0, 600, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contextMenuHeight(c.items, c.measured, c.measuredSum, c.window), c.expected)
            << c.items;
}

TEST(ContextMenuPlacement, StaysInsideTheWindow)
{
    const QSizeF window(800, 600);
    struct Case {
        QPointF pointer;
        qreal width, height;
        QRectF expected;
    };
    // The menu starts at the pointer and is shifted only as far as needed: 750 + 140 passes 800,
    // so x becomes 800 - 140 = 660. Likewise 580 + 88 passes 600, so y becomes 512.
    const QList<Case> cases = {
        {{100, 100}, 140, 88, {100, 100, 140, 88}},
        {{750, 100}, 140, 88, {660, 100, 140, 88}}, // ends at the right edge
        {{100, 580}, 140, 88, {100, 512, 140, 88}}, // ends at the bottom edge
        {{790, 590}, 120, 88, {680, 512, 120, 88}},
        {{100, 300}, 140, 600, {100, 0, 140, 600}}, // as tall as the window
    };
    for (const Case& c : cases)
        EXPECT_EQ(contextMenuRect(c.pointer, window, c.width, c.height), c.expected)
            << c.pointer.x();
}

class ContextMenuTest : public WindowFixture {
protected:
    // Fixed heights make the measured total predictable: three items of 40 plus the insets give
    // 136.
    static QList<QWidget*> items(int count, int height)
    {
        QList<QWidget*> list;
        for (int i = 0; i < count; ++i) {
            auto* item = new QLabel(QStringLiteral("item %1").arg(i));
            item->setFixedHeight(height);
            list << item;
        }
        return list;
    }
};

TEST_F(ContextMenuTest, RightClickOpensAtThePointerAndGrowsToTheMeasuredHeight)
{
    auto* child = new QLabel("preset 01");
    ContextMenuArea area(
        context, child, [](VXRoute&) { return items(3, 40); }, 140, host.get());
    area.setGeometry(700, 500, 100, 100);
    area.show();
    click(child, QPoint(90, 90), Qt::LeftButton);
    EXPECT_EQ(navigator->depth(), 0);

    click(child, QPoint(90, 90), Qt::RightButton); // window (790, 590)
    ASSERT_EQ(navigator->depth(), 1);
    auto* menu = navigator->top()->findChild<ContextMenu*>();
    ASSERT_NE(menu, nullptr);
    // Before measuring: 16 + 24 per item, shifted left and up to end at the edges.
    EXPECT_EQ(menu->geometry(), QRect(660, 600 - 88, 140, 88));
    // Measuring finishes after the menu has opened, so the test waits for it. The menu then grows
    // from 88 to 136 with its bottom edge still at 600, so its top moves up from 512 to 464.
    ASSERT_TRUE(test::spinUntil([&] { return menu->measuredCount() == 3; }));
    EXPECT_TRUE(
        test::spinUntil([&] { return menu->geometry() == QRect(660, 600 - 136, 140, 136); }));

    click(navigator->top(), QPoint(5, 5)); // outside the card
    EXPECT_EQ(navigator->depth(), 0);
}

TEST_F(ContextMenuTest, AnItemWiderThanTheCardWidensIt)
{
    // A long translation in a menu asked to be 120 wide: the card takes the
    // item's width instead of cutting it; short items keep the width asked.
    auto* longItem = new QLabel(QStringLiteral("A label far too long for the card it is in"));
    const int wanted = longItem->sizeHint().width();
    ASSERT_GT(wanted, 120);
    VXRoute* route = showContextMenu(
        context, {10, 10}, [&](VXRoute&) { return QList<QWidget*>{longItem}; }, 120);
    ASSERT_NE(route, nullptr);
    auto* menu = route->findChild<ContextMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(test::spinUntil([&] { return menu->geometry().width() >= wanted; }));
    EXPECT_GE(longItem->width(), wanted);

    navigator->top()->close();
    ASSERT_TRUE(test::spinUntil([&] { return navigator->depth() == 0; }));
    route = showContextMenu(
        context, {10, 10}, [](VXRoute&) { return items(2, 30); }, 120);
    ASSERT_NE(route, nullptr);
    menu = route->findChild<ContextMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(test::spinUntil([&] { return menu->geometry().width() == 120; }));
}

TEST_F(ContextMenuTest, ItemsCloseTheMenuThemselves)
{
    int chosen = 0;
    VXRoute* route = showContextMenu(
        context, {10, 10},
        [&](VXRoute& menuRoute) {
            auto* item = new QLabel("Rename");
            item->setFixedHeight(30);
            auto* button = new QPushButton("Copy");
            // The item closes the route itself through the reference it was given. A click on the
            // label, which has no such handler, leaves the menu open.
            QObject::connect(button, &QPushButton::clicked, [&chosen, &menuRoute] {
                menuRoute.close();
                ++chosen;
            });
            return QList<QWidget*>{item, button};
        },
        120);
    ASSERT_NE(route, nullptr);
    click(route->findChild<QLabel*>()); // an item that does not close it
    EXPECT_EQ(navigator->depth(), 1);
    click(route->findChild<QPushButton*>());
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(navigator->depth(), 0);
}

} // namespace
