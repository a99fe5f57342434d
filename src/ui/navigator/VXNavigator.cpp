#include "VXNavigator.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <algorithm>

namespace velantro {

namespace {

const char* const kNavigatorProperty = "vxNavigator";

// Fades `widget` between two opacities; the effect is removed at the end so a
// settled route paints without an offscreen pass.
void fade(QWidget* widget, qreal from, qreal to, int ms, std::function<void()> done = {})
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(from);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(ms);
    animation->setStartValue(from);
    animation->setEndValue(to);
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, done] {
        // The widget is the connection's context, so a widget deleted during its fade never gets
        // this callback.
        guarded("route transition", [&] {
            widget->setGraphicsEffect(nullptr);
            if (done)
                done();
        });
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Qt cannot draw a graphics effect inside another one (it warns "Painter not
// active" on every frame): a route whose content has one (a drop-down's
// shadow) comes and goes without the fade.
bool holdsEffect(const QWidget* route)
{
    const QList<QWidget*> inside = route->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(),
                       [](const QWidget* w) { return w->graphicsEffect() != nullptr; });
}

} // namespace

// The route paints no background of its own, so the host shows through outside the barrier colour.
// Strong focus lets the route hold the keyboard itself when its content has nothing to focus.
VXRoute::VXRoute(VXNavigator* navigator, QWidget* host, VXRouteOptions options)
    : QWidget(host), m_navigator(navigator), m_options(std::move(options))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(host->rect());
}

void VXRoute::setContent(QWidget* content)
{
    // Without this check, passing the current content again would delete the widget that is about
    // to be installed.
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        // Reparenting hides a widget, so it has to be shown again.
        m_content->show();
    }
    relayout();
}

void VXRoute::setPlacement(std::function<QRect(const QSize&, const QSize&)> placement)
{
    m_placement = std::move(placement);
    relayout();
}

void VXRoute::relayout()
{
    if (!m_content)
        return;
    // The hint grows to the minimum sizes, then is cut to the maximum. A size hint of 300x200 with
    // a minimum size of 400x100 gives 400x200, which an 800x600 route centres at (200, 200). A
    // custom placement gets this hint without the cut to the route's size.
    const QSize hint = m_content->sizeHint()
                           .expandedTo(m_content->minimumSizeHint())
                           .expandedTo(m_content->minimumSize())
                           .boundedTo(m_content->maximumSize());
    if (m_placement) {
        m_content->setGeometry(m_placement(size(), hint));
        return;
    }
    QSize box = hint.boundedTo(size());
    m_content->setGeometry(
        QRect(QPoint((width() - box.width()) / 2, (height() - box.height()) / 2), box));
}

void VXRoute::close()
{
    // Removal goes by identity, so closing a route that has already left the stack does nothing.
    if (m_navigator)
        m_navigator->remove(this);
}

void VXRoute::mousePressEvent(QMouseEvent* event)
{
    // Presses the content leaves unhandled arrive here as well.
    event->accept();
    const bool onContent = m_content && m_content->geometry().contains(event->position().toPoint());
    // Exactly one option applies to a press: inside the content barrierDismissible has no say, and
    // outside it contentPressDismisses has none. A route that is fading out ignores both.
    if (m_open && (onContent ? m_options.contentPressDismisses : m_options.barrierDismissible))
        close();
}

void VXRoute::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void VXRoute::paintEvent(QPaintEvent*)
{
    if (m_options.barrierColor.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_options.barrierColor);
}

void VXRoute::keyPressEvent(QKeyEvent* event)
{
    // Going through maybePop() keeps refuseBack in force. The route may close here, but its
    // deletion is deferred, so the rest of the handler still runs on a live object.
    if (event->key() == Qt::Key_Escape && m_navigator && m_navigator->top() == this)
        m_navigator->maybePop();
    // Keys the content leaves unhandled stop here: nothing under a route hears them.
    event->accept();
}

void VXRoute::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

