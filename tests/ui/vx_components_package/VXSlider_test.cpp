#include "KitFixture.h"

#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"

#include <gmock/gmock.h>

#include <QLabel>

namespace velantro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IntegerSliderTest : public KitFixture {
protected:
    VXSlider* make(double min, double max, double value, QString code = "ValToStr_021",
                   std::optional<QString> title = QString("Volume"))
    {
        auto* s = new VXSlider(context, {min, max, value, title, std::nullopt, std::nullopt,
                                         [this](double v) { reported.push_back(v); }, code});
        s->slider()->setFixedWidth(420); // a 400-pixel track
        host->resize(700, 160);
        return place(s);
    }

    std::vector<double> reported;
};

TEST_F(IntegerSliderTest, WheelStepsByOneInsideTheRange)
{
    auto* s = make(0, 100, 50);
    EXPECT_EQ(s->field()->width(), 30);
    EXPECT_EQ(s->field()->text(), "50");
    wheel(s, QPoint(0, 120));
    EXPECT_THAT(reported, ElementsAre(51.0));
    EXPECT_EQ(s->field()->text(), "51");
    EXPECT_EQ(s->slider()->value(), 51);
    wheel(s, QPoint(0, -120));
    wheel(s, QPoint(120, 0)); // sideways only: nothing
    EXPECT_THAT(reported, ElementsAre(51.0, 50.0));

    // At either end of the range a further wheel step is dropped, not reported again as the
    // clamped limit. The list staying empty also shows that setValue() does not call the callback.
    reported.clear();
    s->setValue(100);
    wheel(s, QPoint(0, 120));
    s->setValue(0);
    wheel(s, QPoint(0, -120));
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(IntegerSliderTest, DragReportsTheWholeNumberItShows)
{
    // 0..128 over a 512-pixel track: a quarter a pixel, exactly.
    auto* s = make(0, 128, 10);
    VXSliderCore* core = s->slider();
    core->setFixedWidth(532);
    ASSERT_EQ(core->trackRect().width(), 512);
    const int left = int(core->trackRect().left());
    const int y = core->height() / 2;
    QTest::mousePress(core, Qt::LeftButton, {}, QPoint(left + 4 * 57 + 1, y)); // 57.25
    EXPECT_THAT(reported, ElementsAre(57));
    EXPECT_EQ(s->field()->text(), "57");
    EXPECT_EQ(core->value(), 57);
    QTest::mouseMove(core, QPoint(left + 4 * 57 + 2, y)); // 57.5
    QTest::mouseRelease(core, Qt::LeftButton, {}, QPoint(left + 4 * 57 + 2, y));
    EXPECT_THAT(reported, ElementsAre(57, 58));
    EXPECT_EQ(s->field()->text(), "58");
    EXPECT_EQ(core->value(), 58);
}

TEST_F(IntegerSliderTest, TheThumbStaysWholeAtBothEnds)
{
    // The thumb has a radius of 10; the widget clips what it paints.
    auto* s = make(0, 100, 0);
    VXSliderCore* core = s->slider();
    for (double value : {0.0, 100.0}) {
        SCOPED_TRACE(value);
        s->setValue(value);
        EXPECT_GE(core->thumbX() - 10, 0);
        EXPECT_LE(core->thumbX() + 10, core->width());
    }
}

TEST_F(IntegerSliderTest, FieldCommitReadsWholeNumbersOnly)
{
    // Each case starts from min + 1, so keeping the old value can be told apart from falling back
    // to the minimum. Empty text commits the minimum and 150 is clamped to 100, but "1.5" and "-"
    // are not whole numbers, so they stay on show while the value remains 1.
    const struct {
        double min, max;
        const char* typed;
        std::optional<double> expected; // nullopt: nothing reported
        const char* shown;
    } cases[] = {
        {20, 100, "", 20, "20"},          {-12, 12, "-7", -7, "-7"},
        {0, 100, "150", 100, "100"},      {0, 100, "1.5", std::nullopt, "1.5"},
        {0, 100, "-", std::nullopt, "-"}, {0, 100, "42", 42, "42"},
    };
    for (const auto& c : cases) {
        reported.clear();
        auto* s = make(c.min, c.max, c.min + 1, "");
        typeInto(s->field(), c.typed);
        // Typing an empty string sends no keys and cannot replace the old text, so this case needs
        // an explicit clear.
        if (QString(c.typed).isEmpty())
            s->field()->clear();
        leaveField();
        if (c.expected) {
            EXPECT_THAT(reported, ElementsAre(*c.expected)) << c.typed;
            EXPECT_EQ(s->slider()->value(), *c.expected) << c.typed;
        } else {
            EXPECT_THAT(reported, IsEmpty()) << c.typed;
            EXPECT_EQ(s->value(), c.min + 1) << c.typed;
        }
        EXPECT_EQ(s->field()->text(), c.shown) << c.typed;
        delete s;
    }
}

TEST_F(IntegerSliderTest, TypedLengthFollowsTheMaximumAndRoomForASign)
{
    // The minus sign uses up one of the five places: "-123456" keeps the sign and four digits,
    // "1234567" keeps five digits.
    const struct {
        double min, max;
        const char* typed;
        const char* kept;
    } cases[] = {
        {40, 300, "1234567", "12345"},
        {-12, 12, "-123456", "-1234"},
    };
    for (const auto& c : cases) {
        auto* s = make(c.min, c.max, c.min, "");
        typeInto(s->field(), c.typed);
        EXPECT_EQ(s->field()->text(), c.kept);
        EXPECT_EQ(s->field()->typedLengthLimit(), 5);
        delete s;
    }
}

TEST_F(IntegerSliderTest, OutOfRangeValueShowsMinimumAndReportsNothing)
{
    // A starting value above the range falls back to the minimum, unlike typed text: 120 gives 0
    // here, where typing 150 gives 100.
    auto* s = make(0, 100, 120);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(s->field()->text(), "0");
    EXPECT_EQ(s->slider()->value(), 0);
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(IntegerSliderTest, ClickInAndOutCommitsTheValueUnchanged)
{
    // A code with a unit: reading "120dB" back is not needed to keep 120.
    auto* s = make(40, 300, 120, "ValToStr_140", std::nullopt);
    EXPECT_EQ(s->field()->width(), 64);
    EXPECT_EQ(s->label(), nullptr);
    // Losing focus commits even though nothing was typed, so the callback still fires once with
    // the current value.
    QTest::mouseClick(s->field(), Qt::LeftButton);
    leaveField();
    EXPECT_THAT(reported, ElementsAre(120));
    EXPECT_EQ(s->field()->text(), "120dB");
}

TEST_F(IntegerSliderTest, RebuildLeavesAFieldBeingEditedAlone)
{
    auto* s = make(0, 100, 10, "");
    typeInto(s->field(), "33");
    // The field has focus, so setValue() moves the core to 60 but must not overwrite the typed
    // "33". Leaving the field then commits 33, and after that the text follows setValue() again.
    s->setValue(60);
    EXPECT_EQ(s->field()->text(), "33");
    EXPECT_EQ(s->slider()->value(), 60);
    EXPECT_THAT(reported, IsEmpty());
    leaveField();
    s->setValue(61);
    EXPECT_EQ(s->field()->text(), "61");
    EXPECT_THAT(reported, ElementsAre(33));
}

TEST_F(IntegerSliderTest, TitleIsPlainText)
{
    auto* s = make(0, 100, 10, "", QString("<i>Tempo</i>"));
    ASSERT_NE(s->label(), nullptr);
    EXPECT_EQ(s->label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(s->label()->width(), 80);
}

} // namespace
} // namespace velantro::test
