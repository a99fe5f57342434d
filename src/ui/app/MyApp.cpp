#include "MyApp.h"

#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/model/decode/FactoryResetUi.h"
#include "ui/navigator/VXNavigator.h"

#include "ui/pages/device_connection/DeviceConnectorPage.h"
#include "ui/transfer/DialogImportUi.h"
#include "ui/widgets/AppTheme.h"
#include "ui/widgets/DialogHelper.h"
#include "ui/widgets/Toast.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXWindowManager.h"
#include "ui/widgets/WindowFit.h"

#include <QScrollArea>

#include <QVBoxLayout>

namespace velantro {

namespace {

class DialogFactoryResetUi : public FactoryResetUi {
public:
    explicit DialogFactoryResetUi(WindowContext& context) : m_context(context) {}
    void showLoading(const QString& textKey) override
    {
        // Without a navigator there is nothing to show the dialog on, so the call does nothing
        // beyond the warning that navigatorContext logs. dismiss needs only the context and has no
        // such test.
        if (VXNavigator* navigator = navigatorContext(m_context))
            DialogHelper::showLoading(m_context, *navigator, vxTr(m_context, textKey));
    }
    void dismiss() override { DialogHelper::dismiss(m_context); }
    void reloadFailed() override
    {
        ExToast::showWarningToast(
            m_context, vxTr(m_context, QStringLiteral("Data transfer timeout. Please try again.")));
    }

private:
    WindowContext& m_context;
};

} // namespace

MyApp::MyApp(WindowContext& context, const QString& language, const QString& country,
             QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("Velantro Studio"));
    // Every window's text is drawn in the cut of the main window's language.
    setFontLanguage(language);
    applyTheme(*this);
    VXLocalizations& l10n = VXLocalizations::instance(m_context);
    l10n.setCurrentLocale(language, country);
    connect(&l10n, &VXLocalizations::localeChanged, this,
            [&l10n] { setFontLanguage(l10n.currentLanguage()); });

    VXWindowManager::instance(m_context).setWindow(this);
    m_navigator = new VXNavigator(this, this);
    navigatorKey(m_context).setNavigator(m_navigator);
    m_factoryResetUi = std::make_shared<DialogFactoryResetUi>(m_context);
    FactoryResetUi::install(m_context, m_factoryResetUi);
    installUserToasts(m_context);
    m_importUi = std::make_shared<DialogImportUi>(m_context);
    ImportUi::install(m_context, m_importUi);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Where the screen is smaller than the window's designed minimum, the
    // page first gives up the room its layout can spare, then scrolls.
    m_home = new DeviceConnectorPage(m_context);
    layout->addWidget(scrollingWhenSmall(m_home, QSize(), this));
}

MyApp::~MyApp()
{
    // The connection screen goes first: it still unregisters from the window.
    delete m_home;
    m_home = nullptr;
    // Takes the manager's event filter off while the QWidget base is still whole. From here the
    // manager's getSize() gives an empty size and its close() returns false.
    VXWindowManager::instance(m_context).setWindow(nullptr);
}

VXRootNavigator& navigatorKey(WindowContext& context)
{
    return VXRootNavigator::instance(context);
}

VXNavigator* navigatorContext(WindowContext& context)
{
    VXNavigator* navigator = navigatorKey(context).navigator();
    if (!navigator)
        qCWarning(lcUi).noquote() << QStringLiteral(
            "navigatorContext: the window's navigator has not been built");
    return navigator;
}

} // namespace velantro
