#include "KitFixture.h"

#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"

#include <gmock/gmock.h>

#include <tuple>

namespace velantro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds the widget from default parameters that a test may alter first, and records what its
// callbacks deliver.
class EQSliderTest : public KitFixture {
protected:
    EQSliderWidget::Params params(double min, double max, double value, double step = 1)
    {
        EQSliderWidget::Params p;
        p.alignment = EQSliderAlignment::LeftAndRight;
        p.backgroundColor = QColor(0xFF303030);
        p.min = min;
        p.max = max;
        p.value = value;
        p.step = step;
        p.index = 3;
        // 0.8 * 515 = 412 for the area, 406 for the slider: a 400-pixel track.
        p.width = 515;
        p.height = 40;
        // The callbacks write into the fixture's own lists. TearDown deletes the widget with its
        // window before those lists go, so the captured pointer stays valid.
        p.onChanged = [this](double v) { changed.push_back(v); };
        p.onPointer = [this](bool down, double v, int i) { pointer.emplace_back(down, v, i); };
        return p;
    }

    EQSliderWidget* make(const EQSliderWidget::Params& p)
    {
        host->resize(600, 200);
        return place(new EQSliderWidget(context, p));
    }

    // Positions are fractions of the track. The first is the press, the rest are moves, and the
    // release repeats the last, so the list must not be empty. On a 400-pixel track 0.25 is 100
    // pixels from its left end; values above 1 lie past the right end.
    void drag(EQSliderWidget* s, std::initializer_list<double> fractions)
    {
        VXSliderCore* core = s->slider();
        const QRectF track = core->trackRect();
        auto at = [&](double f) {
            return QPoint(int(track.left() + f * track.width()), core->height() / 2);
        };
        QTest::mousePress(core, Qt::LeftButton, {}, at(*fractions.begin()));
        for (auto f = fractions.begin() + 1; f != fractions.end(); ++f)
            QTest::mouseMove(core, at(*f));
        QTest::mouseRelease(core, Qt::LeftButton, {}, at(*(fractions.end() - 1)));
    }

    std::vector<double> changed;
    std::vector<std::tuple<bool, double, int>> pointer;
};

