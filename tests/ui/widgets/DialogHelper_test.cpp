#include "WidgetFixture.h"

#include "support/ConsoleCapture.h"
#include "ui/widgets/DialogHelper.h"

#include <QLabel>
#include <QPushButton>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class DialogTest : public WindowFixture {
protected:
    // A null route gives a null result, so a dialog that failed to open shows up in the caller's
    // expectation instead of crashing the lookup.
    template <class W = QPushButton> W* find(VXRoute* route, const char* name)
    {
        return route ? route->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    QStringList calls;
    // The depth is read when the callback runs, not when it is made. A result of "confirm+closed"
    // therefore means that the dialog had already left the navigator.
    std::function<void()> record(const char* name)
    {
        return [this, name] {
            calls << QString::fromLatin1(name) +
                         QString::fromLatin1(navigator->depth() ? "+open" : "+closed");
        };
    }
};

TEST_F(DialogTest, WarningWithoutCancelHasOneButtonReadingContinue)
{
    VXRoute* route =
        DialogHelper::showWarningDialog(context, "Delete?", record("confirm"), "Warning");
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(find(route, "cancelButton"), nullptr);
    ASSERT_NE(find(route, "confirmButton"), nullptr);
    EXPECT_EQ(find(route, "confirmButton")->text(), "Continue");

    VXLocalizations::instance(context).setCurrentLocale("zh", "CN");
    VXRoute* chinese = DialogHelper::showWarningDialog(context, "m", {}, "t");
    EXPECT_EQ(find(chinese, "confirmButton")->text(), vxTr(context, "Continue"));
    // Comparing with vxTr() alone would also pass if the lookup gave back the English key, so the
    // text must differ from it too.
    EXPECT_NE(find(chinese, "confirmButton")->text(), "Continue");
}

TEST_F(DialogTest, WarningButtonsCloseFirstThenAct)
{
    // The close icon and Escape give the cancelling answer: Cancel for a
    // question, the one button for a notice; `closeOnly` makes them only close.
    struct Case {
        const char* press; // a button, or "escape"
        bool question;
        bool closeOnly;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"confirmButton", true, false, {"confirm+closed"}},
        {"cancelButton", true, false, {"cancel+closed"}},
        {"closeIcon", true, false, {"cancel+closed"}},
        {"escape", true, false, {"cancel+closed"}},
        {"closeIcon", false, false, {"confirm+closed"}},
        {"escape", false, false, {"confirm+closed"}},
        {"closeIcon", true, true, {}},
        {"escape", true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.press << " question " << c.question << " closeOnly " << c.closeOnly);
        calls.clear();
        VXRoute* route = DialogHelper::showWarningDialog(
            context, "m", record("confirm"), "t",
            {.navigator = nullptr,
             .confirmTitle = "Delete",
             .onCancel = c.question ? record("cancel") : std::function<void()>(),
             .closeOnly = c.closeOnly});
        EXPECT_EQ(find(route, "confirmButton")->text(), "Delete");
        if (QString::fromLatin1(c.press) == "escape") {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && route->isAncestorOf(focus) ? focus : route, Qt::Key_Escape);
        } else {
            click(find(route, c.press));
        }
        EXPECT_EQ(navigator->depth(), 0);
        EXPECT_EQ(calls, c.expected);
        // Closed by code, a dialog answers nothing.
        DialogHelper::WarningOptions question;
        question.onCancel = record("cancel");
        route = DialogHelper::showWarningDialog(context, "m", record("confirm"), "t", question);
        route->close();
        EXPECT_EQ(calls, c.expected);
        settle();
    }
}

