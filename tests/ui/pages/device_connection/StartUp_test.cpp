// The connection screen from the scan to the main page, against the real
// stand-in library.
#include "StartUpFixture.h"

#include "core/model/VXDeviceDimensions.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/pages/device_connection/FirstRunTips.h"
#include "ui/pages/main_window/VXAppLayoutPage.h"
#include "ui/pages/main_window/preset_list/VXPresetItem.h"
#include "ui/widgets/Toast.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

namespace velantro::test {
namespace {

using StartUp = StartUpFixture;

// The list is compared in order and in number, so one probe more or fewer would shift the load
// requests behind it and fail the comparison.
const QStringList kProbes{QStringLiteral("12000000"), QStringLiteral("12000000"),
                          QStringLiteral("12000000"), QStringLiteral("12000000")};
// The order is part of what is checked. The entries are written as sentAddresses() cuts them from
// the console lines: the bare digits after the marker, without a 0x prefix.
const QStringList kLoadRequests{QStringLiteral("10000001"), QStringLiteral("10000001"),
                                QStringLiteral("11000001"), QStringLiteral("14000000"),
                                QStringLiteral("18000000"), QStringLiteral("11000000"),
                                QStringLiteral("13000000"), QStringLiteral("16000000")};

// The requests of the probe and the load: the decoders' own follow-up
// requests (the selected preset's data, the EQ's second block) and what comes
// after the load are left out.
QStringList probeAndLoad(QStringList sent)
{
    // removeAll() drops an address wherever it stands in the list, so neither of these two may
    // appear in kProbes or kLoadRequests.
    sent.removeAll(QStringLiteral("10000000"));
    sent.removeAll(QStringLiteral("16000001"));
    // Keeps the first 4 + 8 = 12 entries. If fewer were sent, mid() returns what there is, so a
    // load that stopped early shows up as a different list.
    return sent.mid(0, kProbes.size() + kLoadRequests.size());
}

// Joins the non-empty labels of the current toast with '|', so callers look for their message with
// contains() and need not know which label holds it. Without a toast the result is an empty
// string.
QString toastText(WindowContext& context)
{
    QWidget* toast = ToastState::instance(context).current();
    if (!toast)
        return QString();
    QStringList texts;
    for (QLabel* label : toast->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char('|'));
}

// The colour the window shows at the top left corner of a page, where the
// page itself draws nothing: the theme's near-black background.
QRgb pageCorner(QWidget& window, QWidget& page)
{
    const QPoint corner = page.mapTo(&window, QPoint(4, 4));
    return window.grab().toImage().pixel(corner) & 0xFFFFFF;
}
constexpr QRgb kPageBackground = 0x050505;

TEST_F(StartUp, NormalPedalLoadsAfterThreeSilentProbesAndShowsTheMainPage)
{
    QList<double> bar;
    QStringList status;
    start(false);
    QObject::connect(&page().startupLoad().progress, &ObservableBase::changed, app.get(),
                     [&] { bar << page().startupLoad().progress.get(); });
    QObject::connect(&page().startupLoad().text, &ObservableBase::changed, app.get(),
                     [&] { status << page().startupLoad().text.get(); });
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    // The status line over the bar says what is loading and how far it is.
    EXPECT_EQ(
        status,
        (QStringList{"Loading presets...  0%", "Loading the current preset...  20%",
                     "Loading the current preset...  45%", "Loading user IRs and clones...  50%",
                     "Loading user IRs and clones...  60%", "Loading settings...  70%",
                     "Loading settings...  80%", "Loading settings...  95%", "Load complete"}));

    EXPECT_EQ(probeAndLoad(sentAddresses()), kProbes + kLoadRequests);
    EXPECT_EQ(bar, (QList<double>{0.2, 0.45, 0.5, 0.6, 0.7, 0.8, 0.95, 1.0}));
    EXPECT_EQ(page().startupLoad().text.get(), QStringLiteral("Load complete"));
    EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
    EXPECT_FALSE(page().isProbing());
    EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    EXPECT_EQ(shown<QWidget>("firstRunTips"), nullptr);
    EXPECT_TRUE(console.contains(
        QStringLiteral("VXDeviceStateChangeEvent status:ConnectionStatus.connecting")));
}

TEST_F(StartUp, PedalsWithFifteenAndSixteenParametersPerSlotBothConnect)
{
    for (const int params : {15, 16}) {
        SCOPED_TRACE(params);
        standIn::reset();
        ASSERT_TRUE(standIn::setSlotParamCount(params));
        start(false);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        EXPECT_EQ(VXDeviceDimensions::instance(*context).slotParamCount, params)
            << "the counts of the pedal's own preset";
        EXPECT_EQ(page().startupLoad().text.get(), QStringLiteral("Load complete"));
        EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
        EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
        // The window goes before the context it was built on. start() assigns a new context first,
        // so a window left over from this round would lose its context while still alive.
        app.reset();
        context.reset();
    }
}

TEST_F(StartUp, EveryFailedLoadClosesItsDialogAndTellsTheUser)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("alg_data.json"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The JSON ends in the middle of an object, so the file exists and can be read but does
        // not parse. The missing file is a case of its own below.
        file.write("[{\"id\": 1, \"name\": ");
    }
    struct Case {
        const char* what;
        // Runs after start(), since the catalogue cases reach through page(), which exists only
        // once the app does.
        std::function<void()> arrange;
        QString message;
    };
    const Case cases[] = {
        {"current preset that does not parse", [this] { truncateReply(0x10000000, 6); },
         StartupLoad::kUnreadablePresetMessage},
        {"broken catalogue", [&] { page().startupLoad().setCatalogueFile(broken); },
         StartupLoad::kNoCatalogueMessage},
        {"missing catalogue",
         [&] { page().startupLoad().setCatalogueFile(dir.filePath(QStringLiteral("none.json"))); },
         StartupLoad::kNoCatalogueMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        standIn::reset();
        start(false);
        c.arrange();
        // Each round waits for the same log text, so the lines collected so far are dropped before
        // the wait.
        console.clear();
        ASSERT_TRUE(spinUntil(
            [&] {
                return !console.lines().filter(QStringLiteral("start-up load failed: ")).isEmpty();
            },
            kLoadTimeoutMs));
        // The failure line alone does not show that the load was wound up, so the loading flag,
        // the status, the dialog and the toast are each checked.
        EXPECT_FALSE(page().isLoading());
        EXPECT_NE(status(), ConnectionStatus::connected);
        EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
        EXPECT_TRUE(toastText(*context).contains(c.message)) << toastText(*context).toStdString();
        app.reset();
        context.reset();
        // Makes the replies whole again after the round, so a cut preset cannot be what fails the
        // catalogue cases that follow.
        truncateReply(0x10000000, -1);
    }
}

TEST_F(StartUp, PedalInUpdateModeShowsTheFirmwarePageWithoutLoading)
{
    start();
    ASSERT_TRUE(spinUntil([&] { return device() != nullptr; }));
    // Only a pedal in update mode answers the probe.
    ASSERT_TRUE(
        standIn::pushReply(device()->deviceHandle(), DeviceConnectorPage::kProbeAddress, {}));
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected_Firmware));
    ASSERT_TRUE(deliverBus(context->bus()));

