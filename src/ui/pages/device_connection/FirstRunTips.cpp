#include "FirstRunTips.h"

#include "ScreenParts.h"
#include "core/common/Guard.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "ui/pages/main_window/preset_list/VXPresetItem.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/WindowFit.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr QRgb kAccent = 0xFFF4B755;
constexpr QRgb kText = 0xFFCCCCCC;
constexpr QRgb kBacking = 0xF0161719;
constexpr QRgb kDim = 0xB8000000;
constexpr int kBoxMargin = 4;
constexpr int kPaddingX = 14;
constexpr int kPaddingY = 8;
constexpr int kGap = 28;         // between a box and its text, and between texts
constexpr int kTextWidth = 640;  // longest line before a text wraps
constexpr int kReach = 2 * kGap; // room for a pointer from the edge to a text

const QString kMenuTip = QStringLiteral("Menu: global settings, EQ, firmware, help and language");
const QString kDragTip = QStringLiteral("Drag a preset by its handle to move it");
const QString kRowTip = QStringLiteral("Right-click a preset to rename, copy, paste or delete it");
const QString kWelcome = QStringLiteral("Welcome to Velantro Studio");

QFont tipFont()
{
    return vxFont(20);
}

QFont welcomeFont()
{
    return vxFont(30);
}

// The backing of `text` in `font`, wrapped to `width`, with its top left at `topLeft`.
QRect backingAt(const QString& text, const QFont& font, int width, QPoint topLeft)
{
    const QRect lines = QFontMetrics(font).boundingRect(QRect(0, 0, width, 10000),
                                                        Qt::TextWordWrap | Qt::AlignLeft, text);
    return QRect(topLeft, lines.size() + QSize(2 * kPaddingX, 2 * kPaddingY));
}

int textWidthIn(int room)
{
    return std::max(160, std::min(kTextWidth, room - 2 * kPaddingX));
}

QRect inside(QRect r, const QRect& bounds)
{
    r.moveRight(std::min(r.right(), bounds.right()));
    r.moveBottom(std::min(r.bottom(), bounds.bottom()));
    r.moveLeft(std::max(r.left(), bounds.left()));
    r.moveTop(std::max(r.top(), bounds.top()));
    return r;
}

// The room for the text of a control that lies outside `area`: clear of the
// edges it lies beyond, so that a pointer can come in from there.
QRect roomFacing(const QRect& area, const QRect& box)
{
    QRect room = area;
    if (box.left() > area.right())
        room.setRight(area.right() - kReach);
    if (box.right() < area.left())
        room.setLeft(area.left() + kReach);
    if (box.top() > area.bottom())
        room.setBottom(area.bottom() - kReach);
    if (box.bottom() < area.top())
        room.setTop(area.top() + kReach);
    return room;
}

// The point of the edge of `shown` nearest to `box`.
QPointF edgeTowards(const QRect& shown, const QRect& box)
{
    const QPoint centre = box.center();
    return QPointF(std::clamp(centre.x(), shown.left(), shown.right() + 1),
                   std::clamp(centre.y(), shown.top(), shown.bottom() + 1));
}

void drawPointer(QPainter& painter, QPointF from, QPointF to)
{
    // A curve leaving the box straight and meeting the text sideways.
    const QPointF c1(from.x() + (to.x() - from.x()) * 0.1, from.y() + (to.y() - from.y()) * 0.7);
    const QPointF c2(from.x() + (to.x() - from.x()) * 0.5, to.y());
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(QColor::fromRgba(kAccent), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    const QPointF direction = to - c2;
    const double length = std::hypot(direction.x(), direction.y());
    if (length <= 0)
        return;
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF back = to - unit * 10;
    painter.drawPolyline(QPolygonF({back + normal * 7, to, back - normal * 7}));
}

} // namespace

