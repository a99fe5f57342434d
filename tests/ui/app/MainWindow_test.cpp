// The main window's preferences, size keeping, closing, its messages and the
// secondary-window hand-over.
#include "support/ConsoleCapture.h"
#include "support/EventLoop.h"
#include "support/RecordingDevice.h"
#include "support/StandInLink.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/app/AppMain.h"
#include "ui/app/MainWindowMessages.h"
#include "ui/app/MyApp.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/pages/device_connection/StartPreferences.h"
#include "ui/pages/device_connection/WindowSizeKeeper.h"
#include "ui/widgets/VXWindowManager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace velantro::test {
namespace {

// Empties the application's default settings store before and after each test, so stored values do
// not pass from one test to the next.
class Preferences : public ::testing::Test {
protected:
    void SetUp() override { settings.clear(); }
    void TearDown() override { settings.clear(); }
    QSettings settings;
};

TEST_F(Preferences, EmptyStoreGivesDefaultsAndTheSystemLanguage)
{
    const StartPreferences start = readStartPreferences(settings, QSize(1920, 1080));
    EXPECT_EQ(start.size, QSize(1400, 740));
    EXPECT_TRUE(start.firstRun);
    // The expected code comes from the machine's own locale, so the test does not depend on the
    // language it runs under.
    EXPECT_EQ(start.language, QLocale::languageToCode(QLocale::system().language()));
}

TEST_F(Preferences, StoredSizesThatCannotBeAWindowGiveTheDefaultSize)
{
    struct Case {
        const char* what;
        QVariant width, height;
        QSize expected;
        QSize screen = QSize(1920, 1080);
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"stored size", 1600.0, 900.0, QSize(1600, 900)},
        {"fractions round", 1500.4, 800.6, QSize(1500, 801)},
        {"not a number", nan, 900.0, QSize(1400, 740)},
        {"infinite", 1600.0, inf, QSize(1400, 740)},
        {"zero", 0.0, 900.0, QSize(1400, 740)},
        {"negative", 1600.0, -5.0, QSize(1400, 740)},
        {"text", QStringLiteral("wide"), 900.0, QSize(1400, 740)},
        {"wider than the screen", 4000.0, 900.0, QSize(1400, 740)},
        {"only the width stored", 1600.0, QVariant(), QSize(1600, 740)},
        {"less than half a pixel", 0.4, 900.0, QSize(1400, 740)},
        {"no screen: any widget size", 5000.0, 900.0, QSize(5000, 900), QSize()},
        {"no screen: larger than a widget", 3e9, 900.0, QSize(1400, 740), QSize()},
    };
    for (const Case& c : cases) {
        settings.clear();
        if (c.width.isValid())
            settings.setValue(prefs::kWindowWidth, c.width);
        if (c.height.isValid())
            settings.setValue(prefs::kWindowHeight, c.height);
        EXPECT_EQ(readStartPreferences(settings, c.screen).size, c.expected) << c.what;
    }
}

// The steps build on one store without clearing it: "ja" replaces "zh", then the country is added.
// The first read shows that a missing country comes back as an empty string.
TEST_F(Preferences, StoredLanguageWithAndWithoutCountry)
{
    settings.setValue(prefs::kSoftwareLanguage, QStringLiteral("zh"));
    StartPreferences start = readStartPreferences(settings, QSize());
    EXPECT_EQ(start.language, QStringLiteral("zh"));
    EXPECT_EQ(start.country, QString());

    settings.setValue(prefs::kSoftwareLanguage, QStringLiteral("ja"));
    settings.setValue(prefs::kSoftwareLanguageCountry, QStringLiteral("JP"));
    start = readStartPreferences(settings, QSize());
    EXPECT_EQ(start.language, QStringLiteral("ja"));
    EXPECT_EQ(start.country, QStringLiteral("JP"));

    // An empty store means a first run, so the flag has to be stored as false to end that state.
    settings.setValue(prefs::kFirstInstallation, false);
    EXPECT_FALSE(readStartPreferences(settings, QSize()).firstRun);
}