    EXPECT_EQ(status(), ConnectionStatus::connected_Firmware);
    // Only a probe tick starts the load: with the probe stopped none can come.
    EXPECT_FALSE(page().isProbing());
    EXPECT_FALSE(page().isLoading());
    EXPECT_FALSE(sentAddresses().contains(QStringLiteral("10000001")));
    ASSERT_NE(shown<QWidget>("firmwarePage"), nullptr);
    EXPECT_NE(shown<QPushButton>("firmwareUpdateButton"), nullptr);
    EXPECT_EQ(shown<QLabel>("updatingLine"), nullptr);
    EXPECT_EQ(pageCorner(*app, *shown<QWidget>("firmwarePage")), kPageBackground);
}

TEST_F(StartUp, FirmwareChosenBeforeTheRestartStartsWhenThePedalAnswersTheProbe)
{
    start();
    context->bus().fire(VXJumpFirmwareEvent{QStringLiteral("/tmp/update.bin")});
    // Both conditions must hold before the probe is answered: the device for its handle, and the
    // pending path because the answer is what uses it up.
    ASSERT_TRUE(spinUntil(
        [&] { return device() != nullptr && page().firmware().pendingPath().has_value(); }));
    ASSERT_TRUE(
        standIn::pushReply(device()->deviceHandle(), DeviceConnectorPage::kProbeAddress, {}));
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected_Firmware));

    // The path is taken when the update starts, so it cannot start a second update on a later
    // probe answer. The log line below shows which path was used.
    EXPECT_FALSE(page().firmware().pendingPath().has_value());
    EXPECT_TRUE(
        !console.lines().filter(QStringLiteral("firmware update: /tmp/update.bin")).isEmpty());
}