FirstRunTips::FirstRunTips(WindowContext& context, QWidget& page, std::function<void()> onOk,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_page(&page)
{
    setObjectName(QStringLiteral("firstRunTips"));
    m_ok = new QPushButton(vxTr(context, QStringLiteral("OK")), this);
    m_ok->setObjectName(QStringLiteral("tipsOkButton"));
    m_ok->setFixedSize(80, 40);
    m_ok->setFont(vxFont(VXFonts::instance(context).size16()));
    m_ok->setCursor(Qt::PointingHandCursor);
    m_ok->setStyleSheet(
        QStringLiteral("QPushButton { border: none; color: #CCCCCC; border-image: url(:/%1); }")
            .arg(screen::kOkPlate));
    connect(m_ok, &QPushButton::clicked, this,
            [onOk = std::move(onOk)] { guarded("tips OK", onOk); });
    watchControls();
}

void FirstRunTips::watchControls()
{
    if (!m_page)
        return;
    // Whatever moves a control moves its tip.
    const auto watch = [this](QWidget* widget) {
        if (widget)
            widget->installEventFilter(this);
    };
    watch(m_page->findChild<QWidget*>(QStringLiteral("VXMenuButton")));
    if (auto* rows = m_page->findChild<QListView*>(QStringLiteral("presetRows"))) {
        watch(rows);
        watch(rows->viewport());
        connect(rows->verticalScrollBar(), &QScrollBar::valueChanged, this,
                qOverload<>(&QWidget::update));
        if (QAbstractItemModel* model = rows->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
            connect(model, &QAbstractItemModel::layoutChanged, this, qOverload<>(&QWidget::update));
            connect(model, &QAbstractItemModel::rowsInserted, this, qOverload<>(&QWidget::update));
            connect(model, &QAbstractItemModel::rowsRemoved, this, qOverload<>(&QWidget::update));
        }
    }
}

void FirstRunTips::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Where the window is smaller than the page, the page scrolls under a
    // view: the tips keep to the part that view shows.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        outer->installEventFilter(this);
        if (outer->isWindow())
            break;
    }
    placeOk();
}

QRect FirstRunTips::shownPart() const
{
    const QRect shown = shownByParents(*this, rect());
    return shown.isEmpty() ? rect() : shown;
}

void FirstRunTips::placeOk()
{
    const QRect shown = shownPart();
    m_ok->move(shown.left() + (shown.width() + 40) / 2, shown.bottom() + 1 - 40 - m_ok->height());
}

