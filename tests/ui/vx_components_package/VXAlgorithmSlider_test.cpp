#include "KitFixture.h"

#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"

#include <gmock/gmock.h>

#include <QLabel>

namespace velantro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AlgorithmSliderTest : public KitFixture {
protected:
    // The fixed width makes pixel positions predictable: in 0..100 the value 40 lies at x = 4 + 4
    // * 40 = 164.
    VXAlgorithmSlider* make(double min, double max, double value, double step, QString code = {})
    {
        auto* s = new VXAlgorithmSlider(context, {"Gain", min, max, value, step, code, "AMP",
                                                  [this](double v) { reported.push_back(v); }});
        // A 400-pixel track: x = 4 + 400 * (v - min) / (max - min).
        s->slider()->setFixedWidth(408);
        host->resize(700, 160);
        return place(s);
    }

    // Truncates to whole pixels and aims at the middle of the height.
    static QPoint at(VXSliderCore* core, double x) { return QPoint(int(x), core->height() / 2); }

    std::vector<double> reported;
};

// A divisions value of 0 means that the slider is continuous.
struct DivisionCase {
    double min, max, step;
    const char* code;
    int divisions;
};

TEST_F(AlgorithmSliderTest, DiscreteUpToElevenStepsContinuousBeyond)
{
    // Divisions are the range over the step: 11 / 1 is still discrete, 12 / 1 is not. In floating
    // point 0.3 / 0.1 comes out just below 3, so the quotient has to be rounded rather than cut to
    // give 3. The code does not alter the count.
    const DivisionCase cases[] = {
        {0, 10, 1, "", 10},           {0, 11, 1, "", 11},   {0, 12, 1, "", 0},
        {0, 1, 0.1, "", 10},          {0, 100, 0.5, "", 0}, {0, 0.3, 0.1, "", 3},
        {0, 10, 1, "0x99999999", 10}, {-1, 1, 0.2, "", 10},
    };
    for (const DivisionCase& c : cases) {
        VXAlgorithmSlider s(context,
                            {"x", c.min, c.max, c.min, c.step, c.code, "DLY", [](double) {}});
        EXPECT_EQ(s.slider()->divisions(), c.divisions)
            << c.min << ".." << c.max << " step " << c.step;
    }
}

TEST_F(AlgorithmSliderTest, TypedLengthFollowsTheMaximumAndRoomForASign)
{
    const struct {
        double min, max;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, 100, "1234567", "12345"},
        {-100, 100, "-1234567", "-12345"},
        {0, 0.5, "0.123", "0.1"},
        {0, 100, "4a2b.x5", "42.5"},
    };
    for (const auto& c : cases) {
        auto* s = make(c.min, c.max, c.min, 0.1);
        typeInto(s->field(), c.typed);
        EXPECT_EQ(s->field()->text(), c.kept) << c.typed;
        leaveField();
        delete s;
    }
}

