#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace velantro {

class WindowContext;
class VXNavigator;

// How a route behaves on the page stack.
struct VXRouteOptions {
    // A named page ("/" is the home page) survives `popUntilPage`; dialogs,
    // popups and menus are unnamed.
    QString name;
    // Colour of the layer that covers the window under the route's content.
    QColor barrierColor = Qt::transparent;
    // A press on the barrier (outside the content) pops the route.
    bool barrierDismissible = false;
    // Presses on the content that its widgets leave unhandled pop it too.
    bool contentPressDismisses = false;
    // Back navigation (Escape) is refused; only code removes the route.
    bool refuseBack = false;
    // When set, back navigation runs this instead of popping the route (a
    // dialog answers Escape as its close icon does and closes itself).
    std::function<void()> onBack;
    // Opacity transition lengths; 0 shows or hides at once.
    int enterMs = 0;
    int exitMs = 0;
};

// One entry of a navigator's stack: a layer over the whole window that holds
// the barrier and the route's content. The content is positioned by its owner
// (centred by default); the route's rectangle is the window.
//
// The top route holds the keyboard: Tab and Shift+Tab cycle through its own
// widgets, keys it leaves unhandled stop at it, and focus that lands under it
// by any other way is taken back. When it closes, the focus returns to where
// it was when the route opened.
class VXRoute : public QWidget {
    Q_OBJECT
public:
    const VXRouteOptions& options() const { return m_options; }
    QString name() const { return m_options.name; }
    bool isNamedPage() const
    {
        return !m_options.name.isEmpty() && m_options.name != QLatin1String("/");
    }
    VXNavigator* navigator() const { return m_navigator; }
    bool isOpen() const { return m_open; }

    // The route's content; owned by the route. Centred unless a placement is set.
    QWidget* content() const { return m_content; }
    void setContent(QWidget* content);
    // Places the content for a given route size; called at every layout.
    void
    setPlacement(std::function<QRect(const QSize& routeSize, const QSize& contentHint)> placement);
    void relayout();

    // Closes this route (by identity), wherever it is on the stack.
    void close();

signals:
    // Emitted once, when the route leaves the stack (before its exit transition).
    void closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class VXNavigator;
    VXRoute(VXNavigator* navigator, QWidget* host, VXRouteOptions options);

    // Where the focus goes inside this route: its last focused widget, or
    // the route itself.
    QWidget* focusTarget() const;

    QPointer<VXNavigator> m_navigator;
    VXRouteOptions m_options;
    QWidget* m_content = nullptr;
    std::function<QRect(const QSize&, const QSize&)> m_placement;
    bool m_open = true;
    // The focus when the route opened, given back when it closes.
    QPointer<QWidget> m_focusBefore;
};

// A window's page stack of overlay routes. The first entry is the window's own
// page (the host); routes are layers over the host, the topmost last. Above
// every route lies the overlay layer, which takes no input (toasts).
class VXNavigator : public QObject {
    Q_OBJECT
public:
    explicit VXNavigator(QWidget* host, QObject* parent = nullptr);
    ~VXNavigator() override;

    QWidget* host() const { return m_host; }

    // Pushes a route; `content` (may be null) becomes the route's content.
    VXRoute* push(QWidget* content, VXRouteOptions options = {});

    // Closes the topmost route; the first entry (the host) is never popped.
    // Returns false when there is nothing above the first entry.
    bool pop();
    // Back navigation: pops the topmost route unless it refuses back.
    bool maybePop();
    // Closes `route` wherever it is; false when it is not on this stack.
    bool remove(VXRoute* route);
    // Pops while the top is neither the first entry nor a named page other
    // than "/": every unnamed route above the nearest such page closes.
    int popUntilPage();
    // Closes every route above the first entry.
    int popToFirst();

    QList<VXRoute*> routes() const;
    VXRoute* top() const;
    int depth() const { return int(m_routes.size()); }

    // The layer above all routes for entries that take no input (toasts).
    QWidget* overlay() const { return m_overlay; }

    // The navigator of the nearest enclosing host of `widget`, or null.
    static VXNavigator* of(const QWidget* widget);

signals:
    void stackChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishClose(VXRoute* route);
    void restack();
    void onFocusChanged(QWidget* now);
    // The route of this navigator that holds `widget`, or null (the page).
    VXRoute* routeOf(const QWidget* widget) const;

    QPointer<QWidget> m_host;
    QList<QPointer<VXRoute>> m_routes;
    QWidget* m_overlay = nullptr;
};

// The window's root navigator, reached by code that holds no view (dialogs,
// toasts, decoders). The window registers its navigator when it builds its
// root view; until then `navigator()` is null.
class VXRootNavigator : public QObject {
    Q_OBJECT
public:
    VXRootNavigator() = default;
    static VXRootNavigator& instance(WindowContext& context);

    void setNavigator(VXNavigator* navigator) { m_navigator = navigator; }
    VXNavigator* navigator() const { return m_navigator; }

private:
    QPointer<VXNavigator> m_navigator;
};

// Shorthand: the window's root navigator, or null when it has not been built.
VXNavigator* rootNavigator(WindowContext& context);

} // namespace velantro
