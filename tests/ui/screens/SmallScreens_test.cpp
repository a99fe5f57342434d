// Every window of the editor on the small screens people have: a 1366 x 768
// screen at 1x and a 2560 x 1440 screen at 2x (1280 x 720 logical), with the
// connected simulated pedal. Each window, opened as the user opens it, lies
// inside its screen's available area, and every picture it shows carries
// that screen's device pixel ratio.
#include "ui/pages/device_connection/StartUpFixture.h"

#include "support/WavFiles.h"
#include "support/gui/Gestures.h"
#include "support/gui/ScriptedFileChooser.h"
#include "ui/multi_window/VXGlobalSettingWindow.h"
#include "ui/pages/device_connection/FirstRunTips.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/preset_list/VXUserIrTab.h"
#include "ui/transfer/SlotChecklist.h"
#include "ui/transfer/UserImportWindow.h"
#include "ui/transfer/UserRenameWindow.h"
#include "ui/vx_components_package/VXToggleButton.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/List_checkBox.h"
#include "ui/widgets/VXFocusMark.h"
#include "ui/widgets/VXMenuButton.h"
#include "ui/widgets/WindowFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Before the application starts: the two screens, side by side.
const bool kScreens = [] {
    char dir[] = "/tmp/velantro-screens-XXXXXX";
    if (!mkdtemp(dir))
        return false;
    const std::string path = std::string(dir) + "/screens.json";
    std::ofstream(path) << R"({"screens": [)"
                           R"({"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
                           R"({"name": "dense", "x": 1366, "y": 0, "width": 2560, "height": 1440,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},)"
                           R"({"name": "tiny", "x": 3926, "y": 0, "width": 1920, "height": 1080,)"
                           R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + path.c_str());
    // The scale of each screen, as a user sets it.
    qputenv("QT_SCREEN_SCALE_FACTORS", "small=1;dense=2;tiny=2");
    return true;
}();

} // namespace

namespace velantro::test {
namespace {

class SmallScreens : public StartUpFixture {
protected:
    QScreen* screenNamed(const QString& name)
    {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == name)
                return screen;
        return nullptr;
    }

    // The main window started on `screen` as the program starts it, connected.
    void startOn(QScreen* screen, bool firstRun = false)
    {
        QSettings().setValue(prefs::kFirstInstallation, firstRun);
        context = std::make_unique<WindowContext>(0, &router);
        installMainWindowServices(*context);
        app = std::make_unique<MyApp>(*context, QStringLiteral("en"), QStringLiteral("US"));
        StartPreferences startPrefs;
        startPrefs.firstRun = firstRun;
        prepareMainWindow(*app, VXWindowManager::instance(*context), startPrefs, screen);
        ASSERT_TRUE(spinUntil([this] { return app->isVisible(); }));
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        ASSERT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
        app->activateWindow();
        ASSERT_TRUE(spinUntil([this] { return QApplication::activeWindow() == app.get(); }));
    }

    // Every picture `window` shows (labels, icons of buttons) carries `ratio`.
    static void expectPicturesAt(QWidget& window, qreal ratio)
    {
        int pictures = 0;
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&window) || label->pixmap().isNull())
                continue;
            ++pictures;
            EXPECT_EQ(label->pixmap().devicePixelRatio(), ratio)
                << label->objectName().toStdString();
        }
        // A picture painted from its drawing (the about page's) renders at the ratio.
        for (QWidget* drawn : window.findChildren<QWidget*>(QStringLiteral("picture"))) {
            if (qobject_cast<QLabel*>(drawn) || !drawn->isVisibleTo(&window))
                continue;
            ++pictures;
            const QPixmap shown = drawn->grab();
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_EQ(shown.size(), drawn->size() * ratio);
        }
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(&window) || button->icon().isNull())
                continue;
            ++pictures;
            const QPixmap shown = button->icon().pixmap(button->iconSize(), ratio);
            EXPECT_EQ(shown.devicePixelRatio(), ratio) << button->objectName().toStdString();
            EXPECT_EQ(shown.size(), button->iconSize() * ratio)
                << button->objectName().toStdString();
        }
        EXPECT_GT(pictures, 0) << "no picture checked";
    }

    void expectOnScreen(QWidget& window, QScreen* screen)
    {
        EXPECT_EQ(window.screen(), screen);
        EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()))
            << window.windowTitle().toStdString();
    }
};

