#include "DeviceConnectorPage.h"

#include "ConnectionStatusController.h"
#include "app/StartPreferences.h"
#include "common/Console.h"
#include "common/Guard.h"
#include "common/WindowContext.h"
#include "common/common.h"
#include "common/l10n/VXLocalizations.h"
#include "common/style/VXFonts.h"
#include "file_select/file_select.h"
#include "model/VXDeviceDimensions.h"
#include "model/VXModelManager.h"
#include "model/VXModelPresetControl.h"
#include "multi_window/VXMultiWindowManager.h"
#include "navigator/VXNavigator.h"
#include "pages/main_window/VXAppLayoutPage.h"
#include "usb_tools/VXDevice.h"
#include "usb_tools/VXDeviceManager.h"
#include "widgets/DialogHelper.h"
#include "widgets/FileChooser.h"
#include "widgets/Toast.h"
#include "widgets/VXAppFont.h"
#include "widgets/VXPicture.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace velantro {

namespace {

QString statusName(ConnectionStatus status)
{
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

// One request of the start-up load and where the bar stands after it.
struct LoadStep {
    bool (*request)(VXModelPresetControl&, VXCompletion);
    double progress;
};

const std::array<LoadStep, 8> kLoadSteps{{
    {[](VXModelPresetControl& c, VXCompletion d) { return c.startLoadPresetList(std::move(d)); },
     0.2},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestCurretPerset(true, std::move(d));
     },
     0.45},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.checkPresetIfModified(std::move(d)); },
     0.5},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestUserIrList(true, std::move(d));
     },
     0.6},
    {[](VXModelPresetControl& c, VXCompletion d) {
         return c.requestUserCloneList(true, std::move(d));
     },
     0.7},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestGlobalData(std::move(d)); },
     0.8},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestDrumData(std::move(d)); }, 0.95},
    {[](VXModelPresetControl& c, VXCompletion d) { return c.requestGlobalEQ(std::move(d)); }, 1.0},
}};

const QString kNoDeviceImage = QStringLiteral("assets/image/Connect/img_no_device.png");
const QString kConnectedImage = QStringLiteral("assets/image/Connect/img_device_connected.png");
const QString kTipsImageBase = QStringLiteral("assets/image/Connect/default_img_tips");
const QString kOkPlate = QStringLiteral("assets/image/common/window_bg_ok.png");
const QString kRetryHint = QStringLiteral("If the device is not connected for a long time, please "
                                          "try restarting the device or software.");

QLabel* textLabel(const QString& text, int pixelSize, QRgb colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(vxFont(pixelSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(palette);
    return label;
}

// A picture scaled to fit `height`, keeping its proportions.
QLabel* pictureLabel(const QString& assetPath, int height, QWidget* parent)
{
    const QPixmap raw(QStringLiteral(":/") + assetPath);
    const QSize size = raw.isNull()
                           ? QSize(height, height)
                           : raw.size().scaled(QSize(1 << 16, height), Qt::KeepAspectRatio);
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedHeight(height);
    label->setPixmap(vxPicture(assetPath, size));
    return label;
}

// The tips picture over the whole main page with its "OK" button, placed 40 px
// above the bottom with its left edge at (width + 40) / 2.
class TipsOverlay : public QWidget {
public:
    TipsOverlay(WindowContext& context, std::function<void()> onOk, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("firstRunTips"));
        m_picture = new QLabel(this);
        m_picture->setObjectName(QStringLiteral("tipsPicture"));
        m_picture->setScaledContents(true);
        m_pictureName = VXLocalizations::instance(context).localizedPicture(kTipsImageBase);
        m_ok = new QPushButton(vxTr(context, QStringLiteral("OK")), this);
        m_ok->setObjectName(QStringLiteral("tipsOkButton"));
        m_ok->setFixedSize(80, 40);
        m_ok->setFont(vxFont(VXFonts::instance(context).size16()));
        m_ok->setCursor(Qt::PointingHandCursor);
        m_ok->setStyleSheet(
            QStringLiteral("QPushButton { border: none; color: #CCCCCC; border-image: url(:/%1); }")
                .arg(kOkPlate));
        connect(m_ok, &QPushButton::clicked, this,
                [onOk = std::move(onOk)] { guarded("tips OK", onOk); });
    }

    QString pictureName() const { return m_pictureName; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_picture->setGeometry(rect());
        m_picture->setPixmap(vxPicture(m_pictureName, size()));
        m_ok->move((width() + 40) / 2, height() - 40 - m_ok->height());
    }

private:
    QLabel* m_picture = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_pictureName;
};

// The main page with the tips over it; the tips follow the page's size.
class MainPage : public QWidget {
public:
    using QWidget::QWidget;
    QPointer<QWidget> tips;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (tips)
            tips->setGeometry(rect());
    }
};

} // namespace

