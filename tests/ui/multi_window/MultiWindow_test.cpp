// The main window and its secondary windows in one process, against the
// simulated pedal: opening, the language and device hand-overs, settings that
// travel to the pedal and back, and closing on pedal loss.
#include "e2e/PedalSession.h"
#include "support/ConsoleCapture.h"

#include "core/common/l10n/VXLocalizations.h"
#include "core/model/VXModelPreset.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/app/AppMain.h"
#include "ui/app/VXMultiSubWindowManager.h"
#include "ui/pages/settings_menu_page/VXEQSettingBody.h"
#include "ui/pages/settings_menu_page/VXGlobalSettingsBody.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXMenuButton.h"
#include "ui/widgets/WindowFit.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace velantro::test {
namespace {

// Runs the main window's services and the secondary windows in one process. Each window has its
// own context, with its own bus, language, device list and models, so the tests compare what
// w->context() holds with what the main context holds.
class MultiWindow : public PedalSession {
protected:
    void SetUp() override
    {
        PedalSession::SetUp();
        installMainWindowServices(context);
        manager().setWindowHost(host);
        manager().setHandOverDelaysMs(kLaterHandOverMs, 10);
        ASSERT_TRUE(connect());
        // The tests pass the main window's settings, EQ and preset to new windows as start data,
        // so these must be loaded before a test begins.
        const auto failure = startupLoad();
        ASSERT_FALSE(failure) << failure->toStdString();
    }
    void TearDown() override
    {
        manager().closeAllSubWindow();
        // Runs the deletions that closing the windows left pending, while the session they refer
        // to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PedalSession::TearDown();
    }

    VXMultiWindowManager& manager() { return VXMultiWindowManager::instance(context); }
    // Gives null when no window of this kind is open, since the manager then reports the id -1.
    VXGlobalSettingWindow* window(WindowKey key)
    {
        return host->window(manager().openWindowId(key));
    }
    // Also serves for showing a window again: if one of this kind is open, the same window comes
    // back and no second one is made.
    VXGlobalSettingWindow* open(WindowKey key, const QString& data = QString())
    {
        manager().showWindow(key, data);
        return window(key);
    }
    VXGlobalSettingWindow* openSettings()
    {
        return open(WindowKey::globalSettings, QString::fromStdString(global().toJson().dump()));
    }
    // The list grows by one with each hand-over, so the tests use its size to count the hand-overs
    // that have arrived.
    static QList<VXDevice*> devicesOf(VXGlobalSettingWindow* w)
    {
        return VXDeviceManager::instance(w->context()).deviceList();
    }
    static QString languageOf(VXGlobalSettingWindow* w)
    {
        return VXLocalizations::instance(w->context()).currentLanguage();
    }
    static VXGlobalSettingsBody* settingsPage(VXGlobalSettingWindow* w)
    {
        return qobject_cast<VXGlobalSettingsBody*>(w->page());
    }
    // Chooses option `index` of a drop-down row as a user would.
    static void choose(VXDownboxRow* row, int index)
    {
        // The list fills after the popup opens, so the click waits until the wanted row exists;
        // index 2 needs at least three rows. A failed ASSERT leaves only this helper, so a caller
        // still has to wait for the effect of the choice.
        QTest::mouseClick(row->dropdown(), Qt::LeftButton);
        VXRoute* popup = row->dropdown()->popupRoute();
        ASSERT_NE(popup, nullptr);
        auto* rows = popup->findChild<QListWidget*>("rows");
        ASSERT_TRUE(spinUntil([&] { return rows && rows->count() > index; }));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rows->visualItemRect(rows->item(index)).center());
    }

    // Long enough for a test to see the first hand-over alone, with one device in the list, before
    // the repeat adds the second.
    static constexpr int kLaterHandOverMs = 150;
    std::shared_ptr<VXSubWindowHost> host = std::make_shared<VXSubWindowHost>(router);
};

