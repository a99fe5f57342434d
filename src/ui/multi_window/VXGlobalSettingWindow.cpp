#include "VXGlobalSettingWindow.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/WindowRouter.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "core/multi_window/WindowMessages.h"
#include "core/usb_tools/VXDevice.h"
#include "core/usb_tools/VXDeviceManager.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/pages/VXSubWindowPage.h"
#include "ui/widgets/AppTheme.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/WindowFit.h"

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

    // The system's title bar reads as the window's own.
    const auto retitle = [this] {
        m_titleLabel->setText(vxTr(*m_context, m_title));
        setWindowTitle(m_titleLabel->text());
    };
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
    const SubWindowKind& kind = subWindowKind(m_key);
    if (!kind.take)
        return;
    QString error;
    if (kind.take(data, *m_context, m_data, &error))
        return;
    consoleLine(QStringLiteral("%1: start data not read (%2); showing defaults")
                    .arg(QString::fromLatin1(kind.what), error));
    kind.takeDefaults(*m_context, m_data);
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
    const SubWindowKind& kind = subWindowKind(m_key);
    if (!kind.take)
        return;
    QString error;
    if (kind.take(parseWindowMessage(text), *m_context, m_data, &error)) {
        kind.refresh(*m_page, m_data);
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