TEST_F(SmallScreens, EveryWindowOpensInsideItsScreenWithPicturesAtItsDensity)
{
    ASSERT_TRUE(kScreens);
    struct Case {
        const char* screen;
        QSize logical;
        qreal ratio;
    };
    const Case cases[] = {{"small", {1366, 768}, 1.0}, {"dense", {1280, 720}, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        QScreen* screen = screenNamed(QLatin1String(c.screen));
        ASSERT_NE(screen, nullptr) << "the offscreen platform did not take the two screens";
        ASSERT_EQ(screen->geometry().size(), c.logical);
        ASSERT_EQ(screen->devicePixelRatio(), c.ratio);

        startOn(screen);
        expectOnScreen(*app, screen);
        expectPicturesAt(*app, c.ratio);

        // A transfer window and a notice over the main window lie on the screen too.
        const auto expectTopRouteOnScreen = [&](const char* what) {
            VXRoute* route = nullptr;
            ASSERT_TRUE(spinUntil([&] { return (route = navigator().top()) && route->content(); }))
                << what;
            QWidget* content = route->content();
            ASSERT_TRUE(
                spinUntil([&] { return content->isVisible() && !content->size().isEmpty(); }));
            const QRect onScreen(content->mapToGlobal(QPoint()), content->size());
            EXPECT_TRUE(screen->availableGeometry().contains(onScreen)) << what;
            expectPicturesAt(*content, c.ratio);
        };
        const int routes = navigator().depth();
        QTest::mouseClick(shown<QAbstractButton>("saveAsButton"), Qt::LeftButton);
        expectTopRouteOnScreen("the save window");
        DialogHelper::dismiss(*context);
        ASSERT_TRUE(spinUntil([&] { return navigator().depth() == routes; }));
        DialogHelper::showWarningDialog(
            *context, QStringLiteral("A notice"), [] {}, QStringLiteral("Notice"));
        expectTopRouteOnScreen("a notice");
        DialogHelper::dismiss(*context);
        ASSERT_TRUE(spinUntil([&] { return navigator().depth() == routes; }));

        const QString entries[] = {QStringLiteral("Global Settings"), QStringLiteral("Global EQ"),
                                   QStringLiteral("Firmware Update"), QStringLiteral("About")};
        for (const QString& entry : entries)
            openFromMenu(entry);
        QTest::mouseClick(shown<QAbstractButton>("presetSettingsButton"), Qt::LeftButton);
        QList<VXGlobalSettingWindow*> windows;
        ASSERT_TRUE(spinUntil([&] {
            windows.clear();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* sub = qobject_cast<VXGlobalSettingWindow*>(w); sub && sub->isVisible())
                    windows << sub;
            return windows.size() == 5;
        }));
        for (VXGlobalSettingWindow* w : windows) {
            SCOPED_TRACE(w->windowTitle().toStdString());
            expectOnScreen(*w, screen);
            // Cut to the screen, the page still reaches every control by scrolling.
            const QSize designed = windowKeySize(w->key()).toSize();
            if (w->height() < designed.height()) {
                auto* area = w->findChild<QScrollArea*>("windowScroll");
                ASSERT_NE(area, nullptr);
                EXPECT_GE(area->widget()->height() + 56, designed.height());
                EXPECT_TRUE(area->verticalScrollBar()->isVisible());
            } else {
                EXPECT_EQ(w->size(), designed);
            }
            expectPicturesAt(*w, c.ratio);
            w->close();
        }
        closeApp();
    }
}