TEST_F(MultiWindow, EachKindOpensOnceAndIsShownAgain)
{
    for (WindowKey key : kAllWindowKeys) {
        SCOPED_TRACE(windowKeyToString(key).toStdString());
        VXGlobalSettingWindow* w = open(key);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->key(), key);
        EXPECT_EQ(w->title(), windowKeyTitle(key));
        // The designed size where the screen holds it with a frame, else cut
        // to the screen (the window opening tests cover small screens).
        const QSize designed = windowKeySize(key).toSize();
        const QRect room = w->screen()->availableGeometry().marginsRemoved(kFrameAllowance);
        if (room.width() >= designed.width() && room.height() >= designed.height())
            EXPECT_EQ(w->size(), designed);
        else
            EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
        EXPECT_TRUE(w->isVisible());
        ASSERT_NE(w->page(), nullptr);

        const int id = manager().openWindowId(key);
        EXPECT_EQ(open(key), w);
        EXPECT_EQ(manager().openWindowId(key), id) << "no second window";
    }
    EXPECT_EQ(manager().getAllSubWindowsIds().size(), int(std::size(kAllWindowKeys)));

    // A window the user closed is made anew.
    VXGlobalSettingWindow* about = window(WindowKey::globalAbout);
    const int aboutId = manager().openWindowId(WindowKey::globalAbout);
    about->close();
    EXPECT_EQ(manager().openWindowId(WindowKey::globalAbout), -1);
    VXGlobalSettingWindow* again = open(WindowKey::globalAbout);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(manager().openWindowId(WindowKey::globalAbout), aboutId);
}

TEST_F(MultiWindow, NewWindowsTakeTheMainWindowsLanguageAndReopeningSendsNone)
{
    auto& l10n = VXLocalizations::instance(context);
    l10n.setCurrentLocale(QStringLiteral("zh"), QStringLiteral("CN"));
    VXGlobalSettingWindow* settings = openSettings();
    EXPECT_EQ(languageOf(settings), QStringLiteral("en")) << "English until told";
    ASSERT_TRUE(spinUntil([&] { return languageOf(settings) == QStringLiteral("zh"); }));
    EXPECT_EQ(settings->titleLabel()->text(), vxTr(settings->context(), "Global Settings"));
    EXPECT_NE(settings->titleLabel()->text(), QStringLiteral("Global Settings"));
    EXPECT_EQ(settings->windowTitle(), settings->titleLabel()->text()) << "the title bar too";

    // Every open window hears the language again when another one is made.
    VXLocalizations::instance(settings->context()).setCurrentLocale(QStringLiteral("en"));
    l10n.setCurrentLocale(QStringLiteral("ja"), QStringLiteral("JP"));
    VXGlobalSettingWindow* about = open(WindowKey::globalAbout);
    ASSERT_TRUE(spinUntil([&] {
        return languageOf(settings) == QStringLiteral("ja") &&
               languageOf(about) == QStringLiteral("ja");
    }));

    // Shown again: no language message, only the device again.
    VXLocalizations::instance(about->context()).setCurrentLocale(QStringLiteral("en"));
    const qsizetype devices = devicesOf(about).size();
    open(WindowKey::globalAbout);
    ASSERT_TRUE(spinUntil([&] { return devicesOf(about).size() > devices; }));
    // A language message would have been handed over before the device.
    ASSERT_TRUE(deliverBus(about->context().bus()));
    EXPECT_EQ(languageOf(about), QStringLiteral("en"));
}

TEST_F(MultiWindow, TheDeviceIsHandedOverAtOnceAndAgainLater)
{
    VXGlobalSettingWindow* settings = openSettings();
    // Opening only queues the hand-over; it arrives once the event loop runs, and no events have
    // been processed yet.
    EXPECT_TRUE(devicesOf(settings).isEmpty()) << "nothing before the message arrives";
    ASSERT_TRUE(spinUntil([&] { return devicesOf(settings).size() == 1; }));
    VXDevice* first = devicesOf(settings).front();
    EXPECT_EQ(first->deviceHandle(), handle());
    // The window's device uses the main window's handle for sending, while the pedal's replies
    // come in through the main window.
    EXPECT_TRUE(first->isSendOnly());
    ASSERT_TRUE(spinUntil([&] { return devicesOf(settings).size() == 2; }));

    // A second window hands the device over to the first one again; its
    // current device stays the first.
    open(WindowKey::globalAbout);
    // Each opening hands the device over twice to every open window: two from the settings
    // window's own opening and two from this one make 4.
    ASSERT_TRUE(spinUntil([&] { return devicesOf(settings).size() == 4; }));
    EXPECT_EQ(VXDeviceManager::instance(settings->context()).getCurrentDevice(), first);
}