// ---- Set-up -----------------------------------------------------------------

DeviceConnectorPage::DeviceConnectorPage(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_status(std::make_unique<ConnectionStatusController>())
{
    setObjectName(QStringLiteral("DeviceConnectorPage"));
    updateText.set(vxTr(m_context, QStringLiteral("Firmware Update")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    VXWindowManager& window = VXWindowManager::instance(m_context);
    window.addListener(this);
    window.setPreventClose(true);

    GlobalEventBus& bus = m_context.bus();
    bus.on<VXJumpFirmwareEvent>(this, [this](const VXJumpFirmwareEvent& e) {
        m_pendingFirmwarePath = e.firmwarePath;
        if (status() == ConnectionStatus::connected_Firmware)
            rebuild();
    });

    VXModelManagerCenter::sharedInstance(m_context);

    // The font-size step is read before the sizes are set, so it takes effect.
    QSettings settings;
    VXFonts& fonts = VXFonts::instance(m_context);
    fonts.applyFontSizePreference(settings.value(prefs::kFontSize));
    m_showTips = settings.value(prefs::kFirstInstallation, true).toBool();
    fonts.applySizes();

    VXDeviceManager::instance(m_context).startScanTimer();

    bus.on<VXDeviceStateChangeEvent>(
        this, [this](const VXDeviceStateChangeEvent& e) { onDeviceState(e); });
    bus.on<VXMessageNoticeEvent>(this, [this](const VXMessageNoticeEvent& e) { onNotice(e); });
    bus.on<VXMessageProcessEvent>(this, [this](const VXMessageProcessEvent& e) { onProcess(e); });

    connect(&m_status->status, &ObservableBase::changed, this, [this] { rebuild(); });
    connect(&firmwareProgress, &ObservableBase::changed, this, [this] {
        if (status() == ConnectionStatus::connected_Firmware)
            rebuild();
    });
    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            [this] { rebuild(); });
    rebuild();
}

DeviceConnectorPage::~DeviceConnectorPage()
{
    if (VXWindowManager* window = m_context.findService<VXWindowManager>())
        window->removeListener(this);
    if (m_resizeTimer)
        m_resizeTimer->stop();
    stopProbe();
    m_catalogueFallback.cancel();
}

ConnectionStatus DeviceConnectorPage::status() const
{
    return m_status->status.get();
}

bool DeviceConnectorPage::isProbing() const
{
    return m_probeTimer && m_probeTimer->isActive();
}

// ---- Bus listeners ------------------------------------------------------------

void DeviceConnectorPage::onDeviceState(const VXDeviceStateChangeEvent& event)
{
    consoleLine(QStringLiteral("VXDeviceStateChangeEvent status:") + statusName(event.status));
    m_status->status.set(event.status);
    if (event.status == ConnectionStatus::connecting) {
        m_connection = ++m_connectionCounter;
        endLoad();
        lazyPutControllers(m_context);
        m_probeCount = 0;
        firmwareProgress.set(0.0);
        startProbe();
    } else if (event.status == ConnectionStatus::notConnected) {
        m_connection = 0;
        endLoad();
        stopProbe();
        firmwareProgress.set(0.0);
        if (VXNavigator* navigator = rootNavigator(m_context))
            navigator->popToFirst();
    }
}

void DeviceConnectorPage::onNotice(const VXMessageNoticeEvent& event)
{
    if (event.address != kProbeAddress)
        return;
    stopProbe();
    if (isLoading()) {
        // A pedal in update mode answers nothing else: the load would never end.
        endLoad();
        closeDialogs();
    }
    m_status->status.set(ConnectionStatus::connected_Firmware);
    if (m_pendingFirmwarePath) {
        const QString path = *m_pendingFirmwarePath;
        m_pendingFirmwarePath.reset();
        if (VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice())
            consoleLine(QStringLiteral("firmware update: %1 (%2)")
                            .arg(path)
                            .arg(device->startUpdateFirmware(path)));
        else
            consoleLine(QStringLiteral("firmware update: no current device"));
        rebuild();
    }
}

void DeviceConnectorPage::onProcess(const VXMessageProcessEvent& event)
{
    if (event.kind == 0)
        return;
    if (event.kind != 1) {
        firmwareProgress.set(0.0);
        return;
    }
    if (event.total == 0)
        return;
    if (firmwareProgress.get() == 0.0) {
        firmwareProgress.set(0.01);
        // A new update starts from an empty bar, whatever the last one reached.
        updateProgress.set(0.0);
        DialogHelper::linearProgressDialog(m_context, updateProgress, updateText,
                                           vxTr(m_context, QStringLiteral("Firmware Update")),
                                           [this] { DialogHelper::dismiss(m_context); });
    }
    const double p = double(event.current) / double(event.total);
    if (p != 0.0)
        firmwareProgress.set(p);
    updateProgress.set(p);
    updateText.set(QString::number(p * 100.0, 'f', 1) + QStringLiteral("%"));
}

// ---- Probe --------------------------------------------------------------------

void DeviceConnectorPage::startProbe()
{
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
    m_probeTimer->deleteLater();
    m_probeTimer = nullptr;
}

void DeviceConnectorPage::probeTick()
{
    if (VXDevice* device = VXDeviceManager::instance(m_context).getCurrentDevice())
        device->requestMessage(kProbeAddress);
    else
        consoleLine(QStringLiteral("update-mode probe: no current device"));
    // Three probes without an answer: a pedal running normally.
    if (m_probeCount > 2) {
        startLoad();
        return; // the count goes up when the load ends
    }
    ++m_probeCount;
}

// ---- Start-up load ----------------------------------------------------------

VXRoute* DeviceConnectorPage::openLoadDialog()
{
    return DialogHelper::linearProgressDialog(m_context, loadProgress, loadText,
                                              vxTr(m_context, QStringLiteral("Loading data...")));
}

void DeviceConnectorPage::startLoad()
{
    stopProbe();
    m_catalogueFallback.cancel();
    m_loadConnection = m_connection;
    m_loadDevice = VXDeviceManager::instance(m_context).getCurrentDevice();
    loadProgress.set(0.0);
    loadText.set(QString());
    openLoadDialog();
    const quint64 connection = m_loadConnection;
    QPointer<DeviceConnectorPage> self(this);
    VXModelManagerCenter::sharedInstance(m_context).onInit(
        [self, connection](const VXModelManagerCenter::LoadResult& r) {
            if (!self || !self->loadIsCurrent(connection))
                return;
            if (!r.ok)
                consoleLine(
                    QStringLiteral("start-up load: the catalogue kept its previous content: ") +
                    r.error);
            self->runLoadStep(connection, 0);
        });
}

bool DeviceConnectorPage::loadIsCurrent(quint64 connection) const
{
    return connection != 0 && connection == m_loadConnection && connection == m_connection &&
           m_loadDevice &&
           VXDeviceManager::instance(m_context).getCurrentDevice() == m_loadDevice.data();
}

void DeviceConnectorPage::runLoadStep(quint64 connection, int step)
{
    if (!loadIsCurrent(connection))
        return;
    if (step >= int(kLoadSteps.size())) {
        finishLoad();
        return;
    }
    QPointer<DeviceConnectorPage> self(this);
    const double progress = kLoadSteps[size_t(step)].progress;
    kLoadSteps[size_t(step)].request(
        VXModelPresetControl::sharedInstance(m_context),
        [self, connection, step, progress](const VXCommandResult& result) {
            // Also called while the connection's state is being dropped: then
            // the load is no longer current and nothing more is touched.
            if (!self || !self->loadIsCurrent(connection))
                return;
            if (!result.ok) {
                self->failLoad(connection, result);
                return;
            }
            self->loadProgress.set(progress);
            self->runLoadStep(connection, step + 1);
        });
}

void DeviceConnectorPage::failLoad(quint64 connection, const VXCommandResult& result)
{
    consoleLine(QStringLiteral("start-up load failed: ") + result.error);
    endLoad();
    closeDialogs();
    ExToast::showWarningToast(
        m_context, vxTr(m_context, QStringLiteral("Data transfer timeout. Please try again.")));
    // Later: the failure is reported from inside the preset control, which the
    // disconnect drops.
    QPointer<DeviceConnectorPage> self(this);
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

void DeviceConnectorPage::finishLoad()
{
    const quint64 connection = m_loadConnection;
    endLoad();
    loadText.set(vxTr(m_context, QStringLiteral("Load complete")));
    ++m_probeCount;
    const qsizetype categories =
        VXModelManagerCenter::sharedInstance(m_context).categoryList.size();
    const int slotParamCount = VXDeviceDimensions::instance(m_context).slotParamCount;
    if (categories == slotParamCount + 1) {
        closeDialogs();
        m_status->status.set(ConnectionStatus::connected);
        return;
    }
    consoleLine(
        QStringLiteral(
            "start-up load: %1 categories for %2 parameters per slot; waiting for the catalogue")
            .arg(categories)
            .arg(slotParamCount));
    QPointer<DeviceConnectorPage> self(this);
    m_catalogueFallback = m_context.bus().once<VXloadJsonFinishEvent>(
        this, [self, connection](const VXloadJsonFinishEvent&) {
            if (!self || self->m_connection != connection)
                return;
            self->closeDialogs();
            self->m_status->status.set(ConnectionStatus::connected);
        });
}

void DeviceConnectorPage::endLoad()
{
    m_loadConnection = 0;
    m_loadDevice = nullptr;
    m_catalogueFallback.cancel();
}

void DeviceConnectorPage::closeDialogs()
{
    DialogHelper::dismiss(m_context);
}

// ---- Firmware file ----------------------------------------------------------

void DeviceConnectorPage::updateFirmware(std::function<void(bool)> done)
{
    auto finish = [done](bool result) {
        if (done)
            done(result);
    };
    if (VXNavigator* navigator = rootNavigator(m_context))
        DialogHelper::showLoading(m_context, *navigator);
    QPointer<DeviceConnectorPage> self(this);
    const auto request = FileChooserRequest::file(QString(), {QStringLiteral("*.bin")});
    FileChooser::instance(m_context).choose(
        this, request, [self, finish](const QStringList& paths) {
            if (!self)
                return;
            WindowContext& context = self->m_context;
            DialogHelper::dismiss(context);
            const std::optional<QString> path =
                paths.isEmpty() ? std::nullopt : std::optional<QString>(paths.first());
            if (!path) {
                finish(true);
                return;
            }
            const file_select::FirmwareFileCheck check = file_select::checkFirmwareFile(*path);
            if (check != file_select::FirmwareFileCheck::firmware) {
                const bool otherModel = check == file_select::FirmwareFileCheck::otherModel;
                ExToast::showWarningToast(
                    context,
                    vxTr(context,
                         otherModel
                             ? QStringLiteral(
                                   "The firmware file is not compatible with your device. ")
                             : QStringLiteral(
                                   "Please check the file you want to update and try again. ")));
                finish(false);
                return;
            }
            VXDevice* device = VXDeviceManager::instance(context).getCurrentDevice();
            if (!device) {
                consoleLine(QStringLiteral("firmware update: no current device"));
                finish(false);
                return;
            }
            consoleLine(QStringLiteral("firmware update: %1 (%2)")
                            .arg(*path)
                            .arg(device->startUpdateFirmware(*path)));
            finish(true);
        });
}

// ---- Window events ----------------------------------------------------------

void DeviceConnectorPage::onWindowResize()
{
    if (!m_resizeTimer) {
        m_resizeTimer = new QTimer(this);
        m_resizeTimer->setSingleShot(true);
        m_resizeTimer->setInterval(kResizeSaveDelayMs);
        connect(m_resizeTimer, &QTimer::timeout, this,
                [this] { guarded("saving the window size", [&] { saveWindowSize(); }); });
    }
    if (m_resizeTimer->isActive()) {
        m_resizeTimer->stop();
        consoleLine(QStringLiteral("窗口大小发生变化,重复执行"));
    }
    m_resizeTimer->start();
}

void DeviceConnectorPage::saveWindowSize()
{
    consoleLine(QStringLiteral("窗口大小发生变化，执行操作"));
    const QSize size = VXWindowManager::instance(m_context).getSize();
    if (size.isEmpty())
        return;
    QSettings settings;
    settings.setValue(prefs::kWindowWidth, double(size.width()));
    settings.setValue(prefs::kWindowHeight, double(size.height()));
}

void DeviceConnectorPage::onWindowClose()
{
    consoleLine(QStringLiteral("应用退出"));
    VXMultiWindowManager::instance(m_context).closeAllSubWindow();
    // The pedal is let go before the program ends, so the link library's
    // connection does not outlive the process's last window.
    stopProbe();
    endLoad();
    VXDeviceManager& devices = VXDeviceManager::instance(m_context);
    devices.stopScanTimer();
    while (VXDevice* device = devices.getCurrentDevice())
        devices.disConnectDevice(device);
    VXWindowManager& window = VXWindowManager::instance(m_context);
    window.setPreventClose(false);
    window.close();
}

// ---- Pages ------------------------------------------------------------------

void DeviceConnectorPage::rebuild()
{
    QWidget* page = nullptr;
    switch (status()) {
    case ConnectionStatus::connected:
        page = _createMainPage();
        break;
    case ConnectionStatus::connected_Firmware:
        page = _updateFirmwarePage();
        break;
    case ConnectionStatus::notConnected:
    case ConnectionStatus::connecting:
        page = _notConnectionPage();
        break;
    }
    if (m_page) {
        // May be running a handler of its own (the tips' OK button).
        m_page->hide();
        layout()->removeWidget(m_page);
        m_page->deleteLater();
    }
    m_page = page;
    layout()->addWidget(page);
    page->show();
    emit pageRebuilt();
}

QWidget* DeviceConnectorPage::_notConnectionPage()
{
    VXFonts& fonts = VXFonts::instance(m_context);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("notConnectedPage"));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(0);
    column->addStretch(2);
    column->addWidget(pictureLabel(kNoDeviceImage, 240, page));
    column->addSpacing(50);
    column->addWidget(textLabel(vxTr(m_context, QStringLiteral("No Device Connected")),
                                fonts.size22(), 0xFF999999, page));
    column->addSpacing(50);
    column->addWidget(textLabel(vxTr(m_context, kRetryHint), fonts.size20(), 0xFF999999, page));
    column->addStretch(1);
    return page;
}

QWidget* DeviceConnectorPage::_updateFirmwarePage()
{
    VXFonts& fonts = VXFonts::instance(m_context);
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("firmwarePage"));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(0);
    column->addStretch(6);
    column->addWidget(pictureLabel(kConnectedImage, 240, page));
    column->addStretch(3);

    QLabel* connected = textLabel(vxTr(m_context, QStringLiteral("Device Connected")),
                                  fonts.size20(), 0xFFCCCCCC, page);
    connected->setFixedWidth(260);
    column->addWidget(connected, 0, Qt::AlignHCenter);

    QLabel* updating = textLabel(
        vxTr(m_context,
             QStringLiteral("Updating, please keep the device connected and do not shut down")),
        fonts.size20(), 0xFF666666, page);
    updating->setObjectName(QStringLiteral("updatingLine"));
    updating->setVisible(firmwareProgress.get() != 0.0);
    column->addWidget(updating);
    column->addStretch(1);

    auto* button = new QPushButton(vxTr(m_context, QStringLiteral("Firmware Update")), page);
    button->setObjectName(QStringLiteral("firmwareUpdateButton"));
    button->setFixedSize(260, 40);
    // Longer translations shrink to stay on the fixed plate.
    QFont buttonFont = vxFont(fonts.size20());
    while (buttonFont.pixelSize() > 10 &&
           QFontMetrics(buttonFont).horizontalAdvance(button->text()) > button->width() - 16)
        buttonFont.setPixelSize(buttonFont.pixelSize() - 1);
    button->setFont(buttonFont);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #F4B755; background: rgba(239, 202, "
                                         "129, 128); border: none; border-radius: 10px; }"));
    button->setVisible(!(firmwareProgress.get() > 0.0 || m_pendingFirmwarePath));
    connect(button, &QPushButton::clicked, this,
            [this] { guarded("firmware update button", [&] { updateFirmware(); }); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    column->addWidget(textLabel(vxTr(m_context, kRetryHint), fonts.size20(), 0xFF999999, page));
    column->addStretch(5);
    return page;
}

QWidget* DeviceConnectorPage::_createMainPage()
{
    auto* page = new MainPage(this);
    page->setObjectName(QStringLiteral("mainPage"));
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(new VXAppLayoutPage(m_context, page));
    if (m_showTips) {
        auto* tips = new TipsOverlay(
            m_context, [this] { dismissTips(); }, page);
        page->tips = tips;
        tips->raise();
    }
    return page;
}

void DeviceConnectorPage::dismissTips()
{
    m_showTips = false;
    QSettings().setValue(prefs::kFirstInstallation, false);
    VXWindowManager::instance(m_context).setResizable(true);
    rebuild();
}

} // namespace velantro
