#pragma once

#include "core/common/l10n/VXLocalizations.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>

#include <QMenu>

namespace velantro {

class WindowContext;

// Opens web addresses; replaced in tests. `canOpen` asks whether the system
// can open an address at all, `open` reports whether opening worked.
struct UrlOpener {
    std::function<bool(const QUrl&)> canOpen;
    std::function<bool(const QUrl&)> open;
    static UrlOpener system();
};

// The data the window entries hand to the secondary windows, taken when the
// entry is chosen: the global settings JSON map and the global EQ JSON text.
// Without a provider the entries take the kind's opener data
// (WindowKind::openerData: the pedal's current data from the window's
// connection, none before a pedal has been connected).
struct MenuWindowData {
    std::function<QString()> globalSettingsJson;
    std::function<QString()> globalEQJson;
};

// The application menu: a 40 x 40 button in the top bar that opens a
// cascading menu (secondary windows, help pages, language). Labels are looked
// up each time the menu opens, so they follow the current language.
class VXMenuButton : public QWidget {
    Q_OBJECT
public:
    explicit VXMenuButton(WindowContext& context, QWidget* parent = nullptr);

    void setWindowData(MenuWindowData data) { m_data = std::move(data); }
    void setUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    // Opens the menu, or closes it when it is open.
    void toggleMenu();
    // The menu as last built (null before the first opening).
    QMenu* menu() const { return m_menu; }

    // Opens the current language's address of `link`. Returns the error
    // ("Could not launch " + address) when the system reported a failure;
    // empty when it opened or when the system cannot open such an address.
    QString openWebPage(VXLocalizations::WebLink link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QMenu* buildMenu();
    void _saveLocale(const QString& language, const QString& country);

    WindowContext& m_context;
    MenuWindowData m_data;
    UrlOpener m_opener = UrlOpener::system();
    QPointer<QMenu> m_menu;
};

} // namespace velantro
