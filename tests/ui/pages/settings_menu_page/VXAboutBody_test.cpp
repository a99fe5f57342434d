// The about page: its picture per language and "Know More" to the main window.
#include "../../widgets/WidgetFixture.h"

#include "core/common/WindowRouter.h"
#include "ui/pages/settings_menu_page/VXAboutBody.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace velantro::test {
namespace {

TEST(AboutPage, PictureVersionAndKnowMoreFollowTheWindow)
{
    WindowRouter router;
    WindowContext window(4, &router);
    QStringList toMain;
    QObject mainWindow;
    router.registerWindowWithSender(0, &mainWindow,
                                    [&](int from, const QString& m, const QString& t) {
                                        toMain << QStringLiteral("%1:%2:%3").arg(from).arg(m, t);
                                    });
    auto& l10n = VXLocalizations::instance(window);
    l10n.setCurrentLocale("en", "US");
    VXAboutBody page(window);
    page.resize(580, 360);
    page.show();

    // The version follows the language's colon: a blank after a Latin one.
    const struct {
        const char* language;
        const char* picture;
        const char* version;
    } pictures[] = {
        {"zh", "assets/image/settings/settings_about_cn.png", "版本：1.2.0"},
        {"ja", "assets/image/settings/settings_about_jp.png", "バージョン：1.2.0"},
        {"en", "assets/image/settings/settings_about_en.png", "Version: 1.2.0"},
    };
    for (const auto& [language, picture, version] : pictures) {
        l10n.setCurrentLocale(QString::fromLatin1(language));
        EXPECT_EQ(page.pictureName(), QString::fromLatin1(picture)) << language;
        EXPECT_EQ(page.versionLabel()->text(), QString::fromUtf8(version));
        EXPECT_EQ(page.knowMoreButton()->text(), vxTr(window, "Know More"));
    }
    EXPECT_EQ(page.knowMoreButton()->size(), QSize(100, 30));
    // The picture covers the width beside the scroll bar that its height brings.
    QScrollArea* area = page.pictureArea();
    ASSERT_TRUE(spinUntil([&] { return area->verticalScrollBar()->isVisible(); }));
    EXPECT_EQ(area->widget()->width(), area->viewport()->width());
    EXPECT_GT(area->widget()->height(), area->viewport()->height());

    page.knowMoreButton()->click();
    ASSERT_TRUE(spinUntil([&] { return !toMain.isEmpty(); }));
    EXPECT_EQ(toMain, QStringList{"4:Know_More:"});
}

} // namespace
} // namespace velantro::test
