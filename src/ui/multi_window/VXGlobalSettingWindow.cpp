#include "VXGlobalSettingWindow.h"

#include "common/Console.h"
#include "common/Guard.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "common/l10n/VXLocalizations.h"
#include "model/GlobalDataStruct.h"
#include "model/VXGlobalEQModel.h"
#include "model/VXModelManagerCenter.h"
#include "model/VXModelPreset.h"
#include "model/VXModelPresetControl.h"
#include "multi_window/WindowMessages.h"
#include "navigator/VXNavigator.h"
#include "pages/VXSubWindowPage.h"
#include "usb_tools/VXDevice.h"
#include "usb_tools/VXDeviceManager.h"
#include "widgets/AppTheme.h"
#include "widgets/VXAppFont.h"
#include "widgets/WindowFit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace velantro {

namespace {

using Json = nlohmann::ordered_json;

constexpr QRgb kPageBackground = 0xFF080808;
constexpr QRgb kAppBarBackground = 0xFF212121;

void fillBackground(QWidget& widget, QRgb colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

VXGlobalSettingWindow::VXGlobalSettingWindow(WindowRouter& router, int windowId, WindowKey key,
                                             const QString& title, const Json& data)
    : m_context(std::make_unique<WindowContext>(windowId, &router)), m_key(key), m_title(title)
{
    setObjectName(QStringLiteral("VXGlobalSettingWindow"));
    setWindowTitle(title);
    applyTheme(*this);
    // A style sheet on the window stops its palette from reaching the pages'
    // controls; this window shows no menu of its own, so it goes without one.
    setStyleSheet(QString());
    fillBackground(*this, kPageBackground);
    // English until the main window says which language it shows.
    VXLocalizations& l10n = VXLocalizations::instance(*m_context);
    l10n.setCurrentLocale(QStringLiteral("en"), QStringLiteral("US"));
    decodeStartData(data);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setObjectName(QStringLiteral("appBar"));
    appBar->setFixedHeight(56);
    fillBackground(*appBar, kAppBarBackground);
    auto* barRow = new QHBoxLayout(appBar);
    barRow->setContentsMargins(16, 0, 16, 0);
    m_titleLabel = new QLabel(appBar);
    m_titleLabel->setObjectName(QStringLiteral("title"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(vxFont(16, QFont::Bold));
    QPalette titlePalette = m_titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_titleLabel->setPalette(titlePalette);
    barRow->addWidget(m_titleLabel);
    column->addWidget(appBar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(10, 10, 10, 10);
    m_page = createSubWindowPage(m_key, *m_context, m_data, body);
    bodyLayout->addWidget(m_page);
    // The page keeps the window's designed size; where the screen is smaller
    // than that, the window is cut to it and the page scrolls.
    const QSize designed = windowKeySize(m_key).toSize();
    column->addWidget(
        scrollingWhenSmall(body, QSize(designed.width(), designed.height() - appBar->height()),
                           this),
        1);

    m_navigator = new VXNavigator(this, this);
    VXRootNavigator::instance(*m_context).setNavigator(m_navigator);

    const auto retitle = [this] { m_titleLabel->setText(vxTr(*m_context, m_title)); };
    retitle();
    connect(&l10n, &VXLocalizations::localeChanged, this, retitle);

    router.registerWindowWithSender(windowId, this,
                                    [this](int, const QString& method, const QString& text) {
                                        handleMethodCallback(method, text);
                                    });
}

VXGlobalSettingWindow::~VXGlobalSettingWindow()
{
    unregister();
    // The views hold the context; they go before it.
    delete m_navigator;
    QList<QPointer<QObject>> children;
    for (QObject* child : this->children())
        children.append(child);
    for (const QPointer<QObject>& child : children) {
        if (child && child->isWidgetType())
            delete child.data();
    }
    m_context.reset();
}

void VXGlobalSettingWindow::unregister()
{
    if (m_context && m_context->router())
        m_context->router()->unregisterWindow(m_context->windowId());
}

void VXGlobalSettingWindow::closeEvent(QCloseEvent* event)
{
    // A closed window receives nothing more and is no longer listed as open,
    // even before it is deleted.
    unregister();
    QWidget::closeEvent(event);
}

void VXGlobalSettingWindow::decodeStartData(const Json& data)
{
    QString error;
    switch (m_key) {
    case WindowKey::globalSettings: {
        const std::optional<GlobalDataStruct> global = readGlobalSettingsData(data, &error);
        if (!global)
            consoleLine(QStringLiteral("global settings window: start data not read (%1); "
                                       "showing defaults")
                            .arg(error));
        takeGlobal(std::make_shared<GlobalDataStruct>(global.value_or(GlobalDataStruct())));
        break;
    }
    case WindowKey::globalEQ: {
        const std::optional<VXGlobalEQModel> eq = readGlobalEQData(data, *m_context, &error);
        if (!eq)
            consoleLine(
                QStringLiteral("global EQ window: start data not read (%1); showing defaults")
                    .arg(error));
        takeEQ(std::make_shared<VXGlobalEQModel>(eq.value_or(VXGlobalEQModel(*m_context))));
        break;
    }
    case WindowKey::patchSettings: {
        std::shared_ptr<VXModelPreset> preset = readPresetData(data, &error);
        if (!preset) {
            consoleLine(
                QStringLiteral("preset settings window: start data not read (%1); showing defaults")
                    .arg(error));
            preset = std::make_shared<VXModelPreset>();
        }
        takePreset(std::move(preset));
        break;
    }
    case WindowKey::globalFW:
    case WindowKey::globalAbout:
    case WindowKey::globalHistory:
        break;
    }
}

void VXGlobalSettingWindow::takeGlobal(std::shared_ptr<GlobalDataStruct> global)
{
    m_data.global = std::move(global);
    GlobalDataStruct::sharedInstance(*m_context) = *m_data.global;
}

void VXGlobalSettingWindow::takeEQ(std::shared_ptr<VXGlobalEQModel> eq)
{
    m_data.eq = std::move(eq);
    VXGlobalEQModel::sharedInstance(*m_context) = *m_data.eq;
}

void VXGlobalSettingWindow::takePreset(std::shared_ptr<VXModelPreset> preset)
{
    m_data.preset = std::move(preset);
    VXModelPresetControl::sharedInstance(*m_context).currentPreset = m_data.preset;
}

void VXGlobalSettingWindow::handleMethodCallback(const QString& method, const QString& text)
{
    namespace m = window_messages;
    if (method == m::updateLocale) {
        VXLocalizations::instance(*m_context).setCurrentLocale(text);
    } else if (method == m::sendDeviceObject) {
        auto device = VXDevice::fromHandleText(*m_context, text);
        if (!device) {
            consoleLine(
                QStringLiteral("sendDeviceObject: \"%1\" is not a device handle").arg(text));
            return;
        }
        VXDeviceManager::instance(*m_context).appendDevice(std::move(device));
    } else if (method == m::refreshUI) {
        refreshUI(text);
    } else if (method == m::overrideIRName) {
        overrideNames(true, text);
    } else if (method == m::overrideCloneName) {
        overrideNames(false, text);
    }
}

void VXGlobalSettingWindow::refreshUI(const QString& text)
{
    const Json value = parseWindowMessage(text);
    QString error;
    switch (m_key) {
    case WindowKey::globalSettings: {
        std::optional<GlobalDataStruct> global = readGlobalSettingsData(value, &error);
        if (!global)
            break;
        takeGlobal(std::make_shared<GlobalDataStruct>(std::move(*global)));
        m_page->refresh(*m_data.global);
        return;
    }
    case WindowKey::globalEQ: {
        std::optional<VXGlobalEQModel> eq = readGlobalEQData(value, *m_context, &error);
        if (!eq)
            break;
        takeEQ(std::make_shared<VXGlobalEQModel>(std::move(*eq)));
        m_page->refresh(*m_data.eq);
        return;
    }
    case WindowKey::patchSettings: {
        std::shared_ptr<VXModelPreset> preset = readPresetData(value, &error);
        if (!preset)
            break;
        takePreset(std::move(preset));
        m_page->refresh(*m_data.preset);
        return;
    }
    case WindowKey::globalFW:
    case WindowKey::globalAbout:
    case WindowKey::globalHistory:
        return;
    }
    // The window keeps what it shows.
    consoleLine(QStringLiteral("refreshUI for %1 not read%2")
                    .arg(windowKeyToString(m_key), error.isEmpty() ? QString() : ": " + error));
}

void VXGlobalSettingWindow::overrideNames(bool userIR, const QString& text)
{
    auto names = readSlotNames(text);
    if (!names) {
        consoleLine(QStringLiteral("user slot names not read: %1").arg(text));
        return;
    }
    (userIR ? m_irNames : m_cloneNames) = std::move(*names);
    // A reload replaces every name in the catalogue, so both lists are
    // written again after each one; a reload for the IR names that ends after
    // the clone names arrived keeps them too.
    QPointer<VXGlobalSettingWindow> self(this);
    m_context->service<VXModelManagerCenter>().onInit(
        [self](const VXModelManagerCenter::LoadResult&) {
            if (self)
                self->applyUserSlotNames();
        });
}

void VXGlobalSettingWindow::applyUserSlotNames()
{
    auto& catalogue = m_context->service<VXModelManagerCenter>();
    if (m_irNames)
        catalogue.overrideIRAlgorithmNames(*m_irNames);
    if (m_cloneNames)
        catalogue.overrideCloneAlgorithmNames(*m_cloneNames);
    m_page->userSlotNamesChanged();
}

VXNavigator* subNavigatorContext(WindowContext& context)
{
    return rootNavigator(context);
}

} // namespace velantro