// Owns the router, the main window's context and the window itself. A test calls start() when it
// needs the real window; tests of the message handler can work with the context alone.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override { QSettings().clear(); }
    void TearDown() override
    {
        // The window goes before the store is cleared, so that whatever it may write on its way
        // out is wiped as well.
        app.reset();
        QSettings().clear();
    }

    // Returns once the window is visible and its first size save is done, so a test that counts
    // saves or reads the stored size starts with none pending. It returns void because gtest's
    // ASSERT macros need that.
    void start(bool firstRun, const QString& language = QStringLiteral("en"))
    {
        app = std::make_unique<MyApp>(context, language, QString());
        StartPreferences prefsAtStart;
        prefsAtStart.firstRun = firstRun;
        prepareMainWindow(*app, VXWindowManager::instance(context), prefsAtStart, nullptr);
        ASSERT_TRUE(spinUntil([&] { return app->isVisible(); }));
        // The size of the first show is stored.
        ASSERT_TRUE(spinUntil([&] { return !app->home()->sizeKeeper().isSavePending(); }));
    }

    // The order of these members matters: they are destroyed in reverse, so the window goes before
    // its context, and the context before the router it points to.
    WindowRouter router;
    WindowContext context{0, &router};
    std::unique_ptr<MyApp> app;
};

TEST_F(MainWindow, FirstRunIsNotResizableAndTheRootViewIsThemed)
{
    start(true, QStringLiteral("zh"));
    EXPECT_EQ(app->size(), QSize(1400, 740));
    // Equal minimum and maximum sizes are what keep a Qt window from being resized.
    EXPECT_EQ(app->minimumSize(), app->maximumSize());
    EXPECT_EQ(app->windowTitle(), QStringLiteral("Velantro Studio"));
    EXPECT_EQ(app->palette().color(QPalette::Window), QColor::fromRgba(0xFF050505));
    EXPECT_EQ(VXLocalizations::instance(context).currentLanguage(), QStringLiteral("zh"));
    EXPECT_EQ(navigatorContext(context), app->navigator());
}

// start() is deliberately not called here, so the context has no navigator yet. The lookup must
// return null and also leave a line on the console.
TEST_F(MainWindow, NavigatorContextBeforeTheRootViewIsNull)
{
    ConsoleCapture console;
    EXPECT_EQ(navigatorContext(context), nullptr);
    EXPECT_FALSE(console.lines().isEmpty());
}

TEST_F(MainWindow, ARunOfResizesStoresTheSizeOnce)
{
    start(false);
    // Capturing begins after start(), so the save made for the first show is not counted below.
    ConsoleCapture console;
    // Four resizes in a row with no events processed by the test between them. The first finds no
    // save pending and the other three each replace one, hence three repeat lines and a single
    // action line below.
    for (int w : {1450, 1500, 1550, 1600})
        app->resize(w, 800);
    // start() has stored the size of the first show, so the key already holds a value; what must
    // not be there yet is the new width.
    EXPECT_FALSE(QSettings().value(prefs::kWindowWidth).toDouble() == 1600.0)
        << "not before the delay";
    ASSERT_TRUE(
        spinUntil([&] { return console.contains(QStringLiteral("窗口大小发生变化，执行操作")); }));
    EXPECT_FALSE(app->home()->sizeKeeper().isSavePending()) << "no second save is still to come";
    EXPECT_EQ(console.lines().count(QStringLiteral("窗口大小发生变化,重复执行")), 3);
    EXPECT_EQ(console.lines().count(QStringLiteral("窗口大小发生变化，执行操作")), 1);
    QSettings settings;
    EXPECT_EQ(settings.value(prefs::kWindowWidth).toDouble(), 1600.0);
    EXPECT_EQ(settings.value(prefs::kWindowHeight).toDouble(), 800.0);
}

