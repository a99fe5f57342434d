#include "WidgetFixture.h"

#include "ui/widgets/ImageTextButton.h"
#include "ui/widgets/VXFocusMark.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace velantro;

namespace {

// A window of two buttons and, in a short scrolled page, a field at its foot.
class FocusMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VXFocusMark::install(*qApp);
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        auto* column = new QVBoxLayout(window.get());
        first = new QPushButton("First", window.get());
        second = new QPushButton("Second", window.get());
        column->addWidget(first);
        column->addWidget(second);
        scroll = new QScrollArea(window.get());
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setFixedHeight(60);
        auto* page = new QWidget;
        page->setFixedSize(200, 300);
        field = new QLineEdit(page);
        field->setGeometry(10, 260, 150, 24);
        scroll->setWidget(page);
        column->addWidget(scroll);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        first->setFocus(Qt::OtherFocusReason);
    }

    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    VXFocusMark* mark() const { return VXFocusMark::of(*window); }
    bool marks(QWidget* widget) const
    {
        VXFocusMark* m = mark();
        return m && m->isVisible() && m->target() == widget &&
               m->geometry().contains(
                   QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size()));
    }

    std::unique_ptr<QWidget> window;
    QPushButton* first = nullptr;
    QPushButton* second = nullptr;
    QScrollArea* scroll = nullptr;
    QLineEdit* field = nullptr;
};

TEST_F(FocusMarkTest, TheTabKeyMarksEachStopAndAClickTakesTheMarkAway)
{
    EXPECT_FALSE(mark() && mark()->isVisible()) << "focus given by the program is not marked";
    tab();
    ASSERT_EQ(QApplication::focusWidget(), second);
    EXPECT_TRUE(marks(second));
    // The mark lies above the window's content and takes no pointer.
    EXPECT_EQ(window->children().last(), mark());
    EXPECT_TRUE(mark()->testAttribute(Qt::WA_TransparentForMouseEvents));

    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_FALSE(mark()->isVisible()) << "a click shows no mark";

    tab();
    EXPECT_TRUE(marks(second));
}

TEST_F(FocusMarkTest, TheMarkFollowsAScrolledFieldAndIsCutWhereThePageIsHidden)
{
    tab();
    tab();
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(mark()->isVisible()) << "below the page's shown part, the field has no mark";

    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    ASSERT_TRUE(mark()->isVisible());
    EXPECT_EQ(mark()->target(), field);
    const QRect shown(scroll->viewport()->mapTo(window.get(), QPoint(0, 0)),
                      scroll->viewport()->size());
    EXPECT_TRUE(shown.contains(mark()->geometry()));
    EXPECT_TRUE(mark()->geometry().contains(
        QRect(field->mapTo(window.get(), QPoint(0, 0)), field->size())));

    scroll->verticalScrollBar()->setValue(0);
    EXPECT_FALSE(mark()->isVisible());
}

// A dialog's picture buttons: the one focused when the dialog opens shows a
// dotted frame (the Enter key presses it); the Tab key's amber mark replaces
// that frame instead of drawing around it.
TEST(FocusMarkOnPictureButtons, TheTabMarkReplacesTheButtonsOwnFrame)
{
    VXFocusMark::install(*qApp);
    QWidget dialog;
    auto* row = new QHBoxLayout(&dialog);
    auto* cancel = new ImageTextButton(kCancelButtonImage, QSize(88, 40), Qt::white, 14, &dialog);
    auto* ok = new ImageTextButton(kOkButtonImage, QSize(88, 40), Qt::white, 14, &dialog);
    for (auto* button : {cancel, ok}) {
        button->setFixedSize(88, 40);
        row->addWidget(button);
    }
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const QImage unfocused = ok->grab().toImage();

    ok->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(ok->grab().toImage(), unfocused) << "the opening focus is shown on the button";

    QTest::keyClick(ok, Qt::Key_Backtab);
    QTest::keyClick(cancel, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), ok);
    const VXFocusMark* mark = VXFocusMark::of(dialog);
    ASSERT_TRUE(mark && mark->isVisible() && mark->target() == ok);
    EXPECT_EQ(ok->grab().toImage(), unfocused) << "under the amber mark, no frame of its own";
}

} // namespace