TEST_F(MultiWindow, ASettingReachesThePedalAndItsEchoRefreshesTheWindow)
{
    VXGlobalSettingWindow* settings = openSettings();
    ASSERT_TRUE(spinUntil([&] { return !devicesOf(settings).isEmpty(); }));
    VXGlobalSettingsBody* page = settingsPage(settings);
    ASSERT_NE(page, nullptr);
    // The chosen value must differ from the starting one, or the wait below would pass without
    // anything having been sent.
    ASSERT_NE(global().globalDataIO.inputMode, 2);

    auto* inputMode = qobject_cast<VXDownboxRow*>(page->row("Input Mode"));
    ASSERT_NE(inputMode, nullptr);
    choose(inputMode, 2); // "Line"
    ASSERT_TRUE(spinUntil([&] { return page->record().globalDataIO.inputMode == 2; }));
    EXPECT_EQ(inputMode->dropdown()->shownText(), QStringLiteral("Line"));
    EXPECT_EQ(settings->data().global->globalDataIO.inputMode, 2);

    // The pedal's own state, read back.
    global().globalDataIO.inputMode = 0;
    // The main window's copy has just been set to 0, so the 2 expected afterwards can only come
    // from the pedal's answer.
    const VXCommandResult r =
        request([&](VXCompletion done) { return control().requestGlobalData(std::move(done)); });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(global().globalDataIO.inputMode, 2);
}

TEST_F(MultiWindow, PedalSideChangesRefreshAnOpenSettingsWindow)
{
    VXGlobalSettingWindow* settings = openSettings();
    VXGlobalSettingsBody* page = settingsPage(settings);
    ASSERT_NE(page, nullptr);

    // A single value the pedal reports on its own (Aux Level, 0x2400).
    QByteArray single;
    // The payload is two 32-bit integers in the machine's byte order, first the address 0x2400 and
    // then the value 42, 8 bytes in all.
    for (qint32 v : {0x2400, 42})
        single.append(reinterpret_cast<const char*>(&v), 4);
    ASSERT_TRUE(standIn::pushReply(handle(), 0x11000001, single));
    ASSERT_TRUE(spinUntil([&] { return page->record().globalDataIO.outputAuxInLevel == 42; }));

    // A factory reset reloads the whole block; the window follows it too.
    ASSERT_TRUE(pedal::factoryReset(handle()));
    // The 42 pushed above marks the old state, so any other value shows that the reloaded block
    // has reached the window. A reset takes longer than a single value, hence the doubled wait.
    ASSERT_TRUE(
        spinUntil([&] { return page->record().globalDataIO.outputAuxInLevel != 42; }, kWaitMs * 2));
    EXPECT_EQ(page->record().globalDataIO, global().globalDataIO);
}

