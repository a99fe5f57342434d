#include "DeviceConnectorPage.h"

#include "ConnectionStatusController.h"
#include "FirmwareScreen.h"
#include "FirmwareUpdateFlow.h"
#include "MainScreen.h"
#include "NotConnectedScreen.h"
#include "StartPreferences.h"
#include "WindowSizeKeeper.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/ConnectionControllers.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/Toast.h"

#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

namespace velantro {

namespace {

QString statusName(ConnectionStatus status)
{
    // There is no default case, so a compiler can point out a status added later; the return after
    // the switch covers a value outside the enum.
    switch (status) {
    case ConnectionStatus::notConnected:
        return QStringLiteral("ConnectionStatus.notConnected");
    case ConnectionStatus::connecting:
        return QStringLiteral("ConnectionStatus.connecting");
    case ConnectionStatus::connected:
        return QStringLiteral("ConnectionStatus.connected");
    case ConnectionStatus::connected_Firmware:
        return QStringLiteral("ConnectionStatus.connected_Firmware");
    }
    return QString();
}

} // namespace

// ---- Set-up -----------------------------------------------------------------

DeviceConnectorPage::DeviceConnectorPage(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_status(std::make_unique<ConnectionStatusController>()),
      m_load(new StartupLoad(context, this)), m_firmware(new FirmwareUpdateFlow(context, this)),
      m_sizeKeeper(new WindowSizeKeeper(context, this))
{
    setObjectName(QStringLiteral("DeviceConnectorPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    VXWindowManager& window = VXWindowManager::instance(m_context);
    window.addListener(this);
    window.setPreventClose(true);

    // The font-size step is read before the sizes are set, so it takes effect.
    QSettings settings;
    VXFonts& fonts = VXFonts::instance(m_context);
    fonts.applyFontSizePreference(prefs::kFontSize.read(settings));
    m_showTips = prefs::kFirstInstallation.read(settings);
    fonts.applySizes();

    VXDeviceManager::instance(m_context).startScanTimer();

    GlobalEventBus& bus = m_context.bus();
    bus.on<VXDeviceStateChangeEvent>(
        this, [this](const VXDeviceStateChangeEvent& e) { onDeviceState(e); });
    bus.on<VXMessageNoticeEvent>(this, [this](const VXMessageNoticeEvent& e) { onNotice(e); });

    connect(m_load, &StartupLoad::completed, this, &DeviceConnectorPage::loadCompleted);
    connect(m_load, &StartupLoad::failed, this, &DeviceConnectorPage::loadFailed);
    connect(m_firmware, &FirmwareUpdateFlow::stateChanged, this,
            &DeviceConnectorPage::showFirmwareState);
    connect(&m_status->status, &ObservableBase::changed, this, [this] { rebuild(); });
    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            [this] { rebuild(); });
    rebuild();
}

DeviceConnectorPage::~DeviceConnectorPage()
{
    // Looked up rather than created: at teardown the window manager may already be gone from the
    // context.
    if (VXWindowManager* window = m_context.findService<VXWindowManager>())
        window->removeListener(this);
    stopProbe();
    // The load is a child object and outlives this class's own members during destruction, so it
    // is stopped here while they still exist.
    m_load->cancel();
}

ConnectionStatus DeviceConnectorPage::status() const
{
    return m_status->status.get();
}

bool DeviceConnectorPage::isProbing() const
{
    return m_probeTimer && m_probeTimer->isActive();
}

void DeviceConnectorPage::startCatalogue()
{
    if (m_catalogueStarted)
        return;
    m_catalogueStarted = true;
    VXModelManagerCenter::sharedInstance(m_context);
}

void DeviceConnectorPage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // The catalogue is first read once the first frame is out; nothing on
    // this screen needs it, and the start-up load reads it again anyway.
    if (!m_catalogueStarted)
        QTimer::singleShot(0, this,
                           [this] { guarded("first catalogue read", [&] { startCatalogue(); }); });
}

// ---- Bus listeners ------------------------------------------------------------

void DeviceConnectorPage::onDeviceState(const VXDeviceStateChangeEvent& event)
{
    consoleLine(QStringLiteral("VXDeviceStateChangeEvent status:") + statusName(event.status));
    m_status->status.set(event.status);
    if (event.status == ConnectionStatus::connecting) {
        startCatalogue(); // when the screen was never painted
        m_connection = ++m_connectionCounter;
        m_load->cancel();
        lazyPutControllers(m_context);
        m_probeCount = 0;
        m_firmware->reset();
        startProbe();
    } else if (event.status == ConnectionStatus::notConnected) {
        m_connection = 0;
        m_load->cancel();
        stopProbe();
        m_firmware->reset();
        if (VXNavigator* navigator = rootNavigator(m_context))
            navigator->popToFirst();
    }
}

void DeviceConnectorPage::onNotice(const VXMessageNoticeEvent& event)
{
    // Other notices also arrive on this event; only an answer from the probed address means update
    // mode.
    if (event.address != kProbeAddress)
        return;
    stopProbe();
    if (isLoading()) {
        // A pedal in update mode answers nothing else: the load would never end.
        m_load->cancel();
        closeDialogs();
    }
    // The status goes first, so the firmware screen is up before pedalInUpdateMode() reports its
    // state. While the screen is being built, a pending path still keeps its button hidden.
    m_status->status.set(ConnectionStatus::connected_Firmware);
    m_firmware->pedalInUpdateMode();
}

// ---- Probe --------------------------------------------------------------------

void DeviceConnectorPage::startProbe()
{
    // Drops a timer left from an earlier connecting event, so that no two timers raise the same
    // count.
    stopProbe();
    auto* timer = new QTimer(this);
    timer->setInterval(kProbeIntervalMs);
    connect(timer, &QTimer::timeout, this,
            [this] { guarded("update-mode probe", [&] { probeTick(); }); });
    m_probeTimer = timer;
    timer->start();
}

void DeviceConnectorPage::stopProbe()
{
    if (!m_probeTimer)
        return;
    m_probeTimer->stop();
    // probeTick() gets here through startLoad(), inside the timer's own timeout signal, so the
    // timer must not be deleted on the spot. Clearing the pointer below makes isProbing() false at
    // once.
    m_probeTimer->deleteLater();
    m_probeTimer = nullptr;
}

void DeviceConnectorPage::probeTick()
{
    // The request goes out before the count is checked, so the tick that starts the load sends one
    // too. Its answer can arrive during the load, which is why onNotice() cancels a running load.
    if (VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice())
        device->requestMessage(kProbeAddress);
    else
        consoleLine(QStringLiteral("update-mode probe: no current device"));
    // Three probes without an answer: a pedal running normally.
    if (m_probeCount > 2) {
        // With the count starting at 0, the ticks at 200, 400 and 600 ms raise it to 3, and the
        // fourth, at about 800 ms, gets here.
        startLoad();
        return; // the count goes up when the load ends
    }
    ++m_probeCount;
}

// ---- Start-up load ----------------------------------------------------------

VXRoute* DeviceConnectorPage::openLoadDialog()
{
    // The dialog is handed the load's own progress and text observables, so it follows the load
    // without calls from this page.
    return DialogHelper::linearProgressDialog(m_context, m_load->progress, m_load->text,
                                              vxTr(m_context, QStringLiteral("Loading data...")));
}

void DeviceConnectorPage::startLoad()
{
    stopProbe();
    // The number is handed over so that the load can return it in completed and failed, where it
    // is compared with the current one.
    m_load->start(m_connection);
    openLoadDialog();
}

void DeviceConnectorPage::loadCompleted(quint64 connection)
{
    // The pedal has gone or another has connected since this load began; its result must not show
    // the main screen.
    if (connection != m_connection)
        return;
    ++m_probeCount;
    closeDialogs();
    m_status->status.set(ConnectionStatus::connected);
}

void DeviceConnectorPage::loadFailed(quint64 connection, const QString& messageKey,
                                     StartupLoad::Retry retry)
{
    closeDialogs();
    ExToast::showWarningToast(m_context, vxTr(m_context, messageKey));
    // Without a retry the connection stays up and the status is left as it is; only the toast
    // tells the user.
    if (retry == StartupLoad::Retry::no)
        return;
    // Later: the failure is reported from inside the preset control, which the
    // disconnect drops. The scan then connects again.
    QPointer<DeviceConnectorPage> self(this);
    // The number is checked again when the call runs: if connection 4 failed and 5 has begun by
    // then, 5 must not be dropped.
    QTimer::singleShot(0, this, [self, connection] {
        guarded("dropping a connection after a failed load", [&] {
            if (!self || self->m_connection != connection)
                return;
            VXDeviceManager& devices = VXDeviceManager::instance(self->m_context);
            if (VXDevice* device = devices.getCurrentDevice())
                devices.disConnectDevice(device);
        });
    });
}

void DeviceConnectorPage::closeDialogs()
{
    DialogHelper::dismiss(m_context);
}

// ---- Firmware ---------------------------------------------------------------

void DeviceConnectorPage::updateFirmware(std::function<void(bool)> done)
{
    m_firmware->chooseAndUpdate(this, std::move(done));
}

void DeviceConnectorPage::showFirmwareState()
{
    // The pointer is empty until a firmware screen has been built and again once that screen is
    // deleted; the flow can report state at such times too.
    if (m_firmwareScreen)
        m_firmwareScreen->setUpdateState(m_firmware->isUpdating(),
                                         m_firmware->pendingPath().has_value());
}

// ---- Window events ----------------------------------------------------------

void DeviceConnectorPage::onWindowClose()
{
    consoleLine(QStringLiteral("应用退出"));
    VXMultiWindowManager::instance(m_context).closeAllSubWindow();
    // The pedal is let go before the program ends, so the link library's
    // connection does not outlive the process's last window.
    stopProbe();
    m_load->cancel();
    VXDeviceManager& devices = VXDeviceManager::instance(m_context);
    // The scan stops before the disconnects, as it would otherwise connect the pedal again.
    devices.stopScanTimer();
    // Asks for the current device anew each round, so the loop ends only because
    // disConnectDevice() changes what getCurrentDevice() returns.
    while (VXDevice* device = devices.getCurrentDevice())
        devices.disConnectDevice(device);
    VXWindowManager& window = VXWindowManager::instance(m_context);
    // The block set in the constructor has to be lifted before close(), or the window would stay
    // open.
    window.setPreventClose(false);
    window.close();
}

// ---- Screens ----------------------------------------------------------------

void DeviceConnectorPage::rebuild()
{
    // Hidden before the new page is built, so that what the old one leaves
    // for it (the preset list's marks and scroll) is there when it starts.
    if (m_page)
        m_page->hide();
    QWidget* page = nullptr;
    switch (status()) {
    case ConnectionStatus::connected:
        page = m_mainScreen = new MainScreen(
            m_context, m_showTips, [this] { dismissTips(); }, this);
        break;
    case ConnectionStatus::connected_Firmware:
        page = m_firmwareScreen = new FirmwareScreen(
            m_context, [this] { updateFirmware(); }, this);
        showFirmwareState();
        break;
    case ConnectionStatus::notConnected:
    case ConnectionStatus::connecting:
        page = new NotConnectedScreen(m_context, this);
        break;
    }
    if (m_page) {
        // May be running a handler of its own.
        m_page->hide();
        layout()->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = page;
    layout()->addWidget(page);
    page->show();
    emit pageRebuilt();
}

void DeviceConnectorPage::dismissTips()
{
    m_showTips = false;
    QSettings settings;
    prefs::kFirstInstallation.write(settings, false);
    VXWindowManager::instance(m_context).setResizable(true);
    if (m_mainScreen)
        m_mainScreen->hideTips();
}

} // namespace velantro
