#include "EffectItem.h"

#include "EffectChainMenus.h"
#include "EffectDragingData.h"
#include "EffectPictures.h"
#include "VXEffectChainWidget.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/EffectController.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QVariantAnimation>

namespace velantro {

namespace {

constexpr int kColumnWidth = 74; // the picture with 10 on each side
constexpr int kSide = 10;
constexpr int kButtonSize = 24;
constexpr QSize kPictureSize(54, 76);
constexpr int kPictureTop = kButtonSize + 10;
constexpr int kNameTop = kPictureTop + 76 + 10;
constexpr int kNameHeight = 18;
// Neighbouring names keep this much blank between them, so two never read
// as one.
constexpr int kNameGap = 8;
constexpr int kNameWidth = kColumnWidth - kNameGap;
constexpr int kColumnHeight = kNameTop + kNameHeight;
constexpr int kAnimationMs = 200;
constexpr QRgb kSelection = 0x33C0C0C0;
constexpr QRgb kNameColour = 0xFFCCCCCC;

// The on/off button: one picture for each state, no frame.
class ChainSwitchButton : public QAbstractButton {
public:
    ChainSwitchButton(QString picture, QWidget* parent)
        : QAbstractButton(parent), m_picture(std::move(picture))
    {
        setObjectName(QStringLiteral("chainSwitch"));
        setFixedSize(kButtonSize, kButtonSize);
        setCursor(Qt::PointingHandCursor);
        VXPointerFeedback::track(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        VXPointerFeedback::paintVeil(painter, rect(), kButtonSize / 2.0, *this);
        painter.drawPixmap(rect(), vxPicture(m_picture, size(), devicePixelRatioF()));
    }

private:
    QString m_picture;
};

// `text` on one line of `width` in `metrics`: whole when it fits, else its
// longest start (ending after any character) followed by an ellipsis, so a cut
// name reads as cut and never runs into its neighbour. Measured once when it
// fits, else by the characters' advances (names are short; shaping every
// prefix would cost a rebuild more than all its pictures).
QString fitOneLine(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    const int room = width - metrics.horizontalAdvance(ellipsis);
    int used = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        qsizetype next = end + 1;
        if (text[end].isHighSurrogate() && next < text.size())
            ++next;
        used += metrics.horizontalAdvance(text.mid(end, next - end));
        if (used > room)
            break;
        end = next;
    }
    return text.left(end) + ellipsis;
}

} // namespace

// ---- Drop preview ------------------------------------------------------------

EffectDropPreview::EffectDropPreview(QWidget* parent) : QWidget(parent)
{
    // A closed preview has no width, so it takes no room in the item's row.
    setFixedWidth(0);
}

QSize EffectDropPreview::sizeHint() const
{
    return QSize(m_width, kColumnHeight);
}

void EffectDropPreview::animateTo(int width)
{
    // Made at the first hover: most items are never hovered before the next rebuild.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kAnimationMs);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_width = v.toInt();
            // Changing the fixed width makes the layout move the column and resize the item at
            // each step, which is how the neighbours make room.
            setFixedWidth(m_width);
        });
    }
    m_animation->stop();
    // Starts from the current width, so a preview turned round halfway does not jump: collapsed at
    // 40, it shrinks from 40 to 0.
    m_animation->setStartValue(m_width);
    m_animation->setEndValue(width);
    m_animation->start();
}

void EffectDropPreview::showPicture(const QPixmap& picture)
{
    // The picture is replaced even when the preview is already open; only the animation is not
    // started a second time.
    m_picture = picture;
    if (m_open)
        return;
    m_open = true;
    // 54 + 2 * 10 = 74, the width of a full column.
    animateTo(kPictureSize.width() + 2 * kSide);
}

void EffectDropPreview::collapse()
{
    if (!m_open)
        return;
    // The picture is kept, so there is still something to draw while the preview shrinks.
    m_open = false;
    animateTo(0);
}

