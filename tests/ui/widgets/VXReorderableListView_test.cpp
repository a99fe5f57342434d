#include "WidgetFixture.h"

#include "ui/widgets/DragMoveBox.h"
#include "ui/widgets/VXReorderableListView.h"

#include <QLabel>
#include <QScrollBar>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class ReorderTest : public WindowFixture {
protected:
    // The view is a child of the host yet owned by the returned pointer. That works because the
    // pointer dies with the test body, before TearDown deletes the host; a view kept longer would
    // be deleted twice.
    std::unique_ptr<VXReorderableListView> list(int rows, VXDragStartMode mode)
    {
        VXReorderableListSettings settings;
        settings.rowCount = rows;
        settings.rowBuilder = [](int i) {
            return VXReorderableRow{QStringLiteral("row%1").arg(i),
                                    new QLabel(QStringLiteral("Preset %1").arg(i))};
        };
        settings.onReorder = [this](int from, int to) { moves << qMakePair(from, to); };
        auto view = std::make_unique<VXReorderableListView>(settings, host.get());
        view->setDragStartMode(mode);
        view->setGeometry(0, 0, 300, 340);
        view->show();
        return view;
    }
    // Presses the handle of `row`, moves by `dy` in steps, releases.
    void dragHandle(VXReorderableListView& view, int row, int dy)
    {
        QWidget* handle = view.dragHandle(row);
        ASSERT_NE(handle, nullptr);
        const QPointF start = handle->mapToGlobal(QPointF(handle->rect().center()));
        sendAt(handle, QEvent::MouseButtonPress, start);
        for (int step = 1; step <= 4; ++step)
            sendAt(handle, QEvent::MouseMove, start + QPointF(0, dy * step / 4));
        sendAt(handle, QEvent::MouseButtonRelease, start + QPointF(0, dy));
    }
    QList<QPair<int, int>> moves;
};

// The target index names a gap in the old order: row 0 dragged below row 1 reports 2, the gap
// before row 2, though the row ends up at index 1. A receiver that removes the row first has to
// subtract one for downward moves. Row 1 moved by 10 stays in its own gap and reports nothing.
TEST_F(ReorderTest, DropPositionsAreCountedBeforeTheRowWasTakenOut)
{
    struct Case {
        int row;
        int dy;
        QList<QPair<int, int>> expected;
    };
    const QList<Case> cases = {
        {0, 34, {{0, 2}}},  // row 0 below row 1
        {2, -34, {{2, 1}}}, // row 2 above row 1
        {0, 68, {{0, 3}}},  // to the end
        {1, 10, {}},        // the gap never left the old place
        {1, -500, {{1, 0}}},
    };
    for (const Case& c : cases) {
        moves.clear();
        auto view = list(3, VXDragStartMode::handle);
        dragHandle(*view, c.row, c.dy);
        EXPECT_EQ(moves, c.expected) << c.row << " by " << c.dy;
        EXPECT_FALSE(view->isDragging());
    }
}

TEST_F(ReorderTest, OnLinuxOnlyTheHandleStartsADrag)
{
    auto view = list(3, VXDragStartMode::handle);
    // Compares both sides instead of expecting handle mode, so the check holds on each platform;
    // the list above has its mode set by hand.
    EXPECT_EQ(defaultDragStartMode() == VXDragStartMode::handle, QSysInfo::kernelType() == "linux");
    QWidget* row = view->rowWidget(0);
    send(row, QEvent::MouseButtonPress, QPoint(20, 17));
    EXPECT_FALSE(view->isDragging());
    send(row, QEvent::MouseButtonRelease, QPoint(20, 17));
    send(view->dragHandle(0), QEvent::MouseButtonPress, QPoint(10, 10));
    EXPECT_TRUE(view->isDragging()); // at once
    send(view->dragHandle(0), QEvent::MouseButtonRelease, QPoint(10, 10));
    EXPECT_TRUE(moves.isEmpty());
}

TEST_F(ReorderTest, ElsewhereAHeldPressStartsTheDrag)
{
    auto view = list(3, VXDragStartMode::delayedPress);
    EXPECT_EQ(view->dragHandle(0), nullptr);
    QWidget* row = view->rowWidget(0);
    send(row, QEvent::MouseButtonPress, QPoint(20, 17));
    EXPECT_TRUE(view->isHoldPending());
    send(row, QEvent::MouseButtonRelease, QPoint(20, 17)); // a click
    EXPECT_FALSE(view->isHoldPending()) << "no drag is still to come";
    EXPECT_FALSE(view->isDragging());

    send(row, QEvent::MouseButtonPress, QPoint(20, 17));
    send(row, QEvent::MouseMove, QPoint(60, 17)); // moved away before the hold time
    EXPECT_FALSE(view->isHoldPending()) << "no drag is still to come";
    EXPECT_FALSE(view->isDragging());
    send(row, QEvent::MouseButtonRelease, QPoint(60, 17));

    const QPointF pressed = row->mapToGlobal(QPointF(20, 17));
    sendAt(row, QEvent::MouseButtonPress, pressed);
    // The hold time passes only while the event loop turns. ASSERT, because the moves below mean
    // nothing without a running drag.
    ASSERT_TRUE(test::spinUntil([&] { return view->isDragging(); }, 2000));
    sendAt(row, QEvent::MouseMove, pressed + QPointF(0, 40));
    sendAt(row, QEvent::MouseButtonRelease, pressed + QPointF(0, 40));
    EXPECT_EQ(moves, (QList<QPair<int, int>>{{0, 2}}));
}