TEST_F(MultiWindow, EQPresetAndUserNameRepliesReachTheirWindows)
{
    VXGlobalSettingWindow* eqWindow = open(WindowKey::globalEQ, eq().toJson());
    ASSERT_NE(eqWindow, nullptr);
    ASSERT_TRUE(control().currentPreset);
    VXGlobalSettingWindow* presetWindow =
        open(WindowKey::patchSettings, control().currentPreset->toJson());
    ASSERT_NE(presetWindow, nullptr);
    ASSERT_TRUE(spinUntil([&] { return !devicesOf(eqWindow).isEmpty(); }));

    // An EQ edit sent from the EQ window comes back as its refresh.
    const double before = eqWindow->data().eq->globalEQBand2Gain;
    // Index 14 is the gain of band 2, as the field checked next shows. The edit is made in the EQ
    // window's own model, and the window's data changes when the refresh comes back.
    ASSERT_TRUE(VXGlobalEQModel::sharedInstance(eqWindow->context()).setEQValue(14, 6.5, true));
    ASSERT_TRUE(spinUntil([&] { return eqWindow->data().eq->globalEQBand2Gain == 6.5; }));
    // Had the gain been 6.5 from the start, the wait above would have proved nothing.
    EXPECT_NE(before, 6.5);
    auto* eqPage = qobject_cast<VXEQSettingBody*>(eqWindow->page());
    ASSERT_NE(eqPage, nullptr);
    EXPECT_EQ(eqPage->eqModel().globalEQBand2Gain, 6.5) << "the page shows the refresh";
    EXPECT_EQ(eqPage->slider(2, VXEQSettingBody::gainRow)->value(), 6.5);

    // A preset chosen on the pedal becomes the preset window's current one.
    const auto shown = presetWindow->data().preset;
    // The modulo keeps the index between 0 and 239, and a step of 5 cannot land on the current
    // preset: from 237 it goes to 242 % 240 = 2.
    ASSERT_TRUE(pedal::selectPreset(handle(), (control().presetIndex + 5) % 240));
    ASSERT_TRUE(spinUntil([&] { return presetWindow->data().preset != shown; }, kWaitMs));
    EXPECT_EQ(VXModelPresetControl::sharedInstance(presetWindow->context()).currentPreset,
              presetWindow->data().preset);

    // The user IR and clone names, one right after the other, both stay.
    auto& names = presetWindow->context().service<VXModelManagerCenter>();
    // Both requests go out without waiting for the first reply. Category 6 takes the IR names and
    // category 11 the clone names, so a reply that wiped out the other's names would leave one of
    // the comparisons false.
    control().requestUserIrList();
    control().requestUserCloneList();
    const auto& mainCatalogue = catalogue();
    ASSERT_FALSE(mainCatalogue.userIRList.isEmpty());
    ASSERT_TRUE(spinUntil([&] {
        return names.categoryList.size() > 11 && !names.categoryList[6]->algList.isEmpty() &&
               names.categoryList[6]->algList[0]->name == mainCatalogue.userIRList[0].name &&
               names.categoryList[11]->algList[0]->name == mainCatalogue.userCloneList[0].name;
    }));
}

TEST_F(MultiWindow, TheMenuOpensSettingsAndEQWithThePedalsCurrentData)
{
    QByteArray single;
    for (qint32 v : {0x2400, 37})
        single.append(reinterpret_cast<const char*>(&v), 4);
    ASSERT_TRUE(standIn::pushReply(handle(), 0x11000001, single));
    // Moves the main window's data away from what startup loaded, so a menu that passed on older
    // data would fail the comparison below.
    ASSERT_TRUE(spinUntil([&] { return global().globalDataIO.outputAuxInLevel == 37; }));

    QWidget bar;
    // Declared after its parent, the button is destroyed first and detaches itself; in the other
    // order the parent would delete an object on the stack.
    VXMenuButton button(context, &bar);
    button.toggleMenu();
    ASSERT_NE(button.menu(), nullptr);
    for (QAction* action : button.menu()->actions()) {
        if (action->text() == "Global Settings" || action->text() == "Global EQ")
            action->trigger();
    }
    VXGlobalSettingWindow* settings = window(WindowKey::globalSettings);
    VXGlobalSettingWindow* eqWindow = window(WindowKey::globalEQ);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(eqWindow, nullptr);
    // Read without running the event loop in between, so the match comes from the start data given
    // at opening and not from a later refresh.
    EXPECT_EQ(settings->data().global->toJson(), global().toJson());
    EXPECT_EQ(eqWindow->data().eq->toJson(), eq().toJson());
    button.menu()->close();
}

