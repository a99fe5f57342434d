#include "ContextMenu.h"

#include "ContextMenuPlacement.h"
#include "core/common/Guard.h"
#include "core/common/Logging.h"
#include "ui/navigator/VXNavigator.h"

#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

// Wraps one item and reports its height once, after its first layout.
class GrowingWidget : public QWidget {
public:
    GrowingWidget(QWidget* item, std::function<void(qreal)> onHeight, QWidget* parent)
        : QWidget(parent), m_onHeight(std::move(onHeight))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(item);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A zero height does not use up the single report, so a resize before the real layout does
        // no harm.
        if (m_reported || height() <= 0)
            return;
        m_reported = true;
        QPointer<GrowingWidget> self(this);
        // Waits for the event loop, so the card's geometry is not changed from inside a resize
        // that its own layout caused. The height is read when the timer fires, which picks up any
        // later resize of the same pass.
        QTimer::singleShot(0, this, [self] {
            guarded("context menu item height", [&] {
                if (self)
                    self->m_onHeight(self->height());
            });
        });
    }

private:
    std::function<void(qreal)> m_onHeight;
    bool m_reported = false;
};

constexpr int kResizeMs = 75;
constexpr int kEnterMs = 150;
constexpr int kExitMs = 75;

} // namespace

namespace {

// The width an item asks for: its own hint, or its layout's when it lays out
// children (a button holding an icon and a label).
int naturalWidth(QWidget* item)
{
    int width = item->sizeHint().width();
    if (QLayout* layout = item->layout())
        width = std::max(width, layout->sizeHint().width());
    return width;
}

// The card is `width` wide, or as wide as its widest item, so that a long
// translation is never cut.
int cardWidth(const QList<QWidget*>& items, int width)
{
    for (QWidget* item : items)
        width = std::max(width, naturalWidth(item));
    return width;
}

} // namespace

ContextMenu::ContextMenu(QPointF pointer, QList<QWidget*> items, int width, QWidget* parent)
    : QWidget(parent), m_pointer(pointer), m_items(std::move(items)),
      m_width(cardWidth(m_items, width)),
      m_animation(new QPropertyAnimation(this, "geometry", this))
{
    setObjectName(QStringLiteral("ContextMenu"));
    m_animation->setDuration(kResizeMs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, int(kContextMenuInset), 0, int(kContextMenuInset));
    column->setSpacing(0);
    for (QWidget* item : m_items)
        column->addWidget(new GrowingWidget(
            item, [this, item](qreal h) { itemMeasured(item, h); }, list));
    column->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll);
}

// Passes on how many items are measured as well as their sum, so the result can be asked for at
// any stage, including before the first report, when the sum is 0.
qreal ContextMenu::estimatedHeight(qreal windowHeight) const
{
    qreal sum = 0;
    for (qreal h : m_measured)
        sum += h;
    return contextMenuHeight(int(m_items.size()), int(m_measured.size()), sum, windowHeight);
}

QRect ContextMenu::targetRect(const QSize& window) const
{
    const QRectF r =
        contextMenuRect(m_pointer, QSizeF(window), m_width, estimatedHeight(window.height()));
    // The height is rounded up so that a fraction does not cut off the last item: 120.2 becomes
    // 121, where lround would give 120.
    return QRect(int(std::lround(r.x())), int(std::lround(r.y())), int(std::lround(r.width())),
                 int(std::ceil(r.height())));
}

void ContextMenu::itemMeasured(QWidget* item, qreal height)
{
    // The first height reported for an item stands.
    if (m_measured.contains(item))
        return;
    m_measured.insert(item, height);
    // With no parent there is no size to place the card in, but the height is already stored and
    // counts in the next targetRect() call.
    if (!parentWidget())
        return;
    // Items report one after another, so a running animation is redirected from the geometry
    // reached so far, without jumping back or finishing at an outdated height.
    m_animation->stop();
    m_animation->setStartValue(geometry());
    m_animation->setEndValue(targetRect(parentWidget()->size()));
    m_animation->start();
}

void ContextMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A light edge sets the card off from the panel under it.
    painter.setPen(QPen(QColor(0xFF3A3B3D), 1));
    painter.setBrush(QColor(0xFF1D1E1F));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

VXRoute* showContextMenu(WindowContext& context, QPointF pointer, const ContextMenuBuilder& builder,
                         int width)
{
    VXNavigator* navigator = rootNavigator(context);
    if (!navigator) {
        qCWarning(lcUi).noquote() << QStringLiteral(
            "showContextMenu: the window's navigator has not been built");
        return nullptr;
    }
    VXRouteOptions options;
    options.barrierDismissible = true;
    options.enterMs = kEnterMs;
    options.exitMs = kExitMs;
    // The route is pushed without content because the builder needs a reference to it, so that
    // items can close their own menu.
    VXRoute* route = navigator->push(nullptr, options);
    auto* menu = new ContextMenu(pointer, builder ? builder(*route) : QList<QWidget*>{}, width);
    // Calls targetRect() anew each time, so a placement made later uses the heights measured by
    // then.
    route->setPlacement([menu](const QSize& size, const QSize&) { return menu->targetRect(size); });
    route->setContent(menu);
    return route;
}

ContextMenuArea::ContextMenuArea(WindowContext& context, QWidget* child, ContextMenuBuilder builder,
                                 int width, QWidget* parent)
    : QWidget(parent), m_context(context), m_child(child), m_builder(std::move(builder)),
      m_width(width)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    child->installEventFilter(this);
}

bool ContextMenuArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The event was addressed to the child, so its position is in the child's coordinates; a
        // release after dragging off the child opens nothing.
        if (mouse->button() == Qt::RightButton &&
            m_child->rect().contains(mouse->position().toPoint())) {
            VXNavigator* navigator = rootNavigator(m_context);
            if (navigator && navigator->host()) {
                // The menu is placed in the navigator host's coordinates, hence the conversion
                // from the global position.
                const QPointF pointer = navigator->host()->mapFromGlobal(mouse->globalPosition());
                guarded("context menu",
                        [&] { m_open = showContextMenu(m_context, pointer, m_builder, m_width); });
            }
        }
    }
    return QWidget::eventFilter(watched, event); // the child still gets the event
}

} // namespace velantro