TEST_F(SmallScreens, TheIrImportAndRenameWindowsOpenFromTheIrRowsInsideTheScreen)
{
    ASSERT_TRUE(kScreens);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString wav = dir.filePath(QStringLiteral("Room.wav"));
    {
        QFile file(wav);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeWav(WavSpec{.frames = 500}));
    }
    // Also a 1920 x 1080 screen at 2x (960 x 540 logical), where the window is
    // shorter than the import window's designed card.
    for (const char* name : {"small", "dense", "tiny"}) {
        SCOPED_TRACE(name);
        QScreen* screen = screenNamed(QLatin1String(name));
        startOn(screen);
        ScriptedFileChooser chooser(*context);
        // The IR tab, then a row's menu, as the user opens them.
        VXToggleButton* irTab = nullptr;
        for (VXToggleButton* t : app->findChildren<VXToggleButton*>())
            if (t->isVisible() && t->index() == 1)
                irTab = t;
        ASSERT_NE(irTab, nullptr);
        QTest::mouseClick(irTab, Qt::LeftButton);
        VXUserIrTab* tab = nullptr;
        ASSERT_TRUE(
            spinUntil([&] { return (tab = app->findChild<VXUserIrTab*>()) && tab->isVisible(); }));
        const auto pressInRowMenu = [&](int slot, const char* entry) {
            QWidget* row = tab->row(slot);
            const QPoint at = row->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, row->mapToGlobal(at));
            QApplication::sendEvent(row, &event);
            QPushButton* button = nullptr;
            ASSERT_TRUE(spinUntil([&] { return (button = shown<QPushButton>(entry)); })) << entry;
            QTest::mouseClick(button, Qt::LeftButton);
        };
        const auto expectOnScreen = [&](QWidget* content, const char* what) {
            ASSERT_TRUE(
                spinUntil([&] { return content->isVisible() && !content->size().isEmpty(); }));
            const QRect onScreen(content->mapToGlobal(QPoint()), content->size());
            EXPECT_TRUE(screen->availableGeometry().contains(onScreen)) << what;
        };

        chooser.answer(wav);
        pressInRowMenu(2, "Import IR");
        QPushButton* confirm = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (confirm = shown<QPushButton>("confirmButton")); }));
        QTest::mouseClick(confirm, Qt::LeftButton);
        UserImportWindow* import = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (import = app->findChild<UserImportWindow*>()); }));
        expectOnScreen(import, "the IR import window");
        // The list gives up height before it runs under the buttons.
        const QRect list(import->rows()->mapTo(import, QPoint()), import->rows()->size());
        EXPECT_LT(list.bottom(), import->allSelectBox()->mapTo(import, QPoint()).y());
        EXPECT_LT(list.bottom(), import->importButton()->mapTo(import, QPoint()).y());
        EXPECT_GE(list.height(), 120) << "still some rows to tick";
        if (QLatin1String(name) == QLatin1String("small")) {
            EXPECT_EQ(list.height(), 400) << "the designed height where the card fits";
        }
        DialogHelper::dismiss(*context);
        ASSERT_TRUE(spinUntil([&] { return navigator().depth() == 0; }));

        pressInRowMenu(5, "Rename IR");
        UserRenameWindow* rename = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (rename = app->findChild<UserRenameWindow*>()); }));
        expectOnScreen(rename, "the IR rename window");
        DialogHelper::dismiss(*context);
        ASSERT_TRUE(spinUntil([&] { return navigator().depth() == 0; }));

        closeApp();
    }
}