void EffectDropPreview::paintEvent(QPaintEvent*)
{
    // Up to a width of 20 the two margins leave no room for the picture.
    if (m_picture.isNull() || width() <= 2 * kSide)
        return;
    QPainter painter(this);
    painter.setOpacity(0.5);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is squeezed sideways while the preview grows: at width 47 it is drawn 27 wide at
    // its full height.
    const QRect box(kSide, (height() - kPictureSize.height()) / 2, width() - 2 * kSide,
                    kPictureSize.height());
    painter.drawPixmap(box, m_picture);
}

// ---- Item --------------------------------------------------------------------

EffectItem::EffectItem(WindowContext& context, VXEffectChainWidget& chain, const Effect& effect,
                       bool selected, QWidget* parent)
    : QWidget(parent), m_context(context), m_chain(&chain), m_effect(effect), m_selected(selected),
      m_picturePath(chainImagePath(effect.categoryName, effect.isOn)), m_column(new QWidget(this)),
      m_left(new EffectDropPreview(this)), m_right(new EffectDropPreview(this))
{
    setObjectName(QStringLiteral("EffectItem"));
    setAcceptDrops(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_left);
    row->addWidget(m_column);
    row->addWidget(m_right);

    m_column->setFixedSize(kColumnWidth, kColumnHeight);
    m_switch = new ChainSwitchButton(
        effect.isOn ? chainOnButtonPath(effect.categoryName) : chainOffButtonPath(), m_column);
    m_switch->move((kColumnWidth - kButtonSize) / 2, 0);
    m_switch->setToolTip(vxTr(context, QStringLiteral("Switch on or off")));
    connect(static_cast<QAbstractButton*>(m_switch), &QAbstractButton::clicked, this,
            [this] { effectSwitch(); });

    m_name = new QLabel(m_column);
    m_name->setObjectName(QStringLiteral("modelName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_name->setFont(vxFont(VXFonts::instance(context).size12()));
    QPalette palette = m_name->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kNameColour));
    m_name->setPalette(palette);
    m_name->setGeometry(kNameGap / 2, kNameTop, kNameWidth, kNameHeight);
    setModelName(effect.modelName);

    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    VXPointerFeedback::track(*this);
}

void EffectItem::setModelName(const QString& name)
{
    m_effect.modelName = name;
    m_name->setText(fitOneLine(name, QFontMetrics(m_name->font()), kNameWidth));
    m_name->setToolTip(name);
}

QPoint EffectItem::getWidgetOffset() const
{
    return mapTo(window(), QPoint(0, 0));
}

QRect EffectItem::pictureRect() const
{
    // With the column at the origin the picture is at (10, 34). A lift of 15.2 rounds to 15 and
    // moves it up to y 19; a fully open left preview pushes the column, and the picture with it,
    // 74 to the right.
    return QRect(m_column->x() + kSide, m_column->y() + kPictureTop - qRound(m_lift),
                 kPictureSize.width(), kPictureSize.height());
}

void EffectItem::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_globalOffset = getWidgetOffset();
}

void EffectItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect entry = m_column->geometry().adjusted(-2, -6, 2, 4);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kSelection));
        painter.drawRoundedRect(entry, 4, 4);
    }
    if (!m_dragSource)
        VXPointerFeedback::paintVeil(painter, entry, 4, *this, m_menuOpen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The entry stays in place, faded, while it is being dragged away.
    painter.setOpacity(m_dragSource ? 0.3 : 1.0);
    painter.drawPixmap(pictureRect(), chainPicture());
}

QPixmap EffectItem::chainPicture() const
{
    return vxPicture(m_picturePath, kPictureSize, devicePixelRatioF());
}

// ---- Gestures ----------------------------------------------------------------

void EffectItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Nothing is selected yet, since the press may still become a drag.
    m_pressed = true;
    m_pressPos = event->position().toPoint();
}

void EffectItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Cleared before the drag starts, so a release that follows it does not count as a click.
    m_pressed = false;
    // The press point is passed, not the current one, so the picture hangs from the pointer where
    // it was grabbed.
    startDrag(m_pressPos);
}

void EffectItem::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!rect().contains(event->position().toPoint()))
        return;
    if (EffectController* controller = m_chain ? m_chain->controller() : nullptr)
        controller->setCurrentIndex(m_effect.position);
}

void EffectItem::contextMenuEvent(QContextMenuEvent* event)
{
    // Only a mouse opens the menu; the event stops here either way, so the
    // empty-half menu behind the item does not open instead.
    event->accept();
    if (event->reason() != QContextMenuEvent::Mouse)
        return;
    VXNavigator* navigator = rootNavigator(m_context);
    if (!navigator || !navigator->host())
        return;
    // The menu is placed in the host's coordinates, while the event gives a screen position.
    showOpMenu(navigator->host()->mapFromGlobal(event->globalPos()));
}

VXRoute* EffectItem::showOpMenu(QPointF pointer)
{
    EffectController* controller = m_chain ? m_chain->controller() : nullptr;
    if (!controller)
        return nullptr;
    VXRoute* menu = showEffectItemMenu(m_context, *controller, m_effect, pointer);
    if (menu) {
        // The entry stays marked while its menu is open.
        m_menuOpen = true;
        update();
        connect(menu, &VXRoute::closed, this, [this] {
            m_menuOpen = false;
            update();
        });
    }
    return menu;
}

void EffectItem::effectSwitch()
{
    if (EffectController* controller = m_chain ? m_chain->controller() : nullptr)
        controller->switchEffect(m_effect);
}

void EffectItem::startDrag(QPoint pressPos)
{
    QPointer<VXEffectChainWidget> chain = m_chain;
    if (!chain || !chain->controller())
        return;
    const QRect picture = pictureRect();
    EffectDragingData data;
    data.effect = m_effect;
    data.isMove = true;
    data.source = this;
    data.sourcePicture = chainPicture();
    data.hotSpot = QPoint(std::clamp(pressPos.x() - picture.x(), 0, picture.width() - 1),
                          std::clamp(pressPos.y() - picture.y(), 0, picture.height() - 1));
    auto* drag = new QDrag(this);
    drag->setMimeData(new EffectDragMime(data));
    drag->setPixmap(data.sourcePicture);
    drag->setHotSpot(data.hotSpot);

    QPointer<EffectItem> self(this);
    m_dragSource = true;
    update();
    chain->itemDragStarted();
    m_context.service<EffectDragRunner>().exec(*drag);
    // The chain keeps its items while the drag runs, so this item is still here
    // unless the whole view went.
    if (self) {
        m_dragSource = false;
        update();
        drag->deleteLater();
    }
    if (chain)
        chain->itemDragEnded();
}

// ---- Drops -------------------------------------------------------------------

EffectOnWillAccptState EffectItem::zoneAt(QPointF pos, const EffectDragingData& drag) const
{
    const QPoint offset = getWidgetOffset();
    // The zone depends on the left edge of the dragged picture, not on the pointer. With the item
    // at window x 300, the pointer 40 into it and a hot spot of 25, the edge is at 315 and is
    // compared with 300.
    const int draggedLeft = offset.x() + qRound(pos.x()) - drag.hotSpot.x();
    return dropZone(draggedLeft, offset.x());
}

void EffectItem::effectHoverWidget(EffectOnWillAccptState zone, const EffectDragingData& drag)
{
    // Remembered so that dragMoveEvent can tell when the zone changes.
    m_willAcceptState = zone;
    // At most one side is open at a time; for the middle both close and the picture is raised by
    // 76 / 5 = 15.2 instead.
    if (zone == EffectOnWillAccptState::left)
        m_left->showPicture(drag.sourcePicture);
    else
        m_left->collapse();
    if (zone == EffectOnWillAccptState::right)
        m_right->showPicture(drag.sourcePicture);
    else
        m_right->collapse();
    slideTo(zone == EffectOnWillAccptState::middle ? kPictureSize.height() / 5.0 : 0.0);
    update();
}