TEST_F(MainWindow, ClosingDisconnectsThePedalThenClosesTheWindow)
{
    ASSERT_TRUE(loadStandInLink());
    // The library stays loaded for the whole process, so its state is reset before the test and
    // again at the end for whichever test comes next.
    standIn::reset();
    start(false);
    VXDeviceManager& devices = VXDeviceManager::instance(context);
    // The pedal has to be connected before the close, or there would be nothing to disconnect and
    // the checks below would prove little.
    ASSERT_TRUE(spinUntil([&] { return devices.getCurrentDevice() != nullptr; }));
    ConsoleCapture console;

    app->close();
    EXPECT_TRUE(app->isVisible()) << "the close is intercepted first";
    // Closing finishes in the event loop, so the test waits for the window to vanish before it
    // looks at the device, the scan timer and the connection count.
    ASSERT_TRUE(spinUntil([&] { return !app->isVisible(); }));
    EXPECT_TRUE(console.contains(QStringLiteral("应用退出")));
    EXPECT_EQ(devices.getCurrentDevice(), nullptr);
    EXPECT_FALSE(devices.isScanTimerActive());
    EXPECT_EQ(standIn::liveConnections(), 0);
    standIn::reset();
}

// What is checked is the end state: once the main window is hidden, the manager lists no secondary
// window.
TEST_F(MainWindow, ClosingClosesTheSecondaryWindowsFirst)
{
    installMainWindowServices(context);
    start(false);
    auto& manager = VXMultiWindowManager::instance(context);
    manager.showWindow(WindowKey::globalAbout);
    manager.showWindow(WindowKey::globalSettings);
    ASSERT_EQ(manager.getAllSubWindowsIds().size(), 2);

    app->close();
    ASSERT_TRUE(spinUntil([&] { return !app->isVisible(); }));
    EXPECT_TRUE(manager.getAllSubWindowsIds().isEmpty());
}

// A firmware image for the pedal, and files that are not one.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    // The local QFile closes when the function returns, which flushes the bytes before a test
    // hands the path on.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Each refused case differs from the accepted one in a single respect, either the sender or the
// file, so a failure points to the check that broke. A refusal must leave no trace: no command to
// the device and no event on the bus.
TEST_F(MainWindow, FirmwareUpdateIsTakenOnlyFromTheFirmwareWindowForAFirmwareImage)
{
    QTemporaryDir dir;
    // The model name sits at offset 16 and is 7 characters long, so it ends at byte 23. The zeros
    // are made by count because a plain string literal would end at the first one.
    const QByteArray image = QByteArray(16, '\0') + "ZRK-710" + QByteArray(40, '\x5a');
    const QString valid = writeFile(dir, "fw.bin", image);
    const QString notImage = writeFile(dir, "other.bin", QByteArray(64, '\0'));
    const QString upperCase = writeFile(dir, "fw.BIN", image);
    // 22 bytes is one short of the full name, so the last character is cut off.
    const QString shortFile = writeFile(dir, "short.bin", image.left(22));

    // Messages are handed straight to the handler in this test, so the window host is all it
    // installs; the way through the router has a test of its own below.
    auto& manager = VXMultiWindowManager::instance(context);
    manager.setWindowHost(std::make_shared<VXSubWindowHost>(router));
    manager.showWindow(WindowKey::globalFW);
    manager.showWindow(WindowKey::globalAbout);
    const int firmware = manager.openWindowId(WindowKey::globalFW);
    const int about = manager.openWindowId(WindowKey::globalAbout);
    // Ids above 0 show that both windows opened, 0 being the main window's own id.
    ASSERT_GT(firmware, 0);
    ASSERT_GT(about, 0);

    struct Case {
        const char* what;
        int from;
        QString path;
        bool sent;
    };
    const Case cases[] = {
        {"from the firmware window", firmware, valid, true},
        {"from another window", about, valid, false},
        {"sender unknown", WindowRouter::kNoSender, valid, false},
        {"not a firmware image", firmware, notImage, false},
        {"extension in upper case", firmware, upperCase, false},
        {"22 bytes", firmware, shortFile, false},
        {"no such file", firmware, dir.filePath("missing.bin"), false},
    };
    RecordingDevice& device = RecordingDevice::install(context);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.clear();
        // An optional keeps "no event came" apart from an event that carries an empty path.
        std::optional<QString> jumped;
        auto subscription = context.bus().on<VXJumpFirmwareEvent>(
            nullptr, [&](const VXJumpFirmwareEvent& e) { jumped = e.firmwarePath; });
        EXPECT_EQ(handleMainWindowMessage(context, c.from, "fw_update", c.path), c.sent);
        // The bus is drained before the subscription is cancelled, or an event still queued would
        // be missed. The cancel is needed because the callback refers to jumped, which ends with
        // this round.
        ASSERT_TRUE(deliverBus(context.bus()));
        subscription.cancel();
        EXPECT_EQ(device.sent().size(), c.sent ? 1 : 0);
        EXPECT_EQ(jumped, c.sent ? std::optional<QString>(c.path) : std::nullopt);
        if (c.sent) {
            // The command carries no bytes of its own; the file's path travels in the event alone.
            EXPECT_EQ(device.last().address, 0x0500000Eu);
            EXPECT_EQ(device.last().type, 18);
            EXPECT_TRUE(device.last().bytes.isEmpty());
        }
    }
}

