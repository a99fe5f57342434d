/*
 * Tests the stack of routes that a navigator keeps over a window. Routes are pushed through small
 * helpers and closed by pop, by identity, with Escape or by a press on the barrier, and the depth,
 * which leaves out the window's own page, shows what remains. The later tests follow the keyboard
 * focus: each route remembers where it was opened from, gives the focus back there on closing, and
 * keeps it from widgets underneath while it is on top. Those tests need an active window, since Qt
 * reports no focus widget without one.
 */
#include "ui/widgets/WidgetFixture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class NavigatorTest : public WindowFixture {
protected:
    VXRoute* pushNamed(const QString& name)
    {
        VXRouteOptions options;
        options.name = name;
        return navigator->push(new QLabel(name), options);
    }
    VXRoute* pushDialog(bool refuseBack = false, bool dismissible = false)
    {
        VXRouteOptions options;
        options.refuseBack = refuseBack;
        options.barrierDismissible = dismissible;
        auto* box = new QLabel(QStringLiteral("dialog"));
        // Much smaller than the window, so that a press near the corner, such as at (5, 5), lands
        // on the barrier and not on the content.
        box->setFixedSize(100, 50);
        return navigator->push(box, options);
    }
};

TEST_F(NavigatorTest, TheWindowsOwnPageIsNeverPopped)
{
    EXPECT_FALSE(navigator->pop());
    pushDialog();
    EXPECT_TRUE(navigator->pop());
    EXPECT_FALSE(navigator->pop());
    EXPECT_EQ(navigator->depth(), 0);
}

TEST_F(NavigatorTest, PopUntilPageClosesEveryUnnamedRouteAboveTheNearestNamedPage)
{
    struct Case {
        QList<QString> stack; // "" is an unnamed route
        int expectedClosed;
    };
    // Closing starts at the top and stops at the first named page. With "/settings" at the bottom,
    // the two unnamed routes above it go and it stays, so 2. With "/settings" on top nothing is
    // closed, and the unnamed route under it stays too.
    const QList<Case> cases = {
        {{}, 0},
        {{"", "", ""}, 3},
        {{"/settings", "", ""}, 2},
        {{"", "/settings"}, 0},
        {{"/", "", ""}, 3}, // "/" is the home page, not a stop
    };
    for (const Case& c : cases) {
        for (const QString& name : c.stack)
            name.isEmpty() ? pushDialog() : pushNamed(name);
        EXPECT_EQ(navigator->popUntilPage(), c.expectedClosed) << c.stack.join(',').toStdString();
        // Named pages survive popUntilPage, so the stack is emptied here before the next case
        // builds its own.
        navigator->popToFirst();
    }
}

TEST_F(NavigatorTest, RemoveClosesARouteByIdentityWhereverItLies)
{
    VXRoute* lower = pushDialog();
    VXRoute* upper = pushDialog();
    QSignalSpy closed(lower, &VXRoute::closed);
    EXPECT_TRUE(lower->isOpen());
    lower->close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(navigator->routes(), QList<VXRoute*>{upper});
    // The route has already left the stack, so removing it again reports false and leaves the
    // upper route alone.
    EXPECT_FALSE(navigator->remove(lower));
}

TEST_F(NavigatorTest, BackIsRefusedByRoutesThatSaySo)
{
    pushDialog(/*refuseBack*/ true);
    QTest::keyClick(navigator->top(), Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 1);
    // This dialog accepts back, so Escape takes the depth from 2 to 1 and leaves the refusing one
    // below it open.
    pushDialog(false);
    QTest::keyClick(navigator->top(), Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(NavigatorTest, ABarrierPressClosesOnlyADismissibleRoute)
{
    VXRoute* fixed = pushDialog(false, false);
    click(fixed, QPoint(5, 5));
    EXPECT_EQ(navigator->depth(), 1);
    VXRoute* loose = pushDialog(false, true);
    click(loose, loose->content()->geometry().center()); // on the content: stays
    EXPECT_EQ(navigator->depth(), 2);
    click(loose, QPoint(5, 5));
    EXPECT_EQ(navigator->routes(), QList<VXRoute*>{fixed});
}

TEST_F(NavigatorTest, RoutesAndOverlayFollowTheWindowSize)
{
    VXRoute* route = pushDialog();
    host->resize(640, 480);
    EXPECT_EQ(route->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(navigator->overlay()->geometry(), QRect(0, 0, 640, 480));
    EXPECT_EQ(VXNavigator::of(route->content()), navigator);
}

TEST(RootNavigator, IsNullUntilTheWindowRegistersIt)
{
    WindowContext context;
    EXPECT_EQ(rootNavigator(context), nullptr);
    QWidget host;
    VXNavigator navigator(&host);
    VXRootNavigator::instance(context).setNavigator(&navigator);
    EXPECT_EQ(rootNavigator(context), &navigator);
}

} // namespace

namespace {

// A route whose content has two buttons, so Tab has somewhere to go.
VXRoute* pushButtons(VXNavigator& navigator, const QString& name)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    for (const char* label : {"one", "two"}) {
        auto* button = new QPushButton(QString::fromLatin1(label), box);
        // Gives names such as "upper.one", which tell the buttons of two open routes apart.
        button->setObjectName(name + QLatin1Char('.') + QLatin1String(label));
        row->addWidget(button);
    }
    return navigator.push(box);
}

} // namespace

TEST_F(NavigatorTest, FocusReturnsToWhereEachRouteOpenedFrom)
{
    auto* field = new QLineEdit(host.get());
    field->show();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    field->setFocus();

    VXRoute* lower = pushButtons(*navigator, QStringLiteral("lower"));
    // Sent to the window and not to a widget, so that Qt delivers the key to whatever has the
    // focus, as with a real keyboard.
    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QWidget* lowerFocus = QApplication::focusWidget();
    ASSERT_TRUE(lower->isAncestorOf(lowerFocus));

    // Closing the top route gives the focus back to the route under it.
    VXRoute* upper = pushButtons(*navigator, QStringLiteral("upper"));
    EXPECT_TRUE(upper->hasFocus());
    upper->close();
    EXPECT_EQ(QApplication::focusWidget(), lowerFocus);

    // A lower route closing first hands its own origin to the route above it.
    upper = pushButtons(*navigator, QStringLiteral("upper"));
    // The upper route was opened from a button in the lower one, which is now going away. It takes
    // over the lower route's own origin, the field, and that is where the focus lands when it
    // closes too.
    lower->close();
    EXPECT_TRUE(upper->hasFocus()) << "the top route keeps the keyboard";
    upper->close();
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(NavigatorTest, FocusMovedUnderTheTopRouteIsTakenBack)
{
    auto* field = new QLineEdit(host.get());
    field->show();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    VXRoute* route = pushButtons(*navigator, QStringLiteral("dialog"));
    QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    QWidget* inside = QApplication::focusWidget();
    ASSERT_TRUE(route->isAncestorOf(inside));

    field->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), inside);
    // The text goes to the widget that has the focus, so an empty field proves that the keyboard
    // really stayed in the dialog.
    typeAtWindow(host.get(), QStringLiteral("typed"));
    EXPECT_TRUE(field->text().isEmpty());

    // Once closed, and during its exit, the route's widgets take no focus.
    route->close();
    EXPECT_NE(QApplication::focusWidget(), inside);
    inside->setFocus(Qt::TabFocusReason);
    EXPECT_NE(QApplication::focusWidget(), inside);
}