TEST_F(AlgorithmSliderTest, ValueOutsideTheRangeShowsMinimumWithoutReport)
{
    const struct {
        double min, max, value, shown;
    } cases[] = {
        {0, 100, 120, 0},
        {10, 100, 5, 10},
        // A 32-bit 0.1 is the maximum 0.1, not above it.
        {0, 0.1, double(0.1f), double(0.1f)},
        {0, 100, 100, 100},
    };
    for (const auto& c : cases) {
        VXAlgorithmSlider s(context, {"x", c.min, c.max, c.value, 0.01, "", "AMP",
                                      [this](double v) { reported.push_back(v); }});
        EXPECT_EQ(s.value(), c.shown) << c.value;
        EXPECT_EQ(s.slider()->value(), c.shown) << c.value;
        // A later update must follow the same rule as the starting value.
        s.setValue(c.value);
        EXPECT_EQ(s.value(), c.shown) << c.value;
    }
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(AlgorithmSliderTest, WheelMovesByRangeShareOrStepAndAlwaysReports)
{
    const struct {
        double min, max, step, value, dy, expected;
    } cases[] = {
        {0, 1000, 1, 500, -3, 530},     {0, 1000, 1, 500, -50, 600}, {0, 1000, 1, 995, -3, 1000},
        {0, 1000, 1, 500, 0, 500},      {0, 10, 1, 5, -0.02, 6},     {0, 10, 1, 5, 0.02, 4},
        {0, 10, 1, 0, 0.02, 0},         {0, 10, 1, 5, 0, 5},         {0, 1, 0.01, 0.5, -5, 0.6},
        {0, 1, 0.01, 0.5, -0.05, 0.55},
    };
    for (const auto& c : cases) {
        reported.clear();
        VXAlgorithmSlider s(context, {"x", c.min, c.max, c.value, c.step, "", "AMP",
                                      [this](double v) { reported.push_back(v); }});
        s.scroll(c.dy);
        ASSERT_EQ(reported.size(), 1u) << c.value << " dy " << c.dy;
        EXPECT_DOUBLE_EQ(reported[0], c.expected) << c.value << " dy " << c.dy;
    }
}

TEST_F(AlgorithmSliderTest, WheelEventReportsButWaitsForTheRebuildToShowIt)
{
    auto* s = make(0, 10, 5, 1);
    wheel(s, QPoint(0, 120));               // one notch up
    wheel(s, QPoint(0, 120), QPoint(0, 1)); // a touchpad's pixel
    // The second turn counts on from the 6 just reported, not from the 5 still shown; otherwise
    // quick turns would be lost until the owner answers.
    EXPECT_THAT(reported, ElementsAre(6, 7));
    EXPECT_EQ(s->slider()->value(), 5);
    EXPECT_EQ(s->field()->text(), "5");
    s->setValue(7);
    EXPECT_EQ(s->slider()->value(), 7);
    EXPECT_EQ(s->field()->text(), "7");
    EXPECT_THAT(reported, ElementsAre(6, 7));
}

TEST_F(AlgorithmSliderTest, DragReportsOnceTheRoundedValueHasMovedAStep)
{
    auto* s = make(0, 100, 40, 1);
    VXSliderCore* core = s->slider();
    QTest::mousePress(core, Qt::LeftButton, {}, at(core, 4 + 4 * 40));
    QTest::mouseMove(core, at(core, 4 + 4 * 40.25)); // 40.25 rounds to 40
    EXPECT_THAT(reported, IsEmpty());
    // The value first rounds to 40, which equals the start, and is not reported; 41 is a full step
    // away and is. The release at the same place adds no second report.
    QTest::mouseMove(core, at(core, 4 + 4 * 40.75)); // rounds to 41
    QTest::mouseRelease(core, Qt::LeftButton, {}, at(core, 4 + 4 * 40.75));
    EXPECT_THAT(reported, ElementsAre(41));
    EXPECT_EQ(core->value(), 41);
    EXPECT_EQ(s->field()->text(), "41");
}

TEST_F(AlgorithmSliderTest, SlowDragIsMeasuredFromTheLastReportedValue)
{
    // 0..20 step 0.5 over 400 pixels: 0.05 a pixel, values shown to one decimal.
    auto* s = make(0, 20, 10, 0.5);
    VXSliderCore* core = s->slider();
    auto x = [](double v) { return 4 + 20 * v; };
    QTest::mousePress(core, Qt::LeftButton, {}, at(core, x(10)));
    // With a step of 0.5 the moves to 10.2 and 10.4 are too small against 10, while 10.6 is
    // reported. From there 10.4 is too near, 10.1 is reported, and 9.9 is again too near.
    for (double v : {10.2, 10.4, 10.6, 10.4, 10.1, 9.9})
        QTest::mouseMove(core, at(core, x(v)));
    QTest::mouseRelease(core, Qt::LeftButton, {}, at(core, x(9.9)));
    // Creeping by 0.2 never loses the step; 10.6 - 10.1 is a step despite rounding.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_DOUBLE_EQ(reported[0], 10.6);
    EXPECT_DOUBLE_EQ(reported[1], 10.1);
}

TEST_F(AlgorithmSliderTest, FieldCommitClampsRoundsAndReports)
{
    const struct {
        double min, max, step;
        const char* typed;
        double expected;
        const char* shown;
    } cases[] = {
        {0, 100, 1, "150", 100, "100"},
        {20, 100, 1, "", 20, "20"},
        {-12, 12, 0.1, "-3.45", -3.5, "-3.5"},
        {0, 100, 0.1, "33.33", 33.3, "33.3"},
        {0, 100, 1, "-5", 0, "0"},
    };
    for (const auto& c : cases) {
        reported.clear();
        // Starts one above the minimum, so a commit that ends at the minimum is a real change.
        auto* s = make(c.min, c.max, c.min + 1, c.step);
        typeInto(s->field(), c.typed);
        // Typing an empty string only leaves the old text selected, so the field has to be emptied
        // by hand.
        if (QString(c.typed).isEmpty())
            s->field()->clear();
        leaveField();
        ASSERT_EQ(reported.size(), 1u) << c.typed;
        EXPECT_DOUBLE_EQ(reported[0], c.expected) << c.typed;
        EXPECT_EQ(s->field()->text(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(s->slider()->value(), c.expected) << c.typed;
        delete s;
    }
}

TEST_F(AlgorithmSliderTest, ClickInAndOutCommitsTheValueAsItIs)
{
    // 0.05 came from a wheel step and shows as "0.1"; reading "0.1" back would move it.
    auto* s = make(0, 1, 0.05, 0.1);
    EXPECT_EQ(s->field()->text(), "0.1");
    QTest::mouseClick(s->field(), Qt::LeftButton);
    ASSERT_TRUE(s->field()->hasFocus());
    // Return also gives up the focus, and the untouched text makes the stored 0.05 the committed
    // value.
    QTest::keyClick(s->field(), Qt::Key_Return);
    EXPECT_FALSE(s->field()->hasFocus());
    EXPECT_THAT(reported, ElementsAre(0.05));
}

TEST_F(AlgorithmSliderTest, RebuildLeavesAFieldBeingEditedAlone)
{
    auto* s = make(0, 100, 10, 1);
    typeInto(s->field(), "77");
    s->setValue(20);
    // The slider follows the update while the text under edit stays, and that text wins once the
    // field is left.
    EXPECT_EQ(s->field()->text(), "77");
    EXPECT_EQ(s->slider()->value(), 20);
    EXPECT_THAT(reported, IsEmpty());
    leaveField();
    EXPECT_THAT(reported, ElementsAre(77));
}

TEST_F(AlgorithmSliderTest, DragWhileEditingCommitsTheTypedTextAfterTheDragStep)
{
    auto* s = make(0, 100, 10, 1);
    typeInto(s->field(), "77");
    VXSliderCore* core = s->slider();
    // The press takes the focus from the field, so one click yields two reports: first 50 from the
    // knob, then 77 from the text left behind. The later one decides what is shown.
    QTest::mousePress(core, Qt::LeftButton, {}, at(core, 4 + 4 * 50));
    EXPECT_FALSE(s->field()->hasFocus());
    QTest::mouseRelease(core, Qt::LeftButton, {}, at(core, 4 + 4 * 50));
    EXPECT_THAT(reported, ElementsAre(50, 77));
    EXPECT_EQ(s->field()->text(), "77");
}

TEST_F(AlgorithmSliderTest, LabelShowsOutsideTextPlainly)
{
    VXAlgorithmSlider s(context, {"<b>x</b>", 0, 1, 0, 0.1, "", "AMP", [](double) {}});
    // A name given from outside is shown literally, tags included, and not read as markup.
    EXPECT_EQ(s.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(s.field()->width(), 80);
    // The text colour is the category's last colour.
    EXPECT_EQ(s.field()->palette().color(QPalette::Text), s.colours().last());
}

} // namespace
} // namespace velantro::test