TEST_F(ReorderTest, HoldingNearTheBottomScrollsTheList)
{
    auto view = list(40, VXDragStartMode::handle);
    QWidget* handle = view->dragHandle(0);
    const QPointF nearBottom =
        view->viewport()->mapToGlobal(QPointF(150, view->viewport()->height() - 5));
    send(handle, QEvent::MouseButtonPress, handle->rect().center());
    sendAt(handle, QEvent::MouseMove, nearBottom);
    EXPECT_TRUE(test::spinUntil([&] { return view->verticalScrollBar()->value() > 0; }, 2000));
    sendAt(handle, QEvent::MouseButtonRelease, nearBottom);
    ASSERT_EQ(moves.size(), 1);
    // How far the list has scrolled by the release depends on timing, so the target gets a lower
    // bound, not an exact value.
    EXPECT_GT(moves.first().second, 10);
}

TEST_F(ReorderTest, ArrowKeysGoToTheIntentWithoutModifiers)
{
    QLabel row("row");
    int intents = 0;
    bindIncrementIndexIntent(&row, [&](const IncrementIndexIntent&) { ++intents; });
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right})
        QTest::keyClick(&row, key);
    QTest::keyClick(&row, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&row, Qt::Key_A);
    // keyClick has no auto-repeat flag, so this event is built by hand. Four arrows plus this
    // repeat make 5; Shift+Down and A add nothing.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), /*autorep*/ true);
    QApplication::sendEvent(&row, &repeat);
    EXPECT_EQ(intents, 5);
}

class DragBoxTest : public WindowFixture {
protected:
    // Box and area belong to the host and go with it in TearDown, before the members `position`,
    // `moves` and `ends` are destroyed, so the callbacks don't outlive what they write to.
    void SetUp() override
    {
        WindowFixture::SetUp();
        area = new QWidget(host.get());
        area->setGeometry(0, 0, 400, 300);
        area->show();
        auto* image = new QLabel;
        image->setFixedSize(20, 20);
        box = new DragMoveBox(
            image, position, 3, [this](int i, QPointF p) { moves << qMakePair(i, p); },
            [this](int i, QPointF p) { ends << qMakePair(i, p); }, area);
        box->setLayoutPosition(QPoint(100, 100));
        box->show();
    }
    // A pan by the given pointer steps (global movement).
    void pan(const QList<QPoint>& steps)
    {
        QPoint at(10, 10);
        const QPoint origin = box->mapToGlobal(at);
        send(box, QEvent::MouseButtonPress, at);
        QPoint total;
        for (const QPoint& step : steps) {
            total += step;
            const QPointF local = box->mapFromGlobal(QPointF(origin + total));
            send(box, QEvent::MouseMove, local);
        }
        send(box, QEvent::MouseButtonRelease, box->mapFromGlobal(QPointF(origin + total)));
    }
    Observable<QPointF> position;
    QWidget* area = nullptr;
    DragMoveBox* box = nullptr;
    QList<QPair<int, QPointF>> moves;
    QList<QPair<int, QPointF>> ends;
};

// The pointer goes 120 left but the box has room for 100, so x stops at 0 and the offset at -100.
// The callbacks just record, so the value in `position` has to come from the box.
TEST_F(DragBoxTest, StopsAtTheParentsEdgeAndReportsTheClampedOffset)
{
    pan({{-60, 0}, {-60, 0}});
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), qMakePair(3, QPointF(-100, 0)));
    EXPECT_EQ(box->pos(), QPoint(0, 100));
    EXPECT_EQ(ends, (QList<QPair<int, QPointF>>{{3, QPointF(-100, 0)}}));
    EXPECT_EQ(position.get(), QPointF(-100, 0));
}

TEST_F(DragBoxTest, APointerPastTheEdgeMustComeBackBeforeTheBoxMoves)
{
    pan({{-150, 0}, {30, 0}, {30, 0}});
    // 150 left, 50 past the edge; 60 back leaves the box 10 right of the edge.
    EXPECT_EQ(moves.last().second, QPointF(-90, 0));
}

// Had the box gone on from its own last offset of -100, the second pan would report -90; from the
// owner's 50, 20 it reports 60, 20.
TEST_F(DragBoxTest, EachPanStartsFromTheOwnersValue)
{
    pan({{-150, 0}});
    position.set(QPointF(50, 20)); // the owner moves the box between pans
    EXPECT_EQ(box->pos(), QPoint(150, 120));
    pan({{10, 0}});
    EXPECT_EQ(moves.last().second, QPointF(60, 20));
}

TEST_F(DragBoxTest, OwnerChangesMoveTheBoxWithoutAReportAndAPressAloneReportsNothing)
{
    position.set(QPointF(30, -40));
    EXPECT_EQ(box->pos(), QPoint(130, 60));
    send(box, QEvent::MouseButtonPress, QPoint(5, 5));
    send(box, QEvent::MouseButtonRelease, QPoint(5, 5));
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_TRUE(ends.isEmpty());
}

} // namespace
