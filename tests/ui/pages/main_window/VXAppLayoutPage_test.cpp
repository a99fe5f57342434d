#include "ui/pages/device_connection/StartUpFixture.h"

#include "ui/pages/main_window/VXAppBar.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/widgets/VXMenuButton.h"

namespace velantro::test {
namespace {

TEST(FittedPictureSize, KeepsTheAspectInsideTheBox)
{
    // The box's aspect is 5.5. A 330x48 picture is wider (6.875), so the width sets the scale: 48
    // * 220 / 330 = 32.
    const QSize box(220, 40);
    const struct {
        QSize image;
        QSize fitted;
    } cases[] = {
        {{330, 48}, {220, 32}},   // wide: the width fills the box
        {{100, 100}, {40, 40}},   // square: the height fills it
        {{1100, 200}, {220, 40}}, // exactly the box's aspect
        {{50, 10}, {200, 40}},    // small pictures grow
        {{0, 0}, {220, 40}},      // unreadable: the box itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedPictureSize(c.image, box), c.fitted)
            << c.image.width() << "x" << c.image.height();
}

class MainWindowLayout : public StartUpFixture {
protected:
    VXAppLayoutPage* connectedPage()
    {
        start(false);
        // Null tells the caller that no connection came up; it has to assert on the result before
        // using the page.
        if (!waitForStatus(ConnectionStatus::connected))
            return nullptr;
        VXAppLayoutPage* page = nullptr;
        spinUntil([&] { return (page = shown<VXAppLayoutPage>("VXAppLayoutPage")) != nullptr; });
        return page;
    }

    static QRect inPage(QWidget* widget, VXAppLayoutPage* page)
    {
        return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
    }
};

TEST_F(MainWindowLayout, FixedPlacesKeepTheirSizesAndTheEditorTakesTheRest)
{
    VXAppLayoutPage* page = connectedPage();
    ASSERT_NE(page, nullptr);
    for (const QSize window : {QSize(1400, 740), QSize(1920, 1080)}) {
        app->resize(window);
        ASSERT_TRUE(spinUntil([&] { return page->size() == app->size(); }));
        SCOPED_TRACE(window.width());

        const QRect bar = inPage(page->appBar(), page);
        EXPECT_EQ(bar, QRect(0, 0, window.width(), 70));
        const QRect logo = inPage(page->appBar()->logo(), page);
        EXPECT_EQ(logo.left(), 5);
        EXPECT_LE(logo.width(), 220);
        EXPECT_LE(logo.height(), 40);
        const QRect menu = inPage(page->appBar()->menuButton(), page);
        // QRect::right() is left + width - 1, hence the extra 1: at width 1400 a margin of 10 puts
        // the menu's right edge at 1389.
        EXPECT_EQ(menu.right(), window.width() - 1 - 10);
        const QRect drum = inPage(page->appBar()->drumPanel(), page);
        EXPECT_EQ(drum.right(), menu.left() - 1 - 10);

        // Below the bar: the 1-high line, then the work area.
        const int top = 71;
        const QRect list = inPage(page->presetList(), page);
        EXPECT_EQ(list, QRect(10, top + 10, 280, window.height() - top - 20));

        const QRect bar2 = inPage(page->presetBar(), page);
        const QRect chain = inPage(page->effectChain(), page);
        const QRect editor = inPage(page->modelEditor(), page);
        // At width 1400 the edit column starts at 310 and is 1400 - 310 - 8 = 1082 wide.
        const int editLeft = 300 + 2 + 8;
        const int editWidth = window.width() - editLeft - 8;
        EXPECT_EQ(bar2.topLeft(), QPoint(editLeft, top + 8));
        EXPECT_EQ(bar2.width(), editWidth);
        EXPECT_EQ(chain, QRect(editLeft, bar2.bottom() + 1, editWidth, 250));
        EXPECT_EQ(editor, QRect(editLeft, chain.bottom() + 1, editWidth,
                                window.height() - 8 - chain.bottom() - 1));
    }
}

} // namespace
} // namespace velantro::test
