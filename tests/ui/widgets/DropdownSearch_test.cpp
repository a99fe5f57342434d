#include "WidgetFixture.h"

#include "ui/widgets/DropdownPlacement.h"
#include "ui/widgets/DropdownSearch.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

TEST(DropdownPlacement, HangsBelowTheBoxAndStaysInsideTheOverlay)
{
    const QSize overlay(800, 600);
    struct Case {
        const char* what;
        QRect box;
        QSize popup;
        Qt::LayoutDirection direction;
        QPoint expected;
    };
    // The box's bottom edge gives y: 100 + 30 = 130. On the right half the popup ends where the
    // box ends, so x is 750 - 200 = 550. Near the bottom, 530 + 200 would pass 600, so y becomes
    // 600 - 200 = 400. The wide popup would end at 900, so x becomes 800 - 600 = 200. The centred
    // box has 325 free on both sides, and the direction breaks the tie: left edges meet at 325, or
    // right edges meet at 475 - 200 = 275.
    const QList<Case> cases = {
        {"left half: left edges line up",
         {100, 100, 150, 30},
         {150, 200},
         Qt::LeftToRight,
         {100, 130}},
        {"right half: right edges line up",
         {600, 100, 150, 30},
         {200, 200},
         Qt::LeftToRight,
         {550, 130}},
        {"near the bottom: moved up onto the edge",
         {100, 500, 150, 30},
         {150, 200},
         Qt::LeftToRight,
         {100, 400}},
        {"wider than the room on the right: moved left",
         {300, 100, 100, 30},
         {600, 200},
         Qt::LeftToRight,
         {200, 130}},
        {"centred, left-to-right", {325, 100, 150, 30}, {200, 100}, Qt::LeftToRight, {325, 130}},
        {"centred, right-to-left", {325, 100, 150, 30}, {200, 100}, Qt::RightToLeft, {275, 130}},
    };
    for (const Case& c : cases) {
        const DropdownAnchor anchor = dropdownAnchor(c.box, overlay);
        EXPECT_EQ(dropdownPopupPosition(anchor, overlay, c.popup, c.direction), c.expected)
            << c.what;
    }
    // The anchor holds distances to the overlay's edges, in the order left, top, right, bottom:
    // 800 - 750 = 50 on the right and 600 - 130 = 470 below.
    EXPECT_EQ(dropdownAnchor({600, 100, 150, 30}, overlay), (DropdownAnchor{600, 130, 50, 470}));
}

class DropdownTest : public WindowFixture {
protected:
    // The callback captures the fixture, so the field must not outlive the test. The host is its
    // parent too, but the returned pointer deletes it first and Qt then takes it off the host's
    // list of children.
    std::unique_ptr<DropdownSearch<QString>>
    field(QList<QString> items, std::optional<QString> selected, DropdownOptions options = {})
    {
        DropdownSettings<QString> settings;
        settings.items = std::move(items);
        settings.selectedItem = std::move(selected);
        settings.onChanged = [this](const std::optional<QString>& item) {
            changes << item.value_or("<none>");
        };
        settings.options = options;
        auto f = std::make_unique<DropdownSearch<QString>>(context, settings, nullptr, host.get());
        f->setGeometry(100, 100, 150, 30);
        f->show();
        return f;
    }
    QListWidget* rowsOf(DropdownSearchCore& f)
    {
        // There is no route while the field is closed, and callers get null instead of a list.
        if (!f.popupRoute())
            return nullptr;
        auto* rows = f.popupRoute()->findChild<QListWidget*>("rows");
        // Rows may arrive after the popup opens, so this waits up to a second for the first one.
        // The list is returned even if the wait runs out.
        test::spinUntil([&] { return rows && rows->count() > 0; }, 1000);
        return rows;
    }
    void choose(DropdownSearchCore& f, int row)
    {
        QListWidget* rows = rowsOf(f);
        ASSERT_NE(rows, nullptr);
        // Item rectangles are in viewport coordinates, so the click goes to the viewport and not
        // to the list widget.
        click(rows->viewport(), rows->visualItemRect(rows->item(row)).center());
    }
    QStringList changes;
};

TEST_F(DropdownTest, BoxShowsTheSelectionEvenWhenItIsNoItem)
{
    EXPECT_EQ(field({"Rock", "Metal"}, "Metal")->shownText(), "Metal");
    EXPECT_EQ(field({"Rock", "Metal"}, "Jazz")->shownText(), "Jazz");
    EXPECT_EQ(field({"Rock", "Metal"}, std::nullopt)->shownText(), "");
}

TEST_F(DropdownTest, ChoosingARowClosesThePopupAndReportsEvenTheSameItem)
{
    auto f = field({"Rock", "Metal", "Pop"}, "Metal");
    click(f.get());
    ASSERT_TRUE(f->isOpen());
    ASSERT_NE(f->popupRoute(), nullptr);
    // As tall as its three rows, under the 200 the field allows.
    EXPECT_EQ(f->popupRoute()->content()->geometry(), QRect(100, 130, 150, 3 * 32 + 2));
    auto* rows = f->popupRoute()->findChild<QListWidget*>("rows");
    ASSERT_TRUE(test::spinUntil([&] { return rows && rows->count() == 3; }));
    settle();
    EXPECT_FALSE(rows->verticalScrollBar()->isVisible()) << "every row shown, no scroll bar";
    choose(*f, 1);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(navigator->depth(), 0);
    EXPECT_EQ(changes, QStringList{"Metal"});
    settle();
    click(f.get());
    choose(*f, 2);
    EXPECT_EQ(changes, (QStringList{"Metal", "Pop"}));
    EXPECT_EQ(f->shownText(), "Pop");
    EXPECT_EQ(f->getSelectedItems(), QList<QString>{"Pop"});
}

