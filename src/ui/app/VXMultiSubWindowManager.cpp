#include "VXMultiSubWindowManager.h"

#include "MyApp.h"
#include "common/WindowContext.h"
#include "common/WindowRouter.h"
#include "common/common.h"
#include "common/l10n/VXLocalizations.h"
#include "common/style/VXFonts.h"
#include "widgets/VXAppFont.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

VXGlobalSettingWindow::VXGlobalSettingWindow(WindowRouter& router, int windowId, WindowKey key,
                                             const QString& title)
    : m_context(std::make_unique<WindowContext>(windowId, &router)), m_key(key)
{
    setObjectName(QStringLiteral("VXGlobalSettingWindow"));
    setWindowTitle(title);
    MyApp::applyTheme(*this);
    VXLocalizations& l10n = VXLocalizations::instance(*m_context);
    l10n.setCurrentLocale(QStringLiteral("en"), QStringLiteral("US"));

    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(vxFont(VXFonts::instance(*m_context).size20()));
    column->addWidget(label);

    router.registerWindow(windowId, this, [this](const QString& method, const QString& text) {
        if (method == QLatin1String("updateLocale"))
            VXLocalizations::instance(*m_context).setCurrentLocale(text);
    });
}

VXGlobalSettingWindow::~VXGlobalSettingWindow()
{
    if (WindowRouter* router = m_context->router())
        router->unregisterWindow(m_context->windowId());
}

std::unique_ptr<VXGlobalSettingWindow>
VXMultiSubWindowManager::createWindowEntity(WindowRouter& router, const QStringList& args,
                                            QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return nullptr;
    };
    bool idOk = false;
    const int windowId = args.value(1).toInt(&idOk);
    if (!idOk || windowId <= 0)
        return fail(QStringLiteral("no secondary window id in the start arguments"));

    const std::string text = args.value(2).toStdString();
    nlohmann::ordered_json start = text.empty()
                                       ? nlohmann::ordered_json::object()
                                       : nlohmann::ordered_json::parse(text, nullptr, false);
    if (start.is_discarded() || !start.is_object())
        return fail(QStringLiteral("the start argument is not a JSON object"));
    const std::string keyText = start.contains("key") && start["key"].is_string()
                                    ? start["key"].get<std::string>()
                                    : std::string();
    const auto key =
        enumFromString({WindowKey::globalSettings, WindowKey::globalEQ, WindowKey::globalFW,
                        WindowKey::patchSettings, WindowKey::globalAbout, WindowKey::globalHistory},
                       QString::fromStdString(keyText), error);
    if (!key)
        return nullptr;
    const auto& title = start.contains("title") && start["title"].is_string()
                            ? start["title"].get<std::string>()
                            : std::string();
    return std::make_unique<VXGlobalSettingWindow>(router, windowId, *key,
                                                   QString::fromStdString(title));
}

} // namespace velantro
