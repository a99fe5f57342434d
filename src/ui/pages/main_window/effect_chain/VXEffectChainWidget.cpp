#include "VXEffectChainWidget.h"

#include "EffectChainMenus.h"
#include "EffectDragingData.h"
#include "EffectItem.h"
#include "EffectMenuWidget.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/ConnectionAttachment.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/usb_tools/VXWire.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/VXAppFont.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace velantro {

namespace {

constexpr const char* kEmptyChainHint = "Drag a module here from below, or right-click to add one";

constexpr int kFrameWidth = 3;
constexpr QRgb kFrameColour = 0xFF2B2C2E;
constexpr QRgb kSignalLineColour = 0xFF444547;
constexpr int kSignalLineInset = 16;
} // namespace

// ---- Chain area --------------------------------------------------------------

EffectChainArea::EffectChainArea(WindowContext& context, VXEffectChainWidget& chain,
                                 QWidget* parent)
    : QWidget(parent), m_context(context), m_chain(chain)
{
    setObjectName(QStringLiteral("EffectChainArea"));
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    // Margins as wide as the frame keep the items from covering it.
    column->setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
    auto* rowHolder = new QWidget(this);
    rowHolder->setObjectName(QStringLiteral("itemRow"));
    m_row = new QHBoxLayout(rowHolder);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_row->setAlignment(Qt::AlignCenter);
    column->addWidget(rowHolder, 1);
}

void EffectChainArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(kFrameColour), kFrameWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal half = kFrameWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), 4, 4);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgba(kSignalLineColour), 1));
    const int y = height() / 2;
    painter.drawLine(kSignalLineInset, y, width() - kSignalLineInset, y);
    if (m_chain.items().isEmpty()) {
        // An empty chain says how to fill it.
        const QString hint = vxTr(m_context, QString::fromLatin1(kEmptyChainHint));
        painter.setFont(vxFont(VXFonts::instance(m_context).size14()));
        // Above the signal line, clear of it.
        const int lineHeight = painter.fontMetrics().height();
        painter.setPen(QColor(0xFF999999));
        painter.drawText(QRect(0, y - 12 - lineHeight, width(), lineHeight), Qt::AlignCenter, hint);
    }
}

void EffectChainArea::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even when no menu opens, so that the request does not travel on to the parent
    // widget.
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse)
        return;
    VXNavigator* navigator = rootNavigator(m_context);
    if (!navigator || !navigator->host())
        return;
    // The menu is placed in the coordinates of the navigator's host, while the choice of half
    // below needs the area's own, hence two positions from one event.
    const QPointF pointer = navigator->host()->mapFromGlobal(QPointF(event->globalPos()));
    if (isRightHalf(event->pos()))
        m_chain.contextMenuAreaRight(pointer);
    else
        m_chain.contextMenuArea(pointer);
}