TEST_F(StartUp, ProbeAnswerDuringTheLoadStopsItAndShowsTheFirmwarePage)
{
    start();
    // 10000001 is the load's first request. Without its reply the load stays at that step with the
    // dialog open, which gives the test a fixed point to interrupt.
    withholdReply(0x10000001);
    ASSERT_TRUE(
        spinUntil([&] { return page().isLoading() && navigator().depth() > 0; }, kLoadTimeoutMs));
    ASSERT_TRUE(
        standIn::pushReply(device()->deviceHandle(), DeviceConnectorPage::kProbeAddress, {}));
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected_Firmware));
    EXPECT_FALSE(page().isLoading());
    EXPECT_EQ(navigator().depth(), 0);

    // The notice the load waited for comes late: nothing of the load goes on.
    console.clear();
    // A load still alive would take this notice as its cue and send the second 10000001 of
    // kLoadRequests. The console was cleared just before, so the first one does not count.
    context->bus().fire(VXMessageNoticeEvent{kListSubCode});
    ASSERT_TRUE(deliverBus(context->bus()));
    EXPECT_FALSE(sentAddresses().contains(QStringLiteral("10000001")));
    EXPECT_EQ(status(), ConnectionStatus::connected_Firmware);
}

TEST_F(StartUp, UnplugDuringTheLoadClosesTheDialogAndTheNextConnectionLoadsAfresh)
{
    start();
    withholdReply(0x10000001);
    ASSERT_TRUE(
        spinUntil([&] { return page().isLoading() && navigator().depth() > 0; }, kLoadTimeoutMs));

    standIn::setAttached(false);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::notConnected));
    EXPECT_EQ(navigator().depth(), 0) << "the load dialog closed";
    EXPECT_FALSE(page().isLoading());
    ASSERT_NE(shown<QWidget>("notConnectedPage"), nullptr);
    EXPECT_EQ(pageCorner(*app, *shown<QWidget>("notConnectedPage")), kPageBackground);

    withholdReply(0x10000001, false);
    console.clear();
    standIn::setAttached(true);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    // One probe run and one load: the earlier chain did not come back.
    EXPECT_EQ(probeAndLoad(sentAddresses()), kProbes + kLoadRequests);
}

TEST_F(StartUp, WithheldReplyFailsTheLoadTellsTheUserAndConnectsAgain)
{
    start();
    // This is a follow-up request that probeAndLoad() filters out, yet the load cannot finish
    // without its reply.
    withholdReply(0x10000000);
    ASSERT_TRUE(spinUntil([&] { return device() != nullptr; }));
    // Shortens the wait for this window's context, so it must follow start() and come before the
    // load reaches the withheld reply.
    VXModelPresetControl::sharedInstance(*context).setWaitTimeoutMs(300);
    // Read before the failure, so only a connection made after this point can end the wait below.
    const int connectsBefore = standIn::connectCount();
    ASSERT_TRUE(spinUntil(
        [&] { return console.contains(QStringLiteral("start-up load failed: no answer in time")); },
        kLoadTimeoutMs));

    EXPECT_EQ(
        toastText(*context).contains(QStringLiteral("Data transfer timeout. Please try again.")),
        true)
        << toastText(*context).toStdString();
    ASSERT_TRUE(spinUntil([&] { return standIn::connectCount() > connectsBefore; }, kLoadTimeoutMs))
        << "the scan connects again";
    // The reply is still withheld, so the new connection cannot complete its load either.
    EXPECT_NE(status(), ConnectionStatus::connected);
}

TEST_F(StartUp, FirstRunTipsCoverTheMainPageUntilDismissed)
{
    start(true);
    // Equal minimum and maximum sizes leave the window one possible size.
    ASSERT_TRUE(spinUntil([&] { return app->minimumSize() == app->maximumSize(); }))
        << "first run: not resizable";
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    ASSERT_NE(shown<QWidget>("firstRunTips"), nullptr);
    auto* ok = shown<QPushButton>("tipsOkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->size(), QSize(80, 40));
    // The left edge lies 20 pixels right of the centre: with a width of 1000, (1000 + 40) / 2 =
    // 520.
    EXPECT_EQ(ok->x(), (app->width() + 40) / 2);
    // QRect::bottom() is the last row inside the button, hence the extra 1. In a height of 600, a
    // button at y 520 has bottom() 559, and 600 - 559 - 1 = 40 pixels stay free.
    EXPECT_EQ(app->height() - ok->geometry().bottom() - 1, 40);

    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("firstRunTips") == nullptr; }));
    EXPECT_NE(shown<VXAppLayoutPage>("VXAppLayoutPage"), nullptr);
    EXPECT_FALSE(QSettings().value(prefs::kFirstInstallation).toBool());
    // A missing key also reads as false, so this shows that the setting was stored as false and
    // not just removed.
    EXPECT_TRUE(QSettings().contains(prefs::kFirstInstallation));
    EXPECT_TRUE(VXWindowManager::instance(*context).isResizable());
    EXPECT_NE(app->minimumSize(), app->maximumSize());
}