TEST_F(MultiWindow, LosingThePedalClosesEveryWindowAndAReconnectOpensFreshOnes)
{
    VXGlobalSettingWindow* settings = openSettings();
    open(WindowKey::globalAbout);
    ASSERT_TRUE(spinUntil([&] { return !devicesOf(settings).isEmpty(); }));
    const int settingsId = manager().openWindowId(WindowKey::globalSettings);
    // Kept now, because after the scan there is no current device to ask, and a reconnect brings a
    // new one.
    const quintptr lostHandle = handle();

    standIn::setAttached(false);
    // One scan step run by hand notices the loss at once, without waiting for the timer.
    devices().scanTick();
    ASSERT_EQ(devices().getCurrentDevice(), nullptr);
    // Until it closes, the window sends nothing through the old handle.
    if (manager().openWindowId(WindowKey::globalSettings) >= 0) {
        EXPECT_FALSE(GlobalDataStruct::setGlobalValueFromSoftware2(settings->context(), 0x2400, 5));
    }
    ASSERT_TRUE(spinUntil([&] { return manager().getAllSubWindowsIds().isEmpty(); }));
    // The old handle now gives -1 in place of a message count.
    EXPECT_EQ(standIn::messagesReceived(lostHandle), -1);

    standIn::setAttached(true);
    ASSERT_TRUE(connect());
    VXGlobalSettingWindow* fresh = openSettings();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(manager().openWindowId(WindowKey::globalSettings), settingsId);
    ASSERT_TRUE(spinUntil([&] { return !devicesOf(fresh).isEmpty(); }));
    // The fresh window must hold the handle of the new connection, not one kept from before the
    // loss.
    EXPECT_EQ(devicesOf(fresh).front()->deviceHandle(), handle());
}

TEST_F(MultiWindow, ClosingAWindowWhileItsDeviceSendsEndsCleanly)
{
    VXGlobalSettingWindow* settings = openSettings();
    ASSERT_TRUE(spinUntil([&] { return !devicesOf(settings).isEmpty(); }));
    // A drop-down's list is open over the window when it goes.
    auto* inputMode = qobject_cast<VXDownboxRow*>(settingsPage(settings)->row("Input Mode"));
    ASSERT_NE(inputMode, nullptr);
    // The popup must be up before the window closes, so that closing has to take down an open
    // route as well.
    QTest::mouseClick(inputMode->dropdown(), Qt::LeftButton);
    ASSERT_NE(inputMode->dropdown()->popupRoute(), nullptr);
    // A slower pedal makes it likely that writes are still under way when the window closes.
    pedal::setLatency(5);
    // Writes 0 to 19 to the same address. The last value, 19, is the one the main window must end
    // with, which shows that closing the window did not drop the writes already accepted.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(GlobalDataStruct::setGlobalValueFromSoftware2(settings->context(), 0x2400, i));
    settings->close();
    // Deletes the window now and not at some later turn, so its destruction falls before the
    // echoes are awaited.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window(WindowKey::globalSettings), nullptr);
    // The echoes still arrive in the main window, which goes on.
    ASSERT_TRUE(spinUntil([&] { return global().globalDataIO.outputAuxInLevel == 19; }, kWaitMs));
    // The latency is set through a free function and not through the fixture, so it is put back by
    // hand.
    pedal::setLatency(0);
}

TEST_F(MultiWindow, StartDataThatDoesNotDecodeOpensDefaults)
{
    struct Case {
        WindowKey key;
        const char* data;
    };
    // The data fails in different ways: a block that is valid JSON but has no fields, text that is
    // not JSON, an EQ object with a single field, and an array that breaks off.
    const Case cases[] = {
        {WindowKey::globalSettings, R"({"globalDataIO":"{}"})"},
        {WindowKey::globalSettings, "not json"},
        {WindowKey::globalEQ, R"({"globalEQSwitch":1})"},
        {WindowKey::patchSettings, "[1,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        // Two cases share a key. Without closing, the second would show the first one's window
        // again and never decode its own data.
        manager().closeAllSubWindow();
        // A new capture for each case, so the message of an earlier case cannot satisfy the check.
        ConsoleCapture console;
        VXGlobalSettingWindow* w = open(c.key, QString::fromUtf8(c.data));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->page(), nullptr);
        EXPECT_FALSE(console.lines().filter("showing defaults").isEmpty());
    }
}

} // namespace
} // namespace velantro::test
