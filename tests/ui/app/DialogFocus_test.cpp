// Dialogs and popups over the connected main page hold the keyboard: Tab,
// Shift+Tab and typing stay in them, and the focus comes back to the page's
// field when they close. Keys go through the window, as the keyboard's do.
#include "ui/pages/device_connection/StartUpFixture.h"

#include "core/common/Observable.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/DropdownSearch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace velantro::test {
namespace {

// Key helpers and a focus check over the fixture's main window. Since press and type name no
// target widget, Qt's own focus handling decides where the keys land, and focusIn tells whether
// that place is inside a given route.
class DialogFocus : public StartUpFixture {
protected:
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(app->windowHandle(), Qt::Key(key), modifiers);
    }
    void type(const QString& text)
    {
        // toLatin1 gives 0 for a character outside Latin-1, so test text has to stay within it.
        for (const QChar c : text)
            QTest::keyClick(app->windowHandle(), c.toLatin1());
    }
    bool focusIn(VXRoute* route) const
    {
        // Having no focus widget counts as a failure too, so focus that is simply lost is caught
        // as well as focus left under the dialog.
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == route || route->isAncestorOf(focused));
    }
};

// Each round puts "a" in the page's field, opens one route, sends keys at it, closes it and types
// "b". The field then reads "ab" only if nothing typed meanwhile got through and the focus came
// back.
TEST_F(DialogFocus, EachKindOfDialogHoldsTheKeyboardOverTheMainPage)
{
    start(false);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    auto* layout = shown<VXAppLayoutPage>("VXAppLayoutPage");
    ASSERT_NE(layout, nullptr);
    // A text field of the page, and a drop-down field under it, laid over
    // whatever the page holds.
    auto* strip = new QWidget(layout);
    auto* field = new QLineEdit(strip);
    DropdownSettings<QString> choices;
    choices.items = {QStringLiteral("Crunch"), QStringLiteral("Lead")};
    choices.onChanged = [](const std::optional<QString>&) {};
    auto* dropdown = new DropdownSearch<QString>(*context, choices, nullptr, strip);
    auto* column = new QVBoxLayout(strip);
    column->addWidget(field);
    column->addWidget(dropdown);
    strip->setGeometry(20, 120, 260, 90);
    strip->show();
    strip->raise();
    // setFocus gives real keyboard focus only in the active window, so activation has to come
    // before the first round.
    QApplication::setActiveWindow(app.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.get()));

    Observable<double> progress{0.3};
    Observable<QString> status{QStringLiteral("30%")};
    struct Case {
        const char* what;
        // Opening is put off to the loop so that one route at a time lies over the page; the
        // returned route is compared with the navigator's top.
        std::function<VXRoute*()> open;
    };
    const Case cases[] = {
        {"warning",
         [&] {
             DialogWarningOptions options;
             options.onCancel = [] {};
             return DialogHelper::showWarningDialog(
                 *context, QStringLiteral("Delete?"), [] {}, QStringLiteral("Warning"), options);
         }},
        {"prompt",
         [&] {
             return DialogHelper::textPromptDialog(
                 *context, [] {}, QStringLiteral("Saved"), QStringLiteral("Notice"));
         }},
        {"loading", [&] { return DialogHelper::showLoading(*context, navigator()); }},
        {"progress",
         [&] {
             return DialogHelper::linearProgressDialog(*context, progress, status,
                                                       QStringLiteral("Firmware Update"));
         }},
        {"context menu",
         [&] {
             return showContextMenu(
                 *context, QPointF(200, 200),
                 [](VXRoute&) {
                     return QList<QWidget*>{new QPushButton(QStringLiteral("Rename")),
                                            new QPushButton(QStringLiteral("Delete"))};
                 },
                 160);
         }},
        {"drop-down",
         [&] {
             // The popup's route is read from the navigator once it is open.
             dropdown->openPopup();
             return navigator().top();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left "ab" in the field, so it is emptied to make the rounds
        // independent.
        field->clear();
        field->setFocus(Qt::MouseFocusReason);
        type(QStringLiteral("a"));
        ASSERT_EQ(field->text(), QStringLiteral("a"));

        VXRoute* route = c.open();
        ASSERT_NE(route, nullptr);
        ASSERT_EQ(navigator().top(), route);
        EXPECT_TRUE(focusIn(route));
        // The context menu has two buttons, so four Tabs run past its last one and would reach the
        // page if the focus were not kept inside.
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab);
            EXPECT_TRUE(focusIn(route)) << "Tab " << i;
        }
        for (int i = 0; i < 4; ++i) {
            press(Qt::Key_Tab, Qt::ShiftModifier);
            EXPECT_TRUE(focusIn(route)) << "Shift+Tab " << i;
        }
        // Keys that slipped through would make the field read "axyz".
        type(QStringLiteral("xyz"));
        EXPECT_EQ(field->text(), QStringLiteral("a")) << "typing went under the dialog";
        EXPECT_TRUE(focusIn(route));
        EXPECT_EQ(navigator().top(), route) << "no key closed it";

        route->close();
        // No events are processed in between, so the focus must be back by the time close()
        // returns.
        EXPECT_EQ(QApplication::focusWidget(), field);
        type(QStringLiteral("b"));
        // This also shows that the field's text did not come back selected: typing over a selected
        // "a" would leave just "b".
        EXPECT_EQ(field->text(), QStringLiteral("ab"));
    }
}

} // namespace
} // namespace velantro::test
