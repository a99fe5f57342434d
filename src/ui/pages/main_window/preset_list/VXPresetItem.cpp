#include "VXPresetItem.h"

#include "VXPresetListView.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/PresetListSourceRows.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/widgets/VXPicture.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace velantro {

namespace {

constexpr QRgb kPlainText = 0xFFCCCCCC;
constexpr QRgb kStyleText = 0xFF999999;
constexpr QRgb kMarkedBackground = 0xFF2B2C2E;
// Under the pointer and pressed: a shade lighter than the panel, one more
// while pressed; the row of an open menu takes the marked shade with an
// amber edge.
constexpr QRgb kHoverBackground = 0xFF1A1B1D;
constexpr QRgb kPressedBackground = 0xFF232426;
constexpr QRgb kMenuEdge = 0x99F4B755;
// A style under the pointer is framed as the field it is.
constexpr QRgb kStyleFrame = 0xFF555658;
constexpr QRgb kStyleHoverText = 0xFFCCCCCC;
constexpr QRgb kCheckBorder = 0xFF888888;
constexpr int kCheckSize = 16;
// Blank between the end of a name and the style beside it.
constexpr int kNameGap = 10;
const QString kHandlePicture = QStringLiteral("assets/image/common/list_icon_drag.png");

} // namespace

// Cells are taken from both ends and the name gets what is left. For a row 300 wide at x 0 with
// checkbox and handle: checkbox at 7, label 30 to 69, handle from 276, style 196 to 275, name from
// 70 with width 126.
VXPresetItem::Parts VXPresetItem::partsOf(const QRect& row, bool manageMode, bool dragHandles)
{
    Parts parts;
    int left = row.left();
    // QRect::right() is the last pixel inside the row, so one is added to get the edge that the
    // widths are subtracted from.
    int right = row.right() + 1;
    if (manageMode) {
        parts.checkbox = QRect(left + (kCheckCellWidth - kCheckSize) / 2,
                               row.top() + (row.height() - kCheckSize) / 2, kCheckSize, kCheckSize);
        left += kCheckCellWidth;
    }
    if (dragHandles) {
        parts.handle = QRect(right - kHandleCellWidth, row.top(), kHandleCellWidth, row.height());
        right -= kHandleCellWidth;
    }
    parts.label = QRect(left, row.top(), kLabelWidth, row.height());
    parts.style = QRect(right - kStyleWidth, row.top(), kStyleWidth, row.height());
    // A row too narrow for the fixed cells gives the name a width of 0 instead of a negative one.
    parts.name = QRect(parts.label.right() + 1, row.top(),
                       qMax(0, parts.style.left() - parts.label.right() - 1), row.height());
    return parts;
}

VXPresetItem::VXPresetItem(WindowContext& context, const VXPresetItemState& state, QObject* parent)
    : QStyledItemDelegate(parent), m_context(context), m_state(state)
{
}

QSize VXPresetItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height is the same for every row, which the view's uniform item sizes and its drag
    // arithmetic rely on.
    return QSize(option.rect.width(), kHeight);
}

void VXPresetItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const int presetIndex = index.data(PresetListSourceRows::IndexRole).toInt();
    const qint64 id = index.data(PresetListSourceRows::IdRole).toLongLong();
    const bool manage = m_state.manageMode();
    const bool marked = m_state.isMarkedRow(presetIndex, id);
    const Parts parts = partsOf(option.rect, manage, m_state.dragHandles());

    // What the pointer does to this row (not on the floating copy of a drag).
    using Part = VXPresetListView::Part;
    const auto* view = qobject_cast<const VXPresetListView*>(option.widget);
    const int position = index.row();
    const bool live = view && !view->isDragging();
    const bool hovered = live && view->hoveredPosition() == position;
    const bool pressed = live && view->pressedPosition() == position;
    const bool menuOpen = live && view->menuPosition() == position;
    const Part hoverPart = hovered ? view->hoveredPart() : Part::none;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if ((marked && !manage) || menuOpen)
        painter->fillRect(option.rect, QColor::fromRgba(kMarkedBackground));
    else if (pressed && view->pressedPart() != Part::handle)
        painter->fillRect(option.rect, QColor::fromRgba(kPressedBackground));
    else if (hovered)
        painter->fillRect(option.rect, QColor::fromRgba(kHoverBackground));
    if (menuOpen) {
        painter->setPen(QPen(QColor::fromRgba(kMenuEdge), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5));
    }

    if (manage) {
        const QRectF box = QRectF(parts.checkbox).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(QPen(QColor::fromRgba(marked ? kAccentColour : kCheckBorder), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box, 2, 2);
        if (marked) {
            QPainterPath tick;
            tick.moveTo(box.left() + 3.5, box.center().y());
            tick.lineTo(box.left() + 6.5, box.bottom() - 4);
            tick.lineTo(box.right() - 3, box.top() + 4);
            painter->setPen(QPen(QColor::fromRgba(kAccentColour), 2, Qt::SolidLine, Qt::RoundCap,
                                 Qt::RoundJoin));
            painter->drawPath(tick);
        }
    }

    const QColor text = QColor::fromRgba(m_state.isSelectedRow(id) ? kAccentColour : kPlainText);
    VXFonts& fonts = VXFonts::instance(m_context);
    painter->setFont(pixelFont(fonts.size14()));
    painter->setPen(text);
    painter->drawText(parts.label, Qt::AlignCenter | Qt::TextSingleLine,
                      index.data(PresetListSourceRows::LabelRole).toString());
    const QRect nameBox = parts.name.adjusted(4, 0, -kNameGap, 0);
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      shownName(painter->fontMetrics(),
                                index.data(PresetListSourceRows::NameRole).toString(),
                                m_state.showsModifiedMark(id), nameBox.width()));

    painter->setFont(pixelFont(fonts.size13()));
    const bool styleHovered = hoverPart == Part::style;
    if (styleHovered) {
        painter->setPen(QPen(QColor::fromRgba(kStyleFrame), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(parts.style).adjusted(0.5, 5.5, -4.5, -5.5), 3, 3);
    }
    painter->setPen(QColor::fromRgba(styleHovered ? kStyleHoverText : kStyleText));
    const QString style =
        m_state.shownStyle(presetIndex, index.data(PresetListSourceRows::StyleRole).toString());
    painter->drawText(parts.style.adjusted(4, 0, -4, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, style);

    if (!parts.handle.isEmpty()) {
        const QSize size(20, 20);
        const QRect at(parts.handle.center() - QPoint(size.width() / 2, size.height() / 2), size);
        const bool handlePressed = pressed && view->pressedPart() == Part::handle;
        if (hoverPart == Part::handle || handlePressed) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor::fromRgba(handlePressed ? VXPointerFeedback::kPressVeil
                                                             : VXPointerFeedback::kHoverVeil));
            painter->drawRoundedRect(QRectF(at).adjusted(-2, -2, 2, 2), 3, 3);
        }
        painter->drawPixmap(
            at, vxPicture(kHandlePicture, size, painter->device()->devicePixelRatioF()));
    }
    painter->restore();
}

QString VXPresetItem::shownName(const QFontMetrics& metrics, const QString& name, bool modified,
                                int width)
{
    const QString mark = modified ? QStringLiteral(" *") : QString();
    if (metrics.horizontalAdvance(name + mark) <= width)
        return name + mark;
    return metrics.elidedText(name, Qt::ElideRight, width - metrics.horizontalAdvance(mark)) + mark;
}

QString VXPresetItem::fullName(const QModelIndex& index) const
{
    return index.data(PresetListSourceRows::NameRole).toString();
}

bool VXPresetItem::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                             const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Parts parts = partsOf(option.rect, m_state.manageMode(), m_state.dragHandles());
    const QRect nameBox = parts.name.adjusted(4, 0, -kNameGap, 0);
    const QString name = fullName(index);
    const QFontMetrics metrics(pixelFont(VXFonts::instance(m_context).size14()));
    const qint64 id = index.data(PresetListSourceRows::IdRole).toLongLong();
    const bool cut = shownName(metrics, name, m_state.showsModifiedMark(id), nameBox.width()) !=
                     name + (m_state.showsModifiedMark(id) ? QStringLiteral(" *") : QString());
    if (cut && nameBox.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), name, view->viewport(), nameBox);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

} // namespace velantro