// Each tip frames the control it explains, wherever the layout puts it, and
// its text stands on its own backing, clear of the other texts and boxes.
TEST_F(StartUp, FirstRunTipsFrameTheLiveControlsAtEverySizeAndLanguage)
{
    struct Case {
        const char* language;
        QSize window;
    };
    const Case cases[] = {{"en", {1400, 740}}, {"ja", {1272, 684}}, {"zh", {1358, 732}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3")
                         .arg(QLatin1String(c.language))
                         .arg(c.window.width())
                         .arg(c.window.height())
                         .toStdString());
        start(true, QLatin1String(c.language));
        app->setFixedSize(c.window);
        ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
        auto* tips = shown<FirstRunTips>("firstRunTips");
        ASSERT_NE(tips, nullptr);
        auto* rows = shown<QListView>("presetRows");
        auto* menu = shown<QWidget>("VXMenuButton");
        ASSERT_TRUE(rows && menu);
        ASSERT_TRUE(spinUntil([&] { return rows->model()->rowCount() > 1; }));
        ASSERT_TRUE(spinUntil([&] { return tips->size() == app->size(); }));

        const auto onTips = [&](const QWidget* w, const QRect& local) {
            return QRect(tips->mapFromGlobal(w->mapToGlobal(local.topLeft())), local.size());
        };
        const QList<FirstRunTips::Tip> shownTips = tips->layout();
        ASSERT_EQ(shownTips.size(), 4);
        const QRect menuBox = shownTips[1].box;
        EXPECT_TRUE(menuBox.contains(onTips(menu, menu->rect()))) << "the menu button";
        // The handle box holds the first row's handle and nothing of another row.
        const QRect firstRow = rows->visualRect(rows->model()->index(0, 0));
        const QRect handle = VXPresetItem::partsOf(firstRow, false, true).handle;
        EXPECT_TRUE(shownTips[2].box.contains(onTips(rows->viewport(), handle)));
        EXPECT_LE(shownTips[2].box.width(), handle.width() + 8);
        const QRect secondRow = rows->visualRect(rows->model()->index(1, 0));
        EXPECT_TRUE(shownTips[3].box.contains(onTips(rows->viewport(), secondRow)));
        EXPECT_LE(shownTips[3].box.height(), secondRow.height() + 8);

        for (int i = 0; i < shownTips.size(); ++i) {
            const FirstRunTips::Tip& tip = shownTips[i];
            SCOPED_TRACE(tip.text.toStdString());
            EXPECT_FALSE(tip.text.isEmpty());
            EXPECT_TRUE(tips->rect().contains(tip.backing)) << "on the window";
            for (int j = 0; j < shownTips.size(); ++j) {
                EXPECT_TRUE(i == j || !tip.backing.intersects(shownTips[j].backing));
                EXPECT_FALSE(tip.backing.intersects(shownTips[j].box)) << "covers a control";
            }
            if (!tip.box.isEmpty()) {
                // The pointer runs from its box to its own text.
                EXPECT_LE(std::abs(tip.from.x() - tip.box.center().x()) +
                              std::abs(tip.from.y() - tip.box.center().y()),
                          tip.box.width() / 2 + tip.box.height() / 2 + 4);
                EXPECT_LE(std::abs(tip.to.y() - tip.backing.center().y()), 1);
            }
        }
        QTest::mouseClick(shown<QPushButton>("tipsOkButton"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("firstRunTips") == nullptr; }));
        closeApp();
    }
}

TEST_F(StartUp, LaterStartsShowNoTipsAndAreResizable)
{
    start(false);
    ASSERT_TRUE(waitForStatus(ConnectionStatus::connected));
    // The status is already connected here, the point at which a first run has its tips on screen.
    EXPECT_EQ(shown<QWidget>("firstRunTips"), nullptr);
    EXPECT_TRUE(VXWindowManager::instance(*context).isResizable());
}

} // namespace
} // namespace velantro::test
