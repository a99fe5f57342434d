#include "EffectChainMenus.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/EffectController.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/ContextMenu.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace velantro {

namespace {

constexpr int kRowHeight = 48;
constexpr int kSubmenuRowHeight = 30;
constexpr int kIconSize = 20;
constexpr int kItemMenuWidth = 140;
constexpr int kHalfMenuWidth = 120;
// submenuPoint uses this width to choose a side before the submenu exists, so it must stay the
// width that showAddSubmenu passes on.
constexpr int kSubmenuWidth = 120;

const QString kCopyIcon = QStringLiteral("assets/image/common/dropdown_icon_copy.png");
const QString kPasteIcon = QStringLiteral("assets/image/common/dropdown_icon_paste.png");
const QString kDeleteIcon = QStringLiteral("assets/image/common/dropdown_icon_delete.png");
const QString kAddIcon = QStringLiteral("assets/image/common/dropdown_icon_add.png");

// Decides the colour alone. Whether a grey row still reacts is up to the caller: the item menu
// gives it an empty action, the half menu keeps a working one.
QRgb pasteColour(const EffectController& controller)
{
    return controller.copiedEffect() ? kMenuTextColour : kMenuGreyColour;
}

// A choice closes its menu at once and then runs (a paste does not hold the
// menu open while it waits for the pedal).
std::function<void()> closingThen(VXRoute& route, std::function<void()> action)
{
    // The route is tracked, not owned. If the menu has already gone by the time the row is
    // clicked, closing is skipped and the action still runs.
    QPointer<VXRoute> menu(&route);
    return [menu, action = std::move(action)] {
        if (menu)
            menu->close();
        action();
    };
}

} // namespace

