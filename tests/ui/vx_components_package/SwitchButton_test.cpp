#include "KitFixture.h"

#include "support/EventLoop.h"
#include "ui/vx_components_package/SwitchButton.h"
#include "ui/vx_components_package/VXPaint.h"

#include <gmock/gmock.h>

#include <QLabel>

namespace velantro::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SwitchButtonTest : public KitFixture {
protected:
    // The images are given in the order on, off, pressed; the callback appends each reported value
    // to the list below.
    SwitchButton* make(bool value, QString name = "Sync")
    {
        return place(
            new SwitchButton(context, {name, ":/assets/image/on.png", ":/assets/image/off.png",
                                       ":/assets/image/pressed.png",
                                       [this](bool v) { reported.push_back(v); }, value}));
    }
    std::vector<bool> reported;
};

TEST_F(SwitchButtonTest, TapFlipsAtOnceAndReports)
{
    auto* s = make(true);
    EXPECT_EQ(s->shown(), SwitchButton::Shown::on);
    const QPoint box = s->boxRect().center();
    // The press alone changes the look but reports nothing yet. The release reports the new value,
    // false for a switch that was on, and shows it without waiting for setValue.
    QTest::mousePress(s, Qt::LeftButton, {}, box);
    EXPECT_EQ(s->shown(), SwitchButton::Shown::pressed);
    QTest::mouseRelease(s, Qt::LeftButton, {}, box);
    EXPECT_THAT(reported, ElementsAre(false));
    EXPECT_EQ(s->shown(), SwitchButton::Shown::off);
    // A tap on the label counts too.
    QTest::mouseClick(s, Qt::LeftButton, {}, s->label()->geometry().center());
    EXPECT_THAT(reported, ElementsAre(false, true));
    EXPECT_EQ(s->shown(), SwitchButton::Shown::on);
}

TEST_F(SwitchButtonTest, TheBoxLightsUpUnderThePointer)
{
    auto* s = make(false);
    const QPoint box = s->boxRect().center();
    const auto shade = [&] { return s->grab().toImage().pixel(box); };
    QTest::mouseMove(s->window(), QPoint(s->window()->width() - 2, s->window()->height() - 2));
    ASSERT_TRUE(spinUntil([&] { return !s->underMouse(); }));
    const QRgb plain = shade();
    QTest::mouseMove(s, box);
    EXPECT_TRUE(spinUntil([&] { return shade() != plain; }));
}

TEST_F(SwitchButtonTest, PressMovedOffReportsNothing)
{
    auto* s = make(true);
    QTest::mousePress(s, Qt::LeftButton, {}, s->boxRect().center());
    // Thirty pixels past the corner is outside the widget, which cancels the press and brings back
    // the look of the unchanged value.
    QTest::mouseMove(s, QPoint(s->width() + 30, s->height() + 30));
    EXPECT_EQ(s->shown(), SwitchButton::Shown::on);
    // Coming back with the button still down does not revive the press, so the release reports
    // nothing.
    QTest::mouseMove(s, s->boxRect().center());
    QTest::mouseRelease(s, Qt::LeftButton, {}, s->boxRect().center());
    EXPECT_THAT(reported, IsEmpty());
    EXPECT_TRUE(s->value());
    EXPECT_EQ(s->shown(), SwitchButton::Shown::on);
}

TEST_F(SwitchButtonTest, RebuildShowsTheEchoedValueWithoutReport)
{
    auto* s = make(false);
    EXPECT_EQ(s->shown(), SwitchButton::Shown::off);
    // Stands for the owner handing a value back; it changes the look but must not call the
    // callback.
    s->setValue(true);
    EXPECT_EQ(s->shown(), SwitchButton::Shown::on);
    EXPECT_THAT(reported, IsEmpty());
}

TEST_F(SwitchButtonTest, SizesAndPlainElidedLabel)
{
    auto* s = make(false, "<b>An effect parameter name far too long</b>");
    EXPECT_EQ(s->boxRect().size(), QSize(75, 24));
    EXPECT_EQ(s->label()->width(), kParamTitleWidth);
    EXPECT_EQ(s->label()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(s->label()->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(s->label()->text().startsWith("<b>"));
}

} // namespace
} // namespace velantro::test