TEST_F(DropdownTest, RowTextStandsClearOfThePopupEdge)
{
    auto f = field({"Image", "Metal"}, "Metal");
    click(f.get());
    QListWidget* rows = rowsOf(*f);
    ASSERT_NE(rows, nullptr);
    settle();
    // The first lit column of the first row, inside the popup's 1 px edge.
    const QImage row = rows->viewport()->grab(rows->visualItemRect(rows->item(0))).toImage();
    int firstText = -1;
    for (int x = 0; x < row.width() && firstText < 0; ++x)
        for (int y = 0; y < row.height(); ++y)
            if (qGray(row.pixel(x, y)) > 128) {
                firstText = x;
                break;
            }
    EXPECT_GE(firstText, 10);
    EXPECT_LE(firstText, 14);
}

TEST_F(DropdownTest, EmptyItemsShowNoDataFound)
{
    auto f = field({}, std::nullopt);
    click(f.get());
    ASSERT_NE(f->popupRoute(), nullptr);
    auto* label = f->popupRoute()->findChild<QLabel*>("noData");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "No data found");
    // With no items the label takes the place of the list, which is not created at all.
    EXPECT_EQ(f->popupRoute()->findChild<QListWidget*>(), nullptr);
}

TEST_F(DropdownTest, ClosingOrDismissingChoosesNothing)
{
    auto f = field({"Rock", "Metal"}, "Rock");
    f->closeDropDownSearch(); // not open: nothing
    EXPECT_EQ(navigator->depth(), 0);
    click(f.get());
    f->closeDropDownSearch();
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(navigator->depth(), 0);
    settle();
    click(f.get());
    click(f->popupRoute(), QPoint(5, 5)); // outside the popup
    EXPECT_FALSE(f->isOpen());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(f->shownText(), "Rock");
}

TEST_F(DropdownTest, ClosingClosesTheFieldsOwnPopupNotTheTopRoute)
{
    auto f = field({"Rock", "Metal"}, "Rock");
    click(f.get());
    // Kept only to compare addresses later. The route may be gone after the close, so the pointer
    // must not be dereferenced.
    VXRoute* popup = f->popupRoute();
    VXRoute* above = navigator->push(new QLabel("toast-like dialog"));
    f->closeDropDownSearch();
    EXPECT_EQ(navigator->routes(), QList<VXRoute*>{above});
    EXPECT_FALSE(navigator->routes().contains(popup));
    EXPECT_FALSE(f->isOpen());
}

TEST_F(DropdownTest, RebuildFollowsTheOwnersValueWithoutAReport)
{
    auto f = field({"Rock", "Metal", "Pop"}, "Rock");
    DropdownSettings<QString> settings = f->settings();
    settings.selectedItem = "Pop";
    f->setSettings(settings);
    EXPECT_EQ(f->shownText(), "Pop");
    click(f.get());
    choose(*f, 1); // Metal, while the owner still holds Pop
    settings.selectedItem = "Pop";
    f->setSettings(settings);
    // The choice had changed the box to Metal. Handing over the owner's settings again puts Pop
    // back, and the single entry in changes shows that setSettings does not report.
    EXPECT_EQ(f->shownText(), "Pop");
    EXPECT_EQ(changes, QStringList{"Metal"});
}

TEST_F(DropdownTest, HiddenArrowAppearsOnHoverAndTheBoxStillOpens)
{
    DropdownOptions options;
    options.hideDropDownButton = true;
    options.popupMenuWidth = 140;
    options.maxHeight = 100;
    auto f = field({"Rock"}, "Rock", options);
    QWidget* arrow = f->findChild<QWidget*>("DropdownSearchIcon");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    QEnterEvent enter(QPointF(5, 5), f->mapTo(host.get(), QPointF(5, 5)),
                      f->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(f.get(), &enter);
    EXPECT_TRUE(arrow->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.get(), &leave);
    EXPECT_FALSE(arrow->isVisible());
    click(f.get());
    ASSERT_TRUE(f->isOpen());
    // One row: the popup's least height, under the 100 allowed.
    EXPECT_EQ(f->popupRoute()->content()->size(), QSize(140, 48));
}

TEST_F(DropdownTest, IntegerItemsShowThroughItemAsString)
{
    DropdownSettings<int> settings;
    settings.items = {0, 1, 239};
    settings.selectedItem = 239;
    settings.itemAsString = [](const int& i) {
        // The number is one above the item and padded to three digits: 0 gives P001 and 239 gives
        // P240.
        return QStringLiteral("P%1").arg(i + 1, 3, 10, QLatin1Char('0'));
    };
    QList<int> chosen;
    settings.onChanged = [&](const std::optional<int>& item) { chosen << item.value_or(-1); };
    DropdownSearch<int> f(context, settings, nullptr, host.get());
    f.setGeometry(10, 10, 120, 30);
    f.show();
    EXPECT_EQ(f.shownText(), "P240");
    click(&f);
    QListWidget* rows = rowsOf(f);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->item(0)->text(), "P001");
    choose(f, 1);
    // The callback gets the item's value 1, not its text P002.
    EXPECT_EQ(chosen, QList<int>{1});
    EXPECT_EQ(f.getSelectedItem(), 1);
}

} // namespace
