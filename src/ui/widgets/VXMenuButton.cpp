#include "VXMenuButton.h"

#include "VXAppFont.h"
#include "VXPicture.h"
#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/Preferences.h"
#include "core/common/WindowContext.h"
#include "core/common/style/VXFonts.h"
#include "core/model/GlobalDataStruct.h"
#include "core/model/VXGlobalEQModel.h"
#include "core/multi_window/VXMultiWindowManager.h"
#include "ui/vx_components_package/VXPointerFeedback.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QTimer>

namespace velantro {

namespace {

const QString kMenuStyle = QStringLiteral(
    "QMenu { background: #1D1E1F; color: #CCCCCC; border: 1px solid #2B2C2E; padding: 4px 0; }"
    "QMenu::item { padding: 6px 20px 6px 16px; }"
    "QMenu::item:selected { background: #333333; }"
    "QMenu::indicator { width: 12px; height: 12px; left: 4px; }"
    "QMenu::indicator:checked { image: url(:/assets/image/common/menu_icon_check.png); }"
    "QMenu::right-arrow { width: 8px; }");

// Side room of a menu row around its label box (padding and submenu arrow).
constexpr int kRowRoom = 44;

// The minimum width is the label width plus kRowRoom, so a label width of 100 gives a menu at
// least 144 pixels wide.
QMenu* styledMenu(const QString& title, int labelWidth, int fontSize, QWidget* parent)
{
    auto* menu = new QMenu(title, parent);
    menu->setStyleSheet(kMenuStyle);
    menu->setFont(vxFont(fontSize));
    menu->setMinimumWidth(labelWidth + kRowRoom);
    return menu;
}

} // namespace

UrlOpener UrlOpener::system()
{
    // canOpen looks only at the form of the address. A relative one such as "manual.html" is a
    // valid QUrl but has no scheme, so it is refused before the desktop is asked.
    return {[](const QUrl& url) { return url.isValid() && !url.scheme().isEmpty(); },
            [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
}

VXMenuButton::VXMenuButton(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("VXMenuButton"));
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    VXPointerFeedback::track(*this);
    const auto retranslate = [this] { setToolTip(vxTr(m_context, QStringLiteral("Menu"))); };
    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            retranslate);
    retranslate();
}

void VXMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const bool open = m_menu && m_menu->isVisible();
    painter.setBrush(VXPointerFeedback::tileFill(QColor(0xFF444547), *this, open));
    painter.drawRoundedRect(rect(), 2, 2);
    painter.drawPixmap(2, 2,
                       vxPicture(QStringLiteral("assets/image/top/top_drum_icon_menu.png"),
                                 QSize(36, 36), devicePixelRatioF()));
}

void VXMenuButton::mousePressEvent(QMouseEvent* event)
{
    // Accepted for every button, so a right click does not travel on to the parent although it
    // opens nothing.
    event->accept();
    if (event->button() == Qt::LeftButton)
        toggleMenu();
}

void VXMenuButton::toggleMenu()
{
    if (m_menu && m_menu->isVisible()) {
        m_menu->close();
        return;
    }
    QMenu* menu = buildMenu();
    connect(menu, &QMenu::aboutToHide, this, [this] { update(); });
    menu->popup(mapToGlobal(QPoint(0, height())));
    update();
}

QMenu* VXMenuButton::buildMenu()
{
    if (m_menu)
        m_menu->deleteLater();
    const int fontSize = VXFonts::instance(m_context).size14();
    const auto tr = [this](const char* key) { return vxTr(m_context, QString::fromUtf8(key)); };
    QMenu* menu = styledMenu(QString(), 100, fontSize, this);
    menu->setObjectName(QStringLiteral("applicationMenu"));
    m_menu = menu;

    auto* manager = &VXMultiWindowManager::instance(m_context);
    // An entry is labelled with its kind's title and hands it the kind's
    // opener data (or the provider's).
    const auto windowEntry = [&](WindowKey window, std::function<QString()> provider = {}) {
        const WindowKind& kind = windowKind(window);
        menu->addAction(tr(kind.title), this, [this, manager, window, provider] {
            guarded("menu window entry", [&] {
                const WindowKind& kind = windowKind(window);
                const QString data = provider          ? provider()
                                     : kind.openerData ? kind.openerData(m_context)
                                                       : QString();
                manager->showWindow(window, data);
            });
        });
    };
    windowEntry(WindowKey::globalSettings, m_data.globalSettingsJson);
    windowEntry(WindowKey::globalEQ, m_data.globalEQJson);
    windowEntry(WindowKey::globalFW);

    QMenu* help = styledMenu(tr("Help"), 80, fontSize, menu);
    help->addAction(tr("Read Manual"), this, [this] {
        guarded("menu manual", [&] { openWebPage(VXLocalizations::WebLink::manual); });
    });
    help->addAction(tr("Feedback"), this, [this] {
        guarded("menu feedback", [&] { openWebPage(VXLocalizations::WebLink::feedback); });
    });
    menu->addMenu(help);

    windowEntry(WindowKey::globalAbout);

    QMenu* language = styledMenu(tr("Language"), 60, fontSize, menu);
    const QString current = VXLocalizations::instance(m_context).shownLanguage();
    const auto languageEntry = [&](const char* key, const char* code, const char* country) {
        QAction* action = language->addAction(tr(key), this, [this, code, country] {
            guarded("menu language",
                    [&] { _saveLocale(QString::fromLatin1(code), QString::fromLatin1(country)); });
        });
        // The current language carries the check mark.
        action->setCheckable(true);
        action->setChecked(current == QLatin1String(code));
    };
    languageEntry("English", "en", "US");
    languageEntry("中文", "zh", "CN");
    languageEntry("日本語", "ja", "JP");
    menu->addMenu(language);
    return menu;
}

QString VXMenuButton::openWebPage(VXLocalizations::WebLink link)
{
    const QString address = VXLocalizations::instance(m_context).webLink(link);
    // Strict parsing turns a malformed address into an invalid QUrl instead of repairing it; the
    // system opener's canOpen then refuses it.
    const QUrl url(address, QUrl::StrictMode);
    if (!m_opener.canOpen || !m_opener.canOpen(url))
        return QString();
    // An opener without an open function lands in the error path below, whereas one without
    // canOpen returns quietly above.
    if (m_opener.open && m_opener.open(url))
        return QString();
    const QString error = QStringLiteral("Could not launch ") + address;
    consoleLine(error);
    return error;
}

void VXMenuButton::_saveLocale(const QString& language, const QString& country)
{
    VXLocalizations::instance(m_context).setCurrentLocale(language, country);
    // The preferences are written in a later turn; the other windows are told now.
    QTimer::singleShot(0, &VXLocalizations::instance(m_context), [language, country] {
        guarded("store language", [&] {
            QSettings settings;
            prefs::kSoftwareLanguage.write(settings, language);
            prefs::kSoftwareLanguageCountry.write(settings, country);
        });
    });
    VXMultiWindowManager::instance(m_context).notificationAllWindow(window_messages::updateLocale,
                                                                    language);
}

} // namespace velantro