// The sender and the file are both acceptable here, so the missing device is the one reason left
// for refusing.
TEST_F(MainWindow, FirmwareUpdateWithoutADeviceSendsNothing)
{
    QTemporaryDir dir;
    const QString valid =
        writeFile(dir, "fw.bin", QByteArray(16, '\0') + "ZRK-710" + QByteArray(8, '\0'));
    auto& manager = VXMultiWindowManager::instance(context);
    manager.setWindowHost(std::make_shared<VXSubWindowHost>(router));
    manager.showWindow(WindowKey::globalFW);
    bool jumped = false;
    context.bus().on<VXJumpFirmwareEvent>(nullptr,
                                          [&](const VXJumpFirmwareEvent&) { jumped = true; });
    EXPECT_FALSE(handleMainWindowMessage(context, manager.openWindowId(WindowKey::globalFW),
                                         "fw_update", valid));
    ASSERT_TRUE(deliverBus(context.bus()));
    EXPECT_FALSE(jumped);
}

TEST_F(MainWindow, KnowMoreOpensTheHomePageOfTheCurrentLanguage)
{
    struct Case {
        const char* what;
        bool canOpen;
        bool opens;
        bool handled;
        bool reportsFailure;
    };
    // Being unable to open such an address and failing to open it both return false, but only the
    // second writes to the console.
    const Case cases[] = {
        {"opened", true, true, true, false},
        {"system cannot open such an address", false, true, false, false},
        {"opening failed", true, false, false, true},
    };
    auto& l10n = VXLocalizations::instance(context);
    l10n.setCurrentLocale(QStringLiteral("ja"), QStringLiteral("JP"));
    // Worked out after the locale is set, because the link depends on the current language.
    const QUrl expected(l10n.webLink(VXLocalizations::WebLink::home));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConsoleCapture console;
        QList<QUrl> opened;
        // Takes the place of the system's URL handling, so no browser starts: the first function
        // answers whether the address can be opened, the second records it and reports the result.
        UrlOpener opener{[&](const QUrl&) { return c.canOpen; },
                         [&](const QUrl& url) {
                             opened << url;
                             return c.opens;
                         }};
        // No window with id 1 was opened in this test, so unlike the firmware message this one
        // does not need an open sender.
        EXPECT_EQ(
            handleMainWindowMessage(context, 1, QStringLiteral("Know_More"), QString(), opener),
            c.handled);
        // When the address cannot be opened, the opening function must not be called at all.
        EXPECT_EQ(opened, c.canOpen ? QList<QUrl>{expected} : QList<QUrl>{});
        EXPECT_EQ(console.contains(QStringLiteral("Could not launch ") + expected.toString()),
                  c.reportsFailure);
    }
}