bool VXRoute::focusNextPrevChild(bool next)
{
    // The window's focus chain is one ring over every widget; walk it from
    // the focused widget and take the next one of this route's own.
    QWidget* start = QApplication::focusWidget();
    // With the focus elsewhere, the walk starts at the route itself, and coming back to the start
    // ends it.
    if (!start || !isAncestorOf(start))
        start = this;
    QWidget* candidate = start;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == start)
            break;
        // Widgets outside the route are stepped over, not treated as the end, which makes Tab
        // wrap: from the last field the walk passes through the rest of the window and reaches the
        // route's first field again.
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisible() &&
            candidate->isEnabled() && !candidate->focusProxy() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (true);
    // Nothing else to go to: the focus stays in the route.
    if (!hasFocus() && !isAncestorOf(QApplication::focusWidget()))
        setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returning true tells Qt that the move was handled, so Tab is not offered to the parent
    // widget.
    return true;
}

QWidget* VXRoute::focusTarget() const
{
    // Qt remembers the last child focused in here even while the focus is elsewhere, which is how
    // a route uncovered again resumes at the same field.
    QWidget* last = focusWidget();
    if (last && last != this && isAncestorOf(last) && last->isVisible() && last->isEnabled())
        return last;
    return const_cast<VXRoute*>(this);
}

VXNavigator::VXNavigator(QWidget* host, QObject* parent)
    : QObject(parent ? parent : host), m_host(host)
{
    Q_ASSERT(host);
    // Stored as a plain QObject pointer on the host, where of() finds it by walking up the
    // parents.
    host->setProperty(kNavigatorProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    host->installEventFilter(this);
    m_overlay = new QWidget(host);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_overlay->setAttribute(Qt::WA_NoSystemBackground);
    m_overlay->setGeometry(host->rect());
    m_overlay->show();
    m_overlay->raise();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

VXNavigator::~VXNavigator()
{
    // The pointer is null when the host was destroyed first.
    if (m_host) {
        m_host->removeEventFilter(this);
        m_host->setProperty(kNavigatorProperty, QVariant());
    }
}

VXRoute* VXNavigator::push(QWidget* content, VXRouteOptions options)
{
    if (!m_host)
        return nullptr;
    QWidget* focusBefore = QApplication::focusWidget();
    auto* route = new VXRoute(this, m_host, std::move(options));
    if (focusBefore && focusBefore->window() == m_host->window())
        route->m_focusBefore = focusBefore;
    route->setContent(content);
    m_routes.append(route);
    restack();
    route->show();
    route->setFocus(Qt::OtherFocusReason);
    if (route->options().enterMs > 0 && !holdsEffect(route))
        fade(route, 0.0, 1.0, route->options().enterMs);
    emit stackChanged();
    return route;
}

bool VXNavigator::pop()
{
    VXRoute* route = top();
    if (!route)
        return false;
    // Unlike maybePop(), this ignores refuseBack.
    finishClose(route);
    return true;
}

bool VXNavigator::maybePop()
{
    VXRoute* route = top();
    if (!route || route->options().refuseBack)
        return false;
    if (const std::function<void()> onBack = route->options().onBack) {
        guarded("back navigation", onBack);
        return true;
    }
    finishClose(route);
    return true;
}

bool VXNavigator::remove(VXRoute* route)
{
    if (!route || !m_routes.contains(route))
        return false;
    finishClose(route);
    return true;
}

int VXNavigator::popUntilPage()
{
    int closed = 0;
    // With a page named "list", an unnamed dialog and a "/" route on top, the "/" route and the
    // dialog close, the result is 2 and "list" stays. refuseBack is not consulted.
    while (VXRoute* route = top()) {
        if (route->isNamedPage())
            break;
        finishClose(route);
        ++closed;
    }
    return closed;
}

int VXNavigator::popToFirst()
{
    int closed = 0;
    while (pop())
        ++closed;
    return closed;
}

QList<VXRoute*> VXNavigator::routes() const
{
    // Returns a separate list without the entries whose widget was deleted elsewhere, so callers
    // can close routes while they iterate.
    QList<VXRoute*> list;
    for (const auto& route : m_routes)
        if (route)
            list.append(route);
    return list;
}

VXRoute* VXNavigator::top() const
{
    for (auto it = m_routes.crbegin(); it != m_routes.crend(); ++it)
        if (*it)
            return *it;
    return nullptr;
}

VXNavigator* VXNavigator::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* navigator =
                qobject_cast<VXNavigator*>(w->property(kNavigatorProperty).value<QObject*>()))
            return navigator;
    }
    return nullptr;
}

