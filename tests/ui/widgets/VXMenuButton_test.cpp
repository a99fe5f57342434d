#include "WidgetFixture.h"

#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/widgets/VXMenuButton.h"

#include <QMenu>
#include <QSettings>

using namespace velantro;
using velantro::test::WindowFixture;

namespace {

class MenuTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        button = new VXMenuButton(context, host.get());
        button->show();
        // Settings persist between tests, so a language stored by an earlier one is wiped here.
        QSettings().clear();
    }
    // Walks down one menu level per part, so "Help/Feedback" finds Help first and then searches
    // its submenu. Returns null if a part is missing, if an entry before the last has no submenu,
    // or if the menu has not been created yet.
    QAction* entry(const QString& path)
    {
        QMenu* menu = button->menu();
        QAction* found = nullptr;
        for (const QString& part : path.split('/')) {
            found = nullptr;
            for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
                if (action->text() == part)
                    found = action;
            if (!found)
                return nullptr;
            menu = found->menu();
        }
        return found;
    }
    VXMenuButton* button = nullptr;
};

TEST_F(MenuTest, EntriesInOrderWithSubmenus)
{
    EXPECT_EQ(button->size(), QSize(40, 40));
    click(button);
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_TRUE(button->menu()->isVisible());
    QStringList top;
    for (QAction* a : button->menu()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"Global Settings", "Global EQ", "Firmware Update", "Help", "About",
                                "Language"}));
    EXPECT_NE(entry("Help/Read Manual"), nullptr);
    EXPECT_NE(entry("Help/Feedback"), nullptr);
    for (const char* language : {"Language/English", "Language/中文", "Language/日本語"})
        EXPECT_NE(entry(QString::fromUtf8(language)), nullptr) << language;
    // The same button closes the menu again on a second click.
    click(button);
    EXPECT_FALSE(button->menu()->isVisible());
}

TEST_F(MenuTest, WindowEntriesTakeTheirDataWhenChosen)
{
    QString settingsJson = "{\"a\":1}";
    button->setWindowData({[&] { return settingsJson; }, [] { return QString("eq"); }});
    button->toggleMenu();
    // The getter captures this string by reference, so a call made from here on returns the new
    // text.
    settingsJson = "{\"a\":2}";
    entry("Global Settings")->trigger();
    entry("Firmware Update")->trigger();
    entry("About")->trigger();
    EXPECT_EQ(
        VXMultiWindowManager::instance(context).requestedWindows(),
        (QList<WindowKey>{WindowKey::globalSettings, WindowKey::globalFW, WindowKey::globalAbout}));
}

TEST_F(MenuTest, ChoosingJapaneseSwitchesStoresAndTellsTheOtherWindows)
{
    WindowRouter router;
    WindowContext window(0, &router);
    host.reset();
    host = std::make_unique<QWidget>();
    auto* menuButton = new VXMenuButton(window, host.get());
    QStringList received;
    QObject secondary;
    router.registerWindow(3, &secondary, [&](const QString& method, const QString& text) {
        received << method + ":" + text;
    });

    menuButton->toggleMenu();
    const auto checked = [&] {
        QStringList names;
        for (QAction* language : menuButton->menu()->actions().last()->menu()->actions())
            if (language->isChecked())
                names << language->text();
        return names;
    };
    EXPECT_EQ(checked(), QStringList{"English"});
    for (QAction* language : menuButton->menu()->actions().last()->menu()->actions())
        if (language->text() == QString::fromUtf8("日本語"))
            language->trigger();
    EXPECT_EQ(VXLocalizations::instance(window).currentLanguage(), "ja");
    EXPECT_EQ(VXLocalizations::instance(window).currentCountry(), "JP");
    EXPECT_TRUE(test::spinUntil(
        [&] { return !received.isEmpty() && QSettings().contains("software_language"); }));
    EXPECT_EQ(received, QStringList{"updateLocale:ja"});
    EXPECT_EQ(QSettings().value("software_language").toString(), "ja");
    EXPECT_EQ(QSettings().value("software_language_country").toString(), "JP");

    menuButton->menu()->close();
    menuButton->toggleMenu(); // labels follow the new language
    EXPECT_EQ(checked(), QStringList{QString::fromUtf8("日本語")});
    EXPECT_EQ(menuButton->menu()->actions().first()->text(), vxTr(window, "Global Settings"));
    router.unregisterWindow(3);
}

TEST_F(MenuTest, ASystemLanguageWithoutTextsChecksTheEnglishItShows)
{
    // As the editor starts on a system whose language it has no texts for.
    for (const char* language : {"de", "C"}) {
        SCOPED_TRACE(language);
        VXLocalizations::instance(context).setCurrentLocale(QString::fromLatin1(language));
        click(button);
        QAction* english = entry("Language/English");
        ASSERT_NE(english, nullptr);
        EXPECT_TRUE(english->isChecked());
        EXPECT_FALSE(entry(QString::fromUtf8("Language/日本語"))->isChecked());
        click(button);
    }
}

TEST_F(MenuTest, WebPagesGoThroughTheOpener)
{
    struct Case {
        bool canOpen;
        bool opens;
        bool expectOpenCall;
        bool expectError;
    };
    // An error is expected only when the address was tried and opening it failed. An address that
    // cannot be opened is never tried and gives an empty error.
    const QList<Case> cases = {
        {true, true, true, false},
        {false, true, false, false}, // the system cannot open it: nothing happens
        {true, false, true, true},
    };
    const QString manual =
        VXLocalizations::instance(context).webLink(VXLocalizations::WebLink::manual);
    for (const Case& c : cases) {
        QList<QUrl> opened;
        // The opener refers to this round's case and list, so it is replaced in each round.
        button->setUrlOpener({[&](const QUrl&) { return c.canOpen; },
                              [&](const QUrl& url) {
                                  opened << url;
                                  return c.opens;
                              }});
        const QString error = button->openWebPage(VXLocalizations::WebLink::manual);
        EXPECT_EQ(!opened.isEmpty(), c.expectOpenCall);
        if (c.expectOpenCall) {
            EXPECT_EQ(opened.first().toString(), manual);
        }
        EXPECT_EQ(error, c.expectError ? "Could not launch " + manual : QString());
    }
}

TEST_F(MenuTest, HelpEntriesOpenTheCurrentLanguagesAddress)
{
    QList<QUrl> opened;
    button->setUrlOpener({[](const QUrl&) { return true; },
                          [&](const QUrl& url) {
                              opened << url;
                              return true;
                          }});
    VXLocalizations::instance(context).setCurrentLocale("zh", "CN");
    button->toggleMenu();
    // Entries are matched by their shown text, so the path is built from the translated words.
    entry(vxTr(context, "Help") + "/" + vxTr(context, "Feedback"))->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toString(),
              VXLocalizations::instance(context).webLink(VXLocalizations::WebLink::feedback));
}

} // namespace