TEST_F(MainWindow, MessagesReachTheMainWindowThroughTheRouter)
{
    QTemporaryDir dir;
    const QString valid =
        writeFile(dir, "b.bin", QByteArray(16, '\0') + "ZRK-710" + QByteArray(8, '\0'));
    installMainWindowServices(context);
    RecordingDevice& device = RecordingDevice::install(context);
    auto& manager = VXMultiWindowManager::instance(context);
    manager.showWindow(WindowKey::globalFW);
    const int firmware = manager.openWindowId(WindowKey::globalFW);
    ASSERT_GT(firmware, 0);
    // The first argument is the receiving window, 0 for the main one, and the last is the sender,
    // which has to be the firmware window for the message to be accepted.
    router.post(0, QStringLiteral("fw_update"), valid, firmware);
    // Delivery happens in the event loop, so the command is waited for rather than checked at
    // once.
    ASSERT_TRUE(spinUntil([&] { return !device.sentTo(0x0500000Eu).isEmpty(); }));
}

// The second argument is the window id and the third a JSON object naming the kind. A case without
// an expected key must give no window and an error text.
TEST(SecondaryWindow, StartArgumentsChooseTheWindowKind)
{
    struct Case {
        const char* what;
        QStringList args;
        std::optional<WindowKey> key;
    };
    const Case cases[] = {
        {"global EQ",
         {"multi_window", "3",
          R"({"key":"globalEQ","size":[600,400],"title":"Global EQ","data":"{}"})"},
         WindowKey::globalEQ},
        {"key with its enum prefix",
         {"multi_window", "4", R"({"key":"WindowKey.globalAbout"})"},
         WindowKey::globalAbout},
        {"empty text counts as an object without a key", {"multi_window", "5", ""}, std::nullopt},
        {"no member of the kinds", {"multi_window", "6", R"({"key":"nothing"})"}, std::nullopt},
        {"key of another type", {"multi_window", "7", R"({"key":3})"}, std::nullopt},
        {"not JSON", {"multi_window", "8", "{key"}, std::nullopt},
        {"no window id", {"multi_window", "x", R"({"key":"globalEQ"})"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // A new router for each case keeps the ids apart. It is declared before the window so that
        // it outlives it.
        WindowRouter router;
        QString error;
        auto window = VXMultiSubWindowManager::createWindowEntity(router, c.args, &error);
        EXPECT_EQ(window != nullptr, c.key.has_value()) << c.what;
        if (!window) {
            EXPECT_FALSE(error.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(window->key(), *c.key) << c.what;
        EXPECT_TRUE(router.isOpen(c.args[1].toInt())) << c.what;
    }
}

// A secondary window has its own context and language, which starts as "en" here and changes when
// the updateLocale message reaches its id.
TEST(SecondaryWindow, FollowsTheMainWindowsLanguage)
{
    WindowRouter router;
    auto window = VXMultiSubWindowManager::createWindowEntity(
        router, {"multi_window", "2", R"({"key":"globalSettings","title":"Settings"})"});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Settings"));
    VXLocalizations& l10n = VXLocalizations::instance(window->context());
    EXPECT_EQ(l10n.currentLanguage(), QStringLiteral("en"));
    router.post(2, QStringLiteral("updateLocale"), QStringLiteral("ja"));
    ASSERT_TRUE(spinUntil([&] { return l10n.currentLanguage() == QStringLiteral("ja"); }));
    window.reset();
    // Destroying the window must also take its id off the router.
    EXPECT_FALSE(router.isOpen(2));
}

} // namespace
} // namespace velantro::test