void EffectItem::slideTo(qreal lift)
{
    if (!m_slide) {
        // A picture at rest that is to stay at rest needs no animation object.
        if (qFuzzyIsNull(lift) && qFuzzyIsNull(m_lift))
            return;
        m_slide = new QVariantAnimation(this);
        m_slide->setDuration(kAnimationMs);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            m_lift = v.toReal();
            update();
        });
    }
    // qFuzzyCompare compares relative to the values and is no use near 0, hence the 1 added to
    // both sides. A slide already heading for this lift is left to run, so repeated calls do not
    // restart it.
    if (qFuzzyCompare(m_slide->endValue().toReal() + 1, lift + 1) &&
        m_slide->state() == QAbstractAnimation::Running)
        return;
    m_slide->stop();
    m_slide->setStartValue(m_lift);
    m_slide->setEndValue(lift);
    m_slide->start();
}

void EffectItem::endHover()
{
    // m_willAcceptState keeps the last zone here, although nothing is shown for it any more.
    m_left->collapse();
    m_right->collapse();
    slideTo(0.0);
}

// A drag of this item's own entry is refused here: taken with no action, so
// that it does not go on to the empty half behind the item either.
static bool refuseOwnEntry(QDropEvent* event, const EffectDragingData* drag, int position)
{
    // False promises the caller a non-null drag, which it then dereferences. True means the event
    // has been answered and the caller must return.
    if (drag && itemAcceptsDrag(position, *drag))
        return false;
    if (drag) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    } else {
        // Not a chain drag: ignoring it lets Qt offer it to the widget behind.
        event->ignore();
    }
    return true;
}

void EffectItem::dragEnterEvent(QDragEnterEvent* event)
{
    const EffectDragingData* drag = EffectDragMime::of(event->mimeData());
    if (refuseOwnEntry(event, drag, m_effect.position))
        return;
    // Qt sends the later move and drop events only to a widget that accepted the enter event.
    event->acceptProposedAction();
    m_globalOffset = getWidgetOffset();
    effectHoverWidget(zoneAt(event->position(), *drag), *drag);
}

void EffectItem::dragMoveEvent(QDragMoveEvent* event)
{
    const EffectDragingData* drag = EffectDragMime::of(event->mimeData());
    if (refuseOwnEntry(event, drag, m_effect.position))
        return;
    event->acceptProposedAction();
    m_globalOffset = getWidgetOffset();
    const EffectOnWillAccptState zone = zoneAt(event->position(), *drag);
    // The same zone is shown again if neither preview is open and the picture is not raised,
    // because the remembered zone outlives endHover.
    if (zone != m_willAcceptState || !(m_left->isOpen() || m_right->isOpen() || m_lift > 0))
        effectHoverWidget(zone, *drag);
}

void EffectItem::dragLeaveEvent(QDragLeaveEvent* event)
{
    QWidget::dragLeaveEvent(event);
    endHover();
}

void EffectItem::dropEvent(QDropEvent* event)
{
    const EffectDragingData* drag = EffectDragMime::of(event->mimeData());
    if (refuseOwnEntry(event, drag, m_effect.position) || !m_chain)
        return;
    // Measured again at the drop point, before endHover starts to close the previews and shift the
    // layout.
    m_willAcceptState = zoneAt(event->position(), *drag);
    endHover();
    event->acceptProposedAction();
    DropPlace place;
    place.target = DropTarget::item;
    place.zone = m_willAcceptState;
    place.itemPosition = m_effect.position;
    place.entryCount = m_chain->entryCount();
    // The payload belongs to the event's mime data, so it is handed over while the event is still
    // being handled.
    m_chain->drop(place, *drag);
}

} // namespace velantro