TEST_F(DialogTest, WarningIgnoresPressesOutsideItsButtons)
{
    VXRoute* route = DialogHelper::showWarningDialog(context, "m", record("confirm"), "t");
    click(route, QPoint(5, 5));
    click(find<QLabel>(route, "message"));
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(DialogTest, PromptClosesOnAnyPressButOnlyOkReports)
{
    VXRoute* route = DialogHelper::textPromptDialog(context, record("ok"), "Refused", "Import");
    EXPECT_EQ(find(route, "okButton")->text(), "OK");
    click(find(route, "okButton"));
    EXPECT_EQ(calls, QStringList{"ok+open"}); // onOk runs before the dialog closes
    EXPECT_EQ(navigator->depth(), 0);

    for (const char* target : {"", "closeIcon", "message"}) {
        calls.clear();
        route = DialogHelper::textPromptDialog(context, record("ok"), "m", "t");
        if (*target)
            click(find<QWidget>(route, target));
        else
            click(route, QPoint(5, 5));
        EXPECT_EQ(navigator->depth(), 0) << target;
        EXPECT_TRUE(calls.isEmpty()) << target;
        settle();
    }
}

// A notice and a one-button question with the same texts look the same:
// the kit draws one kind of dialog, whichever answers it gives.
TEST_F(DialogTest, NoticeAndQuestionAreDrawnAlike)
{
    const auto drawn = [&](VXRoute* route) {
        EXPECT_NE(route, nullptr);
        settle();
        const QImage image = route->content()->grab().toImage();
        route->close();
        settle();
        return image;
    };
    const QImage notice =
        drawn(DialogHelper::textPromptDialog(context, {}, "The file was refused.", "Warning"));
    const QImage question = drawn(DialogHelper::showWarningDialog(
        context, "The file was refused.", {}, "Warning",
        {.navigator = nullptr, .confirmTitle = "OK", .onCancel = {}, .closeOnly = false}));
    EXPECT_EQ(notice.size(), question.size());
    EXPECT_TRUE(notice == question) << "two looks side by side";
}

TEST_F(DialogTest, LoadingAndProgressRefuseBackAndPresses)
{
    Observable<double> progress(0.2);
    Observable<QString> status(QStringLiteral("20%"));
    // The capture has to exist before showLoading() runs, or the line printed on opening would be
    // missed.
    test::ConsoleCapture console;
    VXRoute* loading = DialogHelper::showLoading(context, *navigator, "Loading");
    EXPECT_TRUE(console.contains("object LoadingDialog"));
    VXRoute* bar = DialogHelper::linearProgressDialog(context, progress, status, "Loading data...");
    // The events go straight to each route, so the loading dialog is tried as well although the
    // progress dialog lies above it. Escape, a press outside and a press on the content must leave
    // both open, in their opening order.
    for (VXRoute* route : {bar, loading}) {
        QTest::keyClick(route, Qt::Key_Escape);
        click(route, QPoint(5, 5));
        click(route, route->content()->geometry().center());
    }
    EXPECT_EQ(navigator->routes(), (QList<VXRoute*>{loading, bar}));
    // The open dialog follows the observable, so its label changes without being rebuilt.
    status.set("55%");
    EXPECT_EQ(find<QLabel>(bar, "status")->text(), "55%");
}

TEST_F(DialogTest, DismissClosesEveryDialogAboveThePage)
{
    DialogHelper::showLoading(context, *navigator);
    DialogHelper::showWarningDialog(context, "m", {}, "t");
    // The return value is the number of dialogs closed: two here, then zero once nothing is left
    // open.
    EXPECT_EQ(DialogHelper::dismiss(*navigator), 2);
    EXPECT_EQ(navigator->depth(), 0);
    EXPECT_EQ(DialogHelper::dismiss(context), 0);
}

TEST_F(DialogTest, ProgressFinishRunsOnceWhenTheBarReachesOne)
{
    struct Case {
        double start;
        QList<double> updates;
        int expectedFinishes;
    };
    // Finishing means reaching 1.0 or starting there; 0.99 is not enough. In the last case 1.0
    // triggers it, and neither the drop to 0.5 nor the rise to 1.2 triggers it again.
    const QList<Case> cases = {
        {0.0, {0.5, 0.99}, 0},
        {0.0, {0.5, 1.0}, 1},
        {1.0, {}, 1},              // already complete when opened
        {0.0, {1.0, 0.5, 1.2}, 1}, // later redraws at 1.0 do not repeat it
    };
    for (const Case& c : cases) {
        // The dialog works with these locals and the counter by reference, so it is dismissed at
        // the end of each pass, before they go out of scope.
        Observable<double> progress(c.start);
        Observable<QString> status;
        int finishes = 0;
        DialogHelper::linearProgressDialog(context, progress, status, "t", [&] { ++finishes; });
        for (double value : c.updates)
            progress.set(value);
        // The finish callback need not run inside set(), so pending events are handled before the
        // count is checked.
        settle();
        EXPECT_EQ(finishes, c.expectedFinishes) << c.start;
        DialogHelper::dismiss(*navigator);
        settle();
    }
}

TEST_F(DialogTest, ProgressFinishMayCloseTheDialog)
{
    Observable<double> progress;
    Observable<QString> status;
    // The callback closes the very dialog that calls it, which must not upset the dialog. The test
    // waits for this because closing may follow set() with a delay.
    DialogHelper::linearProgressDialog(context, progress, status, "Firmware Update",
                                       [this] { DialogHelper::dismiss(context); });
    progress.set(1.0);
    EXPECT_TRUE(test::spinUntil([&] { return navigator->depth() == 0; }));
}

// Uses no window fixture, so this context has no navigator to open a route on. Callers must be
// ready for the null pointer returned in that case.
TEST(DialogWithoutNavigator, FailsAndShowsNothing)
{
    WindowContext context;
    Observable<double> progress;
    Observable<QString> status;
    EXPECT_EQ(DialogHelper::textPromptDialog(context, {}, "m", "t"), nullptr);
    EXPECT_EQ(DialogHelper::showWarningDialog(context, "m", {}, "t"), nullptr);
    EXPECT_EQ(DialogHelper::linearProgressDialog(context, progress, status, "t"), nullptr);
}

} // namespace