void EffectChainArea::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends move and drop events only for a drag that was accepted on entry.
    if (EffectDragMime::of(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EffectChainArea::dragMoveEvent(QDragMoveEvent* event)
{
    if (EffectDragMime::of(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EffectChainArea::dropEvent(QDropEvent* event)
{
    const EffectDragingData* drag = EffectDragMime::of(event->mimeData());
    if (!drag) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    DropPlace place;
    // The middle belongs to the right half: at width 800, x = 399 is left and x = 400 is right.
    place.target = isRightHalf(event->position()) ? DropTarget::rightHalf : DropTarget::leftHalf;
    place.entryCount = m_chain.entryCount();
    m_chain.drop(place, *drag);
}

// ---- Chain view --------------------------------------------------------------

VXEffectChainWidget::VXEffectChainWidget(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_connection(new ConnectionAttachment(context, this)),
      m_rebuildTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("VXEffectChainWidget"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kAreaGap, 0, 0);
    column->setSpacing(kAreaGap);
    m_area = new EffectChainArea(context, *this, this);
    column->addWidget(m_area, 1);
    m_palette = new EffectMenuWidget(context, *this, this);
    m_palette->setFixedHeight(kPaletteHeight);
    column->addWidget(m_palette);

    m_rebuildTimer->setSingleShot(true);
    m_rebuildTimer->setInterval(0);
    // A timeout that falls into a running drag does nothing. m_rebuildPending stays set, so
    // itemDragEnded() starts the timer again.
    connect(m_rebuildTimer, &QTimer::timeout, this, [this] {
        if (!m_itemDragRunning)
            rebuild();
    });

    // Both callbacks end in a rebuild request. If controller() is null by the time it runs, the
    // rebuild just empties the row.
    m_connection->attach(
        [this](ConnectionAttachment& connection) {
            if (auto* chain = connection.controller<EffectController>())
                connection.connect(chain, &EffectController::changed, [this] { requestRebuild(); });
            requestRebuild();
        },
        [this] { requestRebuild(); });

    context.bus().on<VXMessageNoticeEvent>(
        this, [this](const VXMessageNoticeEvent& e) { userNamesChanged(e.address); });
}

VXEffectChainWidget::~VXEffectChainWidget() = default;

// Looked up on each call instead of being kept, so callers must test for null every time.
EffectController* VXEffectChainWidget::controller() const
{
    return m_connection->controller<EffectController>();
}

int VXEffectChainWidget::entryCount() const
{
    const EffectController* chain = controller();
    return chain ? int(chain->effectList.size()) : 0;
}

void VXEffectChainWidget::requestRebuild()
{
    // Set during a drag too, since this flag is how itemDragEnded() learns that a rebuild is owed.
    m_rebuildPending = true;
    if (!m_itemDragRunning)
        m_rebuildTimer->start();
}

void VXEffectChainWidget::rebuild()
{
    m_rebuildPending = false;
    m_rebuildTimer->stop();
    QHBoxLayout* row = m_area->itemRow();
    for (EffectItem* item : std::as_const(m_items))
        delete item;
    m_items.clear();
    const EffectController* chain = controller();
    if (!chain)
        return;
    QWidget* holder = row->parentWidget();
    for (const Effect& e : chain->effectList) {
        auto* item =
            new EffectItem(m_context, *this, e, e.position == chain->currentIndex(), holder);
        row->addWidget(item);
        item->show();
        m_items << item;
    }
    m_area->update();
}

void VXEffectChainWidget::itemDragStarted()
{
    m_itemDragRunning = true;
    if (EffectController* chain = controller())
        chain->setDrag(true);
}

void VXEffectChainWidget::itemDragEnded()
{
    // Cleared before anything else, because requestRebuild() and the timeout both hold back while
    // it is set.
    m_itemDragRunning = false;
    if (EffectController* chain = controller())
        chain->setDrag(false);
    if (m_rebuildPending)
        m_rebuildTimer->start();
}

void VXEffectChainWidget::drop(const DropPlace& place, const EffectDragFlags& drag)
{
    // dropCall() works out from the place and the drag's flags which operation is meant, and
    // applyChainCall() carries it out. Without a controller the drop is ignored.
    if (EffectController* chain = controller())
        applyChainCall(*chain, dropCall(place, drag));
}

VXRoute* VXEffectChainWidget::contextMenuArea(QPointF pointer)
{
    EffectController* chain = controller();
    return chain ? showChainHalfMenu(m_context, *chain, false, pointer) : nullptr;
}

VXRoute* VXEffectChainWidget::contextMenuAreaRight(QPointF pointer)
{
    EffectController* chain = controller();
    return chain ? showChainHalfMenu(m_context, *chain, true, pointer) : nullptr;
}

void VXEffectChainWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    // Set once and never reset, so hiding and showing the view again keeps the selection.
    m_firstShown = true;
    // Waits one turn so that the show event is finished first. The timer is bound to this widget
    // and is dropped if the widget goes before it fires.
    QTimer::singleShot(0, this, [this] {
        if (EffectController* chain = controller())
            chain->setCurrentIndex(0);
    });
}

// A renamed user IR or clone shows in its entries at once, without a render.
void VXEffectChainWidget::userNamesChanged(qint64 notice)
{
    const int category = EffectController::userNamesCategory(notice);
    if (category < 0 || !isVisible())
        return;
    const auto& catalogue = m_context.service<VXModelManagerCenter>();
    for (EffectItem* item : std::as_const(m_items)) {
        if (std::optional<QString> name =
                EffectController::userEntryName(catalogue, category, item->effect()))
            item->setModelName(*name);
    }
}

} // namespace velantro