bool VXNavigator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        // Each new geometry triggers the route's resizeEvent(), which places its content again.
        for (VXRoute* route : routes())
            route->setGeometry(m_host->rect());
        m_overlay->setGeometry(m_host->rect());
    }
    return QObject::eventFilter(watched, event);
}

void VXNavigator::finishClose(VXRoute* route)
{
    const bool wasTop = top() == route;
    const qsizetype at = m_routes.indexOf(route);
    // A route above this one that opened from inside it gives the focus back
    // to where this one got it from.
    if (!wasTop && at >= 0 && at + 1 < m_routes.size()) {
        if (VXRoute* above = m_routes.at(at + 1);
            above && (!above->m_focusBefore || route->isAncestorOf(above->m_focusBefore)))
            above->m_focusBefore = route->m_focusBefore;
    }
    m_routes.removeAll(route);
    m_routes.removeAll(nullptr);
    route->m_open = false;
    route->setAttribute(Qt::WA_TransparentForMouseEvents);
    emit route->closed();
    const int exitMs = route->options().exitMs;
    if (exitMs > 0 && route->isVisible() && !holdsEffect(route)) {
        QPointer<VXRoute> guard(route);
        fade(route, 1.0, 0.0, exitMs, [guard] {
            if (guard)
                guard->deleteLater();
        });
    } else {
        route->hide();
        route->deleteLater();
    }
    if (wasTop) {
        VXRoute* next = top();
        QWidget* back = route->m_focusBefore;
        if (back && back->isVisible() && back->isEnabled() && routeOf(back) == next)
            back->setFocus(Qt::OtherFocusReason);
        else if (next)
            next->focusTarget()->setFocus(Qt::OtherFocusReason);
        else if (QWidget* focused = QApplication::focusWidget();
                 focused && (focused == route || route->isAncestorOf(focused)))
            focused->clearFocus();
    }
    emit stackChanged();
}

VXRoute* VXNavigator::routeOf(const QWidget* widget) const
{
    for (const QWidget* w = widget; w && w != m_host; w = w->parentWidget())
        if (auto* route = qobject_cast<VXRoute*>(const_cast<QWidget*>(w));
            route && route->m_navigator == this)
            return route;
    return nullptr;
}

void VXNavigator::onFocusChanged(QWidget* now)
{
    if (!now || !m_host || !m_host->isAncestorOf(now))
        return;
    VXRoute* holder = top();
    VXRoute* layer = routeOf(now);
    // Also true when both are null, meaning focus on the page with no route open. The focus call
    // below re-enters this method, and this test ends it once the focus sits in the top route.
    if (layer == holder)
        return;
    // The focus landed under the top route, or in a route that is closing.
    guarded("keeping the focus in the top route", [&] {
        if (holder)
            holder->focusTarget()->setFocus(Qt::OtherFocusReason);
        else
            now->clearFocus();
    });
}

void VXNavigator::restack()
{
    // Raising from the bottom up reproduces the stack order among the siblings, and the overlay
    // goes last to stay above them.
    for (VXRoute* route : routes())
        route->raise();
    m_overlay->raise();
}

VXRootNavigator& VXRootNavigator::instance(WindowContext& context)
{
    // The object is looked up through the window's context, so callers need the context and no
    // view.
    return context.service<VXRootNavigator>();
}

VXNavigator* rootNavigator(WindowContext& context)
{
    return VXRootNavigator::instance(context).navigator();
}

} // namespace velantro