TEST_F(EQSliderTest, TypedValuesAreClampedToTheRange)
{
    const struct {
        double min, max, step;
        const char* typed;
        double expected;
        const char* shown;
    } cases[] = {
        {-12, 12, 0.1, "20", 12, "12.0"}, {-12, 12, 0.1, "-20", -12, "-12.0"},
        {-12, 12, 0.1, "-", 0, "0.0"},    {5, 12, 1, ".", 5, "5"},
        {0, 10, 0.5, "0.3", 0.3, "0.3"},  {0, 100, 0.01, "3.14159", 3.14, "3.14"},
    };
    for (const auto& c : cases) {
        changed.clear();
        // Starts at the minimum, so "-20" commits the value the slider already has. It is expected
        // to be reported all the same.
        auto* s = make(params(c.min, c.max, c.min, c.step));
        typeInto(s->field(), c.typed);
        leaveField();
        EXPECT_THAT(changed, ElementsAre(c.expected)) << c.typed;
        EXPECT_EQ(s->field()->text(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(s->slider()->value(), c.expected) << c.typed;
        // Removed before the next round so that the window holds one slider at a time.
        delete s;
    }
}

TEST_F(EQSliderTest, TypingIsLimitedToTheLengthOfTheMaximum)
{
    auto p = params(-20, 20, 0);
    auto* s = make(p);
    // Four characters fit here and the sign is one of them, so the last "0" is dropped.
    typeInto(s->field(), "-20.0");
    EXPECT_EQ(s->field()->text(), "-20.");
}

TEST_F(EQSliderTest, DragClampsRoundsAndReportsEveryUpdate)
{
    auto* s = make(params(0, 10, 2, 0.1));
    // The three positions give 2.5, 5 and, past the end, 10. The press already reports a value,
    // while the release at the last position adds none.
    drag(s, {0.25, 0.5, 1.5});
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_DOUBLE_EQ(changed[0], 2.5);
    EXPECT_DOUBLE_EQ(changed[1], 5);
    EXPECT_DOUBLE_EQ(changed[2], 10);
    EXPECT_EQ(s->field()->text(), "10.0");
    EXPECT_EQ(s->value(), 10);
    // The pointer report on press carries the value from before the drag, 2, and the one on
    // release the final value, both with the index from the parameters.
    EXPECT_THAT(pointer,
                ElementsAre(std::make_tuple(true, 2.0, 3), std::make_tuple(false, 10.0, 3)));
}

TEST_F(EQSliderTest, OperationOffIgnoresDragsButKeepsTyping)
{
    auto p = params(0, 10, 2);
    p.operation = false;
    auto* s = make(p);
    EXPECT_EQ(s->field()->palette().color(QPalette::Text), QColor(0xFF666666));
    drag(s, {0.5, 0.9});
    EXPECT_THAT(changed, IsEmpty());
    EXPECT_EQ(s->value(), 2);
    // Press and release are still reported although the drag moves nothing.
    EXPECT_EQ(pointer.size(), 2u);
    typeInto(s->field(), "7");
    leaveField();
    EXPECT_THAT(changed, ElementsAre(7));
}

TEST_F(EQSliderTest, OperationAndEnabledOffChangeNothingButStillReportPointer)
{
    auto p = params(0, 10, 2);
    p.operation = false;
    p.enabled = false;
    auto* s = make(p);
    // Unlike with operation off alone, typing is dead here too: the field keeps "2", and both
    // pointer reports carry the unmoved value.
    drag(s, {0.5, 0.9});
    typeInto(s->field(), "7");
    leaveField();
    EXPECT_THAT(changed, IsEmpty());
    EXPECT_EQ(s->field()->text(), "2");
    EXPECT_THAT(pointer,
                ElementsAre(std::make_tuple(true, 2.0, 3), std::make_tuple(false, 2.0, 3)));
}

TEST_F(EQSliderTest, ProgressLookIsReadOnlyWithItsSymbol)
{
    auto p = params(0, 100, 42);
    p.isProgress = true;
    p.operation = false;
    p.symbol = QString("%");
    p.alignment = EQSliderAlignment::UpAndDown;
    p.height = 60;
    auto* s = make(p);
    EXPECT_EQ(s->field()->text(), "42%");
    // The cursor sits between the digits and the symbol, after "42" and before "%".
    EXPECT_EQ(s->field()->cursorPosition(), 2);
    EXPECT_TRUE(s->field()->isReadOnly());
    QTest::mouseClick(s->field(), Qt::LeftButton);
    QTest::keyClicks(s->field(), "9");
    leaveField();
    EXPECT_EQ(s->field()->text(), "42%");
    EXPECT_THAT(changed, IsEmpty());
    // An update from outside works despite the read-only field, appends the symbol again and is
    // not reported.
    s->setValue(43);
    EXPECT_EQ(s->field()->text(), "43%");
    EXPECT_THAT(changed, IsEmpty());
}

TEST_F(EQSliderTest, ClickInAndOutKeepsTheValueThatTheTextOnlyApproximates)
{
    // The field shows one decimal; reading "0.1" back would move the knob.
    auto p = params(0, 1, 0.123456, 0.1);
    auto* t = make(p);
    EXPECT_EQ(t->field()->text(), "0.1");
    QTest::mouseClick(t->field(), Qt::LeftButton);
    // Return on untouched text commits the stored value, not the rounded text, so 0.123456
    // survives.
    QTest::keyClick(t->field(), Qt::Key_Return);
    EXPECT_THAT(changed, ElementsAre(0.123456));
    EXPECT_EQ(t->value(), 0.123456);
}

TEST_F(EQSliderTest, RebuildNeverReportsNorDisturbsTyping)
{
    auto* s = make(params(0, 100, 10));
    typeInto(s->field(), "55");
    // An update during typing moves the slider to 30 but leaves the text alone. Leaving the field
    // then commits 55 over it, and from then on the text follows updates again.
    s->setValue(30);
    EXPECT_EQ(s->field()->text(), "55");
    EXPECT_EQ(s->slider()->value(), 30);
    EXPECT_THAT(changed, IsEmpty());
    leaveField();
    EXPECT_THAT(changed, ElementsAre(55));
    s->setValue(31);
    EXPECT_EQ(s->field()->text(), "31");
}

TEST_F(EQSliderTest, ArrangementsPlaceSliderAndField)
{
    auto p = params(0, 10, 5);
    p.width = 200;
    p.height = 40;
    auto* side = make(p);
    EXPECT_EQ(side->size(), QSize(200, 40));
    // Side by side the slider area takes 0.8 of the width, 160 of 200, and the field the remaining
    // 40. The slider itself is 6 narrower than its area.
    EXPECT_EQ(side->sliderArea().size(), QSize(160, 40));
    EXPECT_EQ(side->field()->width(), 40);
    EXPECT_EQ(side->field()->x(), 160);
    EXPECT_EQ(side->slider()->geometry().left(), 2);
    EXPECT_EQ(side->slider()->width(), 154);
    const QRect fieldWithoutGap = side->field()->geometry();
    // This height is a gap that counts only in the column layout, so the field must not move here.
    p.sizeBoxHeight = 20;
    auto* sideGap = make(p);
    EXPECT_EQ(sideGap->field()->geometry(), fieldWithoutGap);

    p.alignment = EQSliderAlignment::UpAndDown;
    p.height = 80;
    auto* column = make(p);
    EXPECT_EQ(column->sliderArea().size(), QSize(200, 40));
    EXPECT_EQ(column->field()->width(), 200);
    // QRect's bottom is the last row inside, hence the 1; the 20 is the gap set above, still in
    // the same parameters.
    EXPECT_EQ(column->field()->y(), column->sliderArea().bottom() + 1 + 20);
}

} // namespace
} // namespace velantro::test