bool FirstRunTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isAncestorOf(this))
            placeOk();
        update();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QList<FirstRunTips::Tip> FirstRunTips::layout() const
{
    QList<Tip> tips;
    const QRect shown = shownPart();
    const QRect area = shown.adjusted(8, 8, -8, -8);
    const auto shownRect = [this](const QWidget* widget, const QRect& local) {
        return QRect(mapFromGlobal(widget->mapToGlobal(local.topLeft())), local.size());
    };
    const QFont font = tipFont();
    const QString welcome = vxTr(m_context, kWelcome);

    // The preset list column: the texts of its tips stand right of it.
    QListView* rows =
        m_page ? m_page->findChild<QListView*>(QStringLiteral("presetRows")) : nullptr;
    const bool rowsShown = rows && rows->isVisible();
    int textLeft = area.left() + 320;
    if (rowsShown && rows->parentWidget())
        textLeft = shownRect(rows->parentWidget(), rows->parentWidget()->rect()).right() + 48;

    // The menu button, its text below left of it.
    Tip menu;
    QWidget* button =
        m_page ? m_page->findChild<QWidget*>(QStringLiteral("VXMenuButton")) : nullptr;
    int below = area.top();
    if (button && button->isVisible()) {
        menu.text = vxTr(m_context, kMenuTip);
        menu.box = shownRect(button, button->rect())
                       .adjusted(-kBoxMargin, -kBoxMargin, kBoxMargin, kBoxMargin);
        const int right = menu.box.center().x() - 40;
        const int width = textWidthIn(right - std::max(area.left(), textLeft - 48));
        QRect backing = backingAt(menu.text, font, width, QPoint());
        backing.moveTopRight(QPoint(right, menu.box.bottom() + kGap + 8));
        menu.backing = inside(backing, roomFacing(area, menu.box));
        menu.from = menu.box.intersects(shown)
                        ? QPointF(menu.box.center().x(), menu.box.bottom() + 2)
                        : edgeTowards(shown, menu.box);
        menu.to = QPointF(menu.backing.right() + 6, menu.backing.center().y());
        below = menu.backing.bottom();
    }

    // The welcome line, centred over the editing area.
    Tip hello;
    hello.text = welcome;
    {
        const int room = area.right() - std::max(area.left(), textLeft - 48);
        QRect backing =
            backingAt(welcome, welcomeFont(), std::max(160, room - 2 * kPaddingX), QPoint());
        backing.moveTop(below + kGap);
        backing.moveLeft((std::max(area.left(), textLeft - 48) + area.right() - backing.width()) /
                         2);
        hello.backing = inside(backing, area);
        below = hello.backing.bottom();
    }
    tips << hello;
    if (!menu.text.isEmpty())
        tips << menu;

    // A preset's drag handle and a preset row: the first two rows shown.
    if (rowsShown && rows->model()) {
        const QAbstractItemModel* model = rows->model();
        const QRect viewport = rows->viewport()->rect();
        QList<QRect> shownRows;
        for (int row = 0; row < model->rowCount() && shownRows.size() < 2; ++row) {
            const QRect r = rows->visualRect(model->index(row, 0));
            if (viewport.contains(r))
                shownRows << r;
        }
        const auto* item = qobject_cast<const VXPresetItem*>(rows->itemDelegate());
        const bool handles = item && item->state().dragHandles() && !item->state().manageMode();
        const int width = textWidthIn(area.right() - textLeft);
        const auto pointed = [&](const QString& key, const QRect& local) {
            Tip tip;
            tip.text = vxTr(m_context, key);
            tip.box =
                shownRect(rows->viewport(), local)
                    .adjusted(-kBoxMargin + 1, -kBoxMargin + 1, kBoxMargin - 1, kBoxMargin - 1);
            QRect backing = backingAt(tip.text, font, width, QPoint(textLeft, 0));
            backing.moveTop(std::max(below + kGap, tip.box.bottom() + kGap));
            tip.backing = inside(backing, roomFacing(area, tip.box));
            tip.from = tip.box.intersects(shown)
                           ? QPointF(tip.box.right() + 2, tip.box.center().y())
                           : edgeTowards(shown, tip.box);
            tip.to = QPointF(tip.backing.left() - 6, tip.backing.center().y());
            below = tip.backing.bottom();
            tips << tip;
        };
        if (!shownRows.isEmpty() && handles) {
            const QRect handle = VXPresetItem::partsOf(shownRows.first(), false, true).handle;
            pointed(kDragTip, handle);
        }
        if (shownRows.size() > 1 || (!handles && !shownRows.isEmpty()))
            pointed(kRowTip, shownRows.last());
    }
    return tips;
}

void FirstRunTips::resizeEvent(QResizeEvent*)
{
    placeOk();
}

void FirstRunTips::paintEvent(QPaintEvent*)
{
    const QList<Tip> tips = layout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The page dimmed, the explained controls left clear.
    QPainterPath dim;
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(rect());
    for (const Tip& tip : tips)
        if (!tip.box.isEmpty())
            dim.addRoundedRect(tip.box, 4, 4);
    painter.fillPath(dim, QColor::fromRgba(kDim));

    for (const Tip& tip : tips) {
        const bool isWelcome = tip.box.isEmpty();
        if (!isWelcome) {
            QPen dashed(QColor::fromRgba(kAccent), 2);
            dashed.setDashPattern({3, 2});
            painter.setPen(dashed);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(tip.box).adjusted(1, 1, -1, -1), 4, 4);
            drawPointer(painter, tip.from, tip.to);
        }
        painter.setPen(QPen(QColor::fromRgba(isWelcome ? 0x00000000 : 0x80F4B755), 1));
        painter.setBrush(QColor::fromRgba(isWelcome ? 0xD0161719 : kBacking));
        painter.drawRoundedRect(QRectF(tip.backing).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.setFont(isWelcome ? welcomeFont() : tipFont());
        painter.setPen(QColor::fromRgba(isWelcome ? kAccent : kText));
        painter.drawText(tip.backing.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY),
                         Qt::TextWordWrap | (isWelcome ? Qt::AlignHCenter : Qt::AlignLeft) |
                             Qt::AlignVCenter,
                         tip.text);
    }
}

} // namespace velantro
