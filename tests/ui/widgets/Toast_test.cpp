#include "WidgetFixture.h"

#include "ui/widgets/Toast.h"

#include <QLabel>
#include <QTimer>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class ToastTest : public WindowFixture {
protected:
    // Looks only at the overlay's direct children and skips hidden ones, so a replaced toast that
    // is not yet deleted does not count.
    QList<QWidget*> visibleToasts() const
    {
        QList<QWidget*> shown;
        for (QWidget* w :
             navigator->overlay()->findChildren<QWidget*>("Toast", Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                shown << w;
        return shown;
    }
};

TEST_F(ToastTest, OnlyTheLastOfQuickToastsShowsAndGoesAfterTwoSeconds)
{
    ASSERT_TRUE(ExToast::showToast(context, "Copy Success"));
    ASSERT_TRUE(ExToast::showWarningToast(context, "System Overload"));
    ASSERT_TRUE(ExToast::showDeleteToast(context, "Delete Preset Finished!"));
    const QList<QWidget*> shown = visibleToasts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->findChild<QLabel*>("text")->text(), "Delete Preset Finished!");
    QTimer* timer = ToastState::instance(context).removalTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 2000);
    // The limit of 4000 ms leaves room beyond the 2000 ms interval for the toast to disappear.
    EXPECT_TRUE(test::spinUntil([&] { return visibleToasts().isEmpty(); }, 4000));
    EXPECT_EQ(ToastState::instance(context).current(), nullptr);
}

// A text too long to read in two seconds stays longer, held at full
// opacity between its fades: 60 ms for each character past the 24th.
TEST_F(ToastTest, ALongTextStaysLongEnoughToRead)
{
    const struct {
        int length;
        int lifetimeMs;
    } cases[] = {{10, 2000}, {24, 2000}, {80, 2000 + 56 * 60}, {400, 8000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(ExToast::showWarningToast(context, QString(c.length, QLatin1Char('w'))));
        EXPECT_EQ(ToastState::instance(context).removalTimer()->interval(), c.lifetimeMs);
    }
}

TEST_F(ToastTest, EachKindHasItsIcon)
{
    EXPECT_EQ(Toast::iconOf(ToastMessageType::success),
              "assets/image/common/notice bar_icon_success.png");
    EXPECT_EQ(Toast::iconOf(ToastMessageType::delete_),
              "assets/image/common/dropdown_icon_delete.png");
    EXPECT_EQ(Toast::iconOf(ToastMessageType::warning),
              "assets/image/common/notice bar_icon_notification.png");
    // A QPixmap is null when its file cannot be loaded, so this proves that the icons are really
    // in the resources.
    for (auto type :
         {ToastMessageType::success, ToastMessageType::delete_, ToastMessageType::warning})
        EXPECT_FALSE(QPixmap(":/" + Toast::iconOf(type)).isNull());
}

TEST_F(ToastTest, StaysAboveDialogsAndTakesNoPresses)
{
    VXRoute* dialog = navigator->push(new QLabel("dialog"));
    ExToast::showToast(context, "Saved");
    ASSERT_EQ(visibleToasts().size(), 1);
    const QObjectList stacking = host->children(); // bottom to top
    EXPECT_GT(stacking.indexOf(navigator->overlay()), stacking.indexOf(dialog));
    // With this attribute mouse events pass through the overlay to the widgets below it.
    EXPECT_TRUE(navigator->overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(ToastWithoutNavigator, FailsAndShowsNothing)
{
    // A bare context has no navigator, so there is nowhere to put a toast and the call returns
    // false.
    WindowContext context;
    EXPECT_FALSE(ExToast::showToast(context, "x"));
    EXPECT_EQ(ToastState::instance(context).current(), nullptr);
}

} // namespace