// Drags the thumb of `bar` to its far end, as the user does.
void dragToTheEnd(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const QPoint thumb =
        bar.style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar)
            .center();
    const QPoint end = bar.orientation() == Qt::Horizontal ? QPoint(bar.width() + 40, thumb.y())
                                                           : QPoint(thumb.x(), bar.height() + 40);
    mouse(&bar, QEvent::MouseButtonPress, thumb, Qt::LeftButton);
    mouse(&bar, QEvent::MouseMove, (thumb + end) / 2, Qt::LeftButton);
    mouse(&bar, QEvent::MouseMove, end, Qt::LeftButton);
    mouse(&bar, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

// Where the window shows only part of the page, the first-run tips keep their
// texts, pointers and button in that part, and once the user has scrolled to
// the menu button its tip frames it there.
TEST_F(SmallScreens, FirstRunTipsKeepToThePartOfThePageTheWindowShows)
{
    ASSERT_TRUE(kScreens);
    for (const char* name : {"dense", "tiny"}) {
        SCOPED_TRACE(name);
        startOn(screenNamed(QLatin1String(name)), true);
        auto* tips = shown<FirstRunTips>("firstRunTips");
        ASSERT_NE(tips, nullptr);
        auto* area = app->findChild<QScrollArea*>("windowScroll");
        ASSERT_NE(area, nullptr);
        auto* menu = shown<QWidget>("VXMenuButton");
        ASSERT_NE(menu, nullptr);
        auto* ok = shown<QPushButton>("tipsOkButton");
        ASSERT_NE(ok, nullptr);
        const auto view = [&] {
            return QRectF(QRect(tips->mapFromGlobal(area->viewport()->mapToGlobal(QPoint())),
                                area->viewport()->size()))
                .adjusted(-1, -1, 1, 1);
        };
        const auto inView = [&](QRectF r) { return view().contains(r); };
        const auto pointInView = [&](QPointF p) { return view().contains(p); };
        const auto expectAllInView = [&](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_TRUE(inView(QRect(ok->mapTo(tips, QPoint()), ok->size()))) << "the OK button";
            for (const FirstRunTips::Tip& tip : tips->layout()) {
                SCOPED_TRACE(tip.text.toStdString());
                EXPECT_TRUE(inView(tip.backing));
                if (!tip.box.isEmpty()) {
                    EXPECT_TRUE(pointInView(tip.from));
                    EXPECT_TRUE(pointInView(tip.to));
                }
            }
        };
        expectAllInView("as the window opens");

        QScrollBar* bar = area->horizontalScrollBar();
        if (QLatin1String(name) == QLatin1String("tiny")) {
            ASSERT_TRUE(bar->isVisible()) << "the page scrolls sideways";
        }
        if (bar->isVisible()) {
            dragToTheEnd(*bar);
            ASSERT_EQ(bar->value(), bar->maximum());
            expectAllInView("scrolled to the right end");
        }
        const QList<FirstRunTips::Tip> scrolled = tips->layout();
        ASSERT_GE(scrolled.size(), 2);
        const QRect button(tips->mapFromGlobal(menu->mapToGlobal(QPoint())), menu->size());
        EXPECT_TRUE(scrolled[1].box.contains(button));
        EXPECT_TRUE(inView(scrolled[1].box));

        QTest::mouseClick(ok, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("firstRunTips") == nullptr; }));
        closeApp();
    }
}

TEST_F(SmallScreens, EveryTabStopOfTheMainWindowIsAControlAndIsMarked)
{
    ASSERT_TRUE(kScreens);
    VXFocusMark::install(*qApp);
    startOn(screenNamed(QStringLiteral("small")));
    auto* area = app->findChild<QScrollArea*>("windowScroll");
    ASSERT_NE(area, nullptr);

    shown<QAbstractButton>("saveAsButton")->setFocus(Qt::OtherFocusReason);
    QList<QWidget*> stops;
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr);
        if (stops.contains(stop))
            break;
        stops << stop;
        SCOPED_TRACE(stop->metaObject()->className() + (" " + stop->objectName().toStdString()));
        // The window's own scroll area is its edge, not something to act on:
        // marked, it would frame the whole window.
        EXPECT_NE(stop, area);
        VXFocusMark* mark = VXFocusMark::of(*app);
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->target(), stop);
        EXPECT_LT(mark->width() * mark->height(), app->width() * app->height() / 2);
    }
    EXPECT_GE(stops.size(), 6) << "search, Manage, Preset Settings, Save As, models, knobs";
}

} // namespace
} // namespace velantro::test