ChainMenuRow::ChainMenuRow(WindowContext& context, const QString& icon, const QString& label,
                           QRgb colour, int height, std::function<void()> action, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_colour(colour),
      m_fontSize(VXFonts::instance(context).size14()), m_action(std::move(action))
{
    setObjectName(QStringLiteral("menuRow"));
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
}

void ChainMenuRow::trigger()
{
    // An empty action makes the row inert, though it still highlights and shows the hand cursor.
    if (m_action)
        m_action();
}

void ChainMenuRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hovered)
        painter.fillRect(rect(), QColor::fromRgba(0x14FFFFFF));
    int x = 14;
    if (!m_icon.isEmpty()) {
        painter.drawPixmap(QRect(x, (height() - kIconSize) / 2, kIconSize, kIconSize),
                           vxTintedPicture(m_icon, QSize(kIconSize, kIconSize),
                                           QColor::fromRgba(m_colour), devicePixelRatioF()));
        x += kIconSize + 10;
    }
    int right = width() - 8;
    if (m_opensSubmenu) {
        // A small chevron pointing right, as the application menu's submenus.
        const QPointF tip(width() - 12, height() / 2.0);
        QPainterPath chevron;
        chevron.moveTo(tip + QPointF(-3.5, -4.5));
        chevron.lineTo(tip);
        chevron.lineTo(tip + QPointF(-3.5, 4.5));
        painter.setPen(
            QPen(QColor::fromRgba(m_colour), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(chevron);
        right = width() - 22;
    }
    painter.setPen(QColor::fromRgba(m_colour));
    painter.setFont(vxFont(m_fontSize));
    painter.drawText(QRect(x, 0, right - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

void ChainMenuRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt keeps sending mouse events to the widget where the button went down, so the release can
    // arrive with the pointer elsewhere. The rect test lets the user cancel by sliding off the
    // row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        trigger();
}

void ChainMenuRow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void ChainMenuRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    update();
}

VXRoute* showEffectItemMenu(WindowContext& context, EffectController& controller,
                            const Effect& effect, QPointF pointer)
{
    // The lambdas below copy the effect, so Copy and Delete act on the entry as it was when the
    // menu opened, even if the item that opened it has been rebuilt since.
    QPointer<EffectController> chain(&controller);
    return showContextMenu(
        context, pointer,
        [&context, chain, effect](VXRoute& route) -> QList<QWidget*> {
            if (!chain)
                return {};
            // Read once while the rows are built, together with pasteColour, so the grey colour
            // and the missing action agree. A copy made later does not change an open menu.
            const bool copied = chain->copiedEffect().has_value();
            return {
                new ChainMenuRow(context, kCopyIcon, vxTr(context, QStringLiteral("Copy")),
                                 kMenuTextColour, kRowHeight,
                                 closingThen(route,
                                             [chain, effect] {
                                                 // Tested again at the click, because the controller
                                                 // may have gone since the rows were built.
                                                 if (chain)
                                                     chain->copyEffect(effect);
                                             })),
                new ChainMenuRow(context, kPasteIcon, vxTr(context, QStringLiteral("Paste")),
                                 pasteColour(*chain), kRowHeight,
                                 copied
                                     ? closingThen(route,
                                                   [chain, effect] {
                                                       // Paste needs just the position, since the copied
                                                       // effect replaces whatever stands there.
                                                       if (chain)
                                                           chain->pasteCoverEffect(effect.position);
                                                   })
                                     : std::function<void()>{}),
                new ChainMenuRow(context, kDeleteIcon, vxTr(context, QStringLiteral("Delete")),
                                 kMenuDeleteColour, kRowHeight,
                                 closingThen(route,
                                             [chain, effect] {
                                                 if (chain)
                                                     chain->removeEffect(effect);
                                             })),
            };
        },
        kItemMenuWidth);
}

namespace {

// Beside the Add row, on its right where the window has room, else on its
// left, so the submenu never covers the menu it belongs to.
QPointF submenuPoint(WindowContext& context, const QPointer<ChainMenuRow>& row, QPointF fallback)
{
    // Without the row or a host to measure against, the submenu opens one half-menu width to the
    // right of the pointer.
    VXNavigator* navigator = rootNavigator(context);
    if (!row || !navigator || !navigator->host())
        return fallback + QPointF(kHalfMenuWidth, 0);
    QWidget* host = navigator->host();
    const QPoint topLeft = row->mapTo(host, QPoint(0, 0));
    // In a host 1000 wide, a 120 wide row at x 700 needs 700 + 120 + 120 = 940, so the submenu
    // opens at 820. At x 800 it would need 1040, so it opens on the left at 800 - 120 = 680.
    if (topLeft.x() + row->width() + kSubmenuWidth <= host->width())
        return QPointF(topLeft.x() + row->width(), topLeft.y());
    // The lower bound of 0 keeps the submenu's left edge inside a narrow window.
    return QPointF(std::max(0, topLeft.x() - kSubmenuWidth), topLeft.y());
}

void showAddSubmenu(WindowContext& context, QPointer<EffectController> chain, bool rightHalf,
                    QPointF pointer, QPointer<VXRoute> parentMenu)
{
    showContextMenu(
        context, pointer,
        [&context, chain, rightHalf, parentMenu](VXRoute& route) {
            QList<QWidget*> rows;
            const QStringList& names = moduleCategoryNames();
            // The index goes to newEffectOfCategory as the category number, so the order of the
            // names carries meaning and must not be sorted for display.
            for (int i = 0; i < names.size(); ++i) {
                // Category names are shown as the pedal names them, untranslated.
                rows << new ChainMenuRow(
                    context, QString(), names[i], 0xFFFFFFFF, kSubmenuRowHeight,
                    closingThen(route, [&context, chain, rightHalf, parentMenu, i] {
                        // closingThen has closed the submenu by now. The half menu below it is
                        // closed here, before the controller test, so both go away even when there
                        // is nothing left to add to.
                        if (parentMenu)
                            parentMenu->close();
                        if (!chain)
                            return;
                        const Effect e =
                            newEffectOfCategory(context.service<VXModelManagerCenter>(), i);
                        if (rightHalf)
                            chain->addEffect(e);
                        else
                            chain->insertEffect(e, 0);
                    }));
            }
            return rows;
        },
        kSubmenuWidth);
}

} // namespace

VXRoute* showChainHalfMenu(WindowContext& context, EffectController& controller, bool rightHalf,
                           QPointF pointer)
{
    QPointer<EffectController> chain(&controller);
    return showContextMenu(
        context, pointer,
        [&context, chain, rightHalf, pointer](VXRoute& route) -> QList<QWidget*> {
            if (!chain)
                return {};
            QPointer<VXRoute> menu(&route);
            auto* add = new ChainMenuRow(context, kAddIcon, vxTr(context, QStringLiteral("Add")),
                                         kMenuTextColour, kRowHeight, {});
            add->setOpensSubmenu(true);
            QPointer<ChainMenuRow> addRow(add);
            add->setAction([&context, chain, rightHalf, pointer, menu, addRow] {
                showAddSubmenu(context, chain, rightHalf, submenuPoint(context, addRow, pointer),
                               menu);
            });
            return {
                add,
                // Runs also with nothing copied: the controller then only
                // checks for a full chain.
                new ChainMenuRow(context, kPasteIcon, vxTr(context, QStringLiteral("Paste")),
                                 pasteColour(*chain), kRowHeight,
                                 closingThen(route,
                                             [chain, rightHalf] {
                                                 if (!chain)
                                                     return;
                                                 chain->pasteInsertEffect(
                                                     rightHalf ? int(chain->effectList.size()) : 0);
                                             })),
            };
        },
        kHalfMenuWidth);
}

} // namespace velantro
