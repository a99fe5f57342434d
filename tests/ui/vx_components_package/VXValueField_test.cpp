#include "KitFixture.h"

#include "ui/vx_components_package/VXValueField.h"

#include <QClipboard>

namespace velantro::test {
namespace {

class ValueFieldTest : public KitFixture {
protected:
    VXValueField* make(int limit)
    {
        auto* f = place(new VXValueField);
        f->setTypedLengthLimit(limit);
        f->onCommit = [this] { ++commits; };
        return f;
    }
    int commits = 0;
};

TEST_F(ValueFieldTest, TypingKeepsDigitsPointAndMinusUpToTheLimit)
{
    // A limit of -1 means no limit. The filter judges single characters, not the shape of a
    // number, so a minus may end up in the middle, as in "1.2-3".
    const struct {
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {-1, "a1b.2-c 3", "1.2-3"},
        {5, "1234567", "12345"},
        {4, "-20.0", "-20."},
        {3, "dB", ""},
    };
    for (const auto& c : cases) {
        auto* f = make(c.limit);
        typeInto(f, c.typed);
        EXPECT_EQ(f->text(), c.kept) << c.typed;
        delete f;
    }
}

TEST_F(ValueFieldTest, OwnTextIsNotLimitedAndTypingIntoItOnlyReplaces)
{
    auto* f = make(5);
    f->showText("100.0ms");
    EXPECT_EQ(f->text(), "100.0ms");
    EXPECT_TRUE(f->isUntouched());
    // Passing false types without replacing the text. Seven characters already exceed the limit of
    // 5, so the digit is refused.
    typeInto(f, "7", false); // no room left
    EXPECT_EQ(f->text(), "100.0ms");
    typeInto(f, "42"); // over the selection
    EXPECT_EQ(f->text(), "42");
    EXPECT_FALSE(f->isUntouched());
    QTest::keyClick(f, Qt::Key_Backspace);
    EXPECT_EQ(f->text(), "4");
}

TEST_F(ValueFieldTest, PasteIsFilteredToo)
{
    auto* f = make(5);
    // Filtering comes before cutting: "-1.599" remains and is cut to "-1.59". Cutting first would
    // leave "-1.5".
    QApplication::clipboard()->setText("x-1.5dB99");
    f->setFocus(Qt::MouseFocusReason);
    QTest::keySequence(f, QKeySequence::Paste);
    EXPECT_EQ(f->text(), "-1.59");
}

TEST_F(ValueFieldTest, CommitsOnFocusLossAndReturnOnly)
{
    auto* f = make(5);
    f->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(commits, 0);
    leaveField();
    EXPECT_EQ(commits, 1);
    QTest::mouseClick(f, Qt::LeftButton);
    EXPECT_TRUE(f->hasFocus());
    // Return also drops the focus, yet the count rises by one, so the two do not commit twice.
    QTest::keyClick(f, Qt::Key_Return);
    EXPECT_FALSE(f->hasFocus());
    EXPECT_EQ(commits, 2);
}

TEST_F(ValueFieldTest, OpeningWindowDoesNotFocusTheField)
{
    auto* f = make(5);
    EXPECT_FALSE(f->hasFocus());
}

} // namespace
} // namespace velantro::test
