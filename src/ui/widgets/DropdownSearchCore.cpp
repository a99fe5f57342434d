#include "DropdownSearchCore.h"

#include "DropdownPlacement.h"
#include "VXAppFont.h"
#include "VXPicture.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "ui/navigator/VXNavigator.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace velantro {

namespace {

// Lower limit for the popup's height, even if the options ask for less; only a lower overlay goes
// below it.
constexpr int kMinPopupHeight = 48;
constexpr int kRowHeight = 32;
constexpr int kArrowMaxWidth = 30;

// The text in the box: one line, cut with an ellipsis when the box is too
// narrow (translations run longer than the English); text() stays whole.
class ShownTextLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, int(alignment()),
                         fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
    }
};

// The list panel: every item one row, filled one event-loop turn after it is
// first shown and scrolled to the current choice; "No data found" when there
// are none.
class SelectionWidget : public QWidget {
public:
    SelectionWidget(const QStringList& texts, int selected, const DropdownTextStyle& style,
                    std::function<void(int)> choose, QWidget* parent)
        : QWidget(parent), m_texts(texts), m_selected(selected), m_choose(std::move(choose))
    {
        setObjectName(QStringLiteral("SelectionWidget"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        if (texts.isEmpty()) {
            auto* empty = new QLabel(QStringLiteral("No data found"), this);
            empty->setObjectName(QStringLiteral("noData"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setFont(vxFont(style.pixelSize));
            empty->setStyleSheet(
                QStringLiteral("color: %1;").arg(style.color.name(QColor::HexArgb)));
            column->addWidget(empty);
            return;
        }
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("rows"));
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_list->setMouseTracking(true);
        m_list->setFont(vxFont(style.pixelSize));
        m_list->setStyleSheet(
            QStringLiteral("QListWidget { background: #181819; color: %1; outline: none;"
                           " border: 1px solid #3A3B3D; }"
                           // The padding takes only with a box property beside it.
                           "QListWidget::item { height: %2px; padding-left: 10px; border: none; }"
                           "QListWidget::item:hover { background: #333333; }"
                           "QListWidget::item:selected { background: transparent; color: %1; }"
                           "QScrollBar:vertical { background: #181819; width: 8px; }"
                           "QScrollBar::handle:vertical { background: #404040; border-radius: 4px; "
                           "min-height: 20px; }"
                           "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
                .arg(style.color.name(QColor::HexArgb))
                .arg(kRowHeight));
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            guarded("drop-down row", [&] { m_choose(m_list->row(item)); });
        });
        column->addWidget(m_list);
    }

    QListWidget* rows() const { return m_list; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (!m_list || m_filled)
            return;
        m_filled = true;
        QTimer::singleShot(0, this, [this] {
            for (const QString& text : m_texts)
                m_list->addItem(text);
            if (QListWidgetItem* current = m_list->item(m_selected))
                m_list->scrollToItem(current, QAbstractItemView::PositionAtCenter);
        });
    }

private:
    QStringList m_texts;
    int m_selected = -1;
    std::function<void(int)> m_choose;
    QListWidget* m_list = nullptr;
    bool m_filled = false;
};

// The popup's background, with a soft shadow below it. The widget owns the effect.
class PopupCard : public QWidget {
public:
    explicit PopupCard(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("DropdownPopup"));
#ifndef Q_OS_MACOS
        setAccessibleName(QStringLiteral("Popup menu"));
#endif
        auto* shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 4);
        shadow->setColor(QColor(0, 0, 0, 160));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFF181819));
    }
};

} // namespace

QWidget* DropdownSearchIcon(QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("DropdownSearchIcon"));
    icon->setFixedSize(20, 20);
    vxShowPicture(icon, QStringLiteral("assets/image/common/icon_dropdown.png"), QSize(20, 20),
                  Qt::white);
    return icon;
}

DropdownSearchCore::DropdownSearchCore(WindowContext& context, QWidget* arrowIcon,
                                       DropdownTextStyle popupTextStyle, DropdownOptions options,
                                       QWidget* parent)
    : QWidget(parent), m_context(context), m_popupTextStyle(popupTextStyle),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("DropdownSearch"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    auto* textBox = new QWidget(this);
    auto* textRow = new QHBoxLayout(textBox);
    textRow->setContentsMargins(0, 0, 0, 0);
    m_text = new ShownTextLabel(textBox);
    m_text->setObjectName(QStringLiteral("shownText"));
    m_text->setTextFormat(Qt::PlainText);
    textRow->addWidget(m_text);
    row->addWidget(textBox, 1);
    m_arrowBox = new QWidget(this);
    m_arrowBox->setObjectName(QStringLiteral("arrowButton"));
    m_arrowBox->setMaximumWidth(kArrowMaxWidth);
    auto* arrowRow = new QHBoxLayout(m_arrowBox);
    arrowRow->setContentsMargins(0, 0, 0, 0);
    m_arrow = arrowIcon;
    m_arrow->setParent(m_arrowBox);
    arrowRow->addWidget(m_arrow, 0, Qt::AlignCenter);
    // The arrow's place stays reserved while the arrow is hidden.
    m_arrowBox->setMinimumWidth(m_arrow->sizeHint().width());
    row->addWidget(m_arrowBox);
    setCoreOptions(popupTextStyle, m_options);
}

// A popup must not stay open without its field, since its rows call choose on this object.
DropdownSearchCore::~DropdownSearchCore()
{
    if (m_route)
        m_route->close();
}

// Applies new options to the field itself. An open popup keeps the text style, width and height it
// was opened with; the new ones count from the next opening.
void DropdownSearchCore::setCoreOptions(DropdownTextStyle popupTextStyle, DropdownOptions options)
{
    m_popupTextStyle = popupTextStyle;
    m_options = std::move(options);
    layout()->setContentsMargins(m_options.decoration.contentPadding);
    // The cast relies on the constructor having given the text box a QHBoxLayout. This padding
    // surrounds the text alone, while contentPadding above surrounds the text and the arrow.
    static_cast<QHBoxLayout*>(m_text->parentWidget()->layout())
        ->setContentsMargins(m_options.padding);
    m_text->setFont(vxFont(m_options.dfTextStyle.pixelSize));
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, m_options.dfTextStyle.color);
    m_text->setPalette(palette);
    updateArrow();
    update();
}

void DropdownSearchCore::setShownText(const QString& text)
{
    m_text->setText(text);
}

QString DropdownSearchCore::shownText() const
{
    return m_text->text();
}

// A hidden drop-down button still appears while the mouse is over the field.
void DropdownSearchCore::updateArrow()
{
    m_arrow->setVisible(!m_options.hideDropDownButton || m_hover);
}

// Acts on real changes only, so choose and the closed handler can both call it with false and
// listeners get one openChanged.
void DropdownSearchCore::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    update();
    emit openChanged(open);
}

void DropdownSearchCore::openPopup()
{
    VXNavigator* navigator = VXNavigator::of(this);
    if (!navigator)
        navigator = rootNavigator(m_context);
    if (!navigator || !navigator->host() || m_route)
        return;
    // The popup's route takes the focus (a field under it loses it, as on a
    // click elsewhere) and gives it back when it closes.
    if (!m_open)
        setOpen(true);
    QWidget* host = navigator->host();
    auto* card = new PopupCard;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    const QStringList texts = rowTexts();
    auto* panel = new SelectionWidget(
        texts, selectedRow(), m_popupTextStyle, [this](int index) { choose(index); }, card);
    column->addWidget(panel);

    const int width = int(std::ceil(m_options.popupMenuWidth.value_or(this->width())));
    // As tall as its rows, up to the field's largest height: two rows leave
    // no blank band and need no scroll bar.
    const qreal listHeight = std::min<qreal>(m_options.maxHeight, texts.size() * kRowHeight + 2);
    QPointer<DropdownSearchCore> self(this);
    VXRouteOptions routeOptions;
    routeOptions.barrierDismissible = true;
    routeOptions.enterMs = 120;
    routeOptions.exitMs = 80;
    VXRoute* route = navigator->push(nullptr, routeOptions);
    route->setAccessibleName(QStringLiteral("Dismiss"));
    route->setPlacement([self, host, width, listHeight](const QSize& overlay, const QSize&) {
        const int w = std::clamp(width, 2, qMax(2, overlay.width()));
        const int h = std::clamp(
            qMax(kMinPopupHeight, int(std::ceil(qMin(listHeight, qreal(overlay.height()))))), 0,
            overlay.height());
        if (!self)
            return QRect(0, 0, w, h);
        const QRect box(self->mapTo(host, QPoint(0, 0)), self->size());
        const QPoint at = dropdownPopupPosition(dropdownAnchor(box, overlay), overlay, QSize(w, h),
                                                self->layoutDirection());
        return QRect(at, QSize(w, h));
    });
    route->setContent(card);
    m_route = route;
    connect(route, &VXRoute::closed, this, [this, route] {
        if (m_route == route)
            m_route = nullptr;
        setOpen(false);
    });
}

void DropdownSearchCore::choose(int index)
{
    // Close our own popup, whatever else lies above it.
    if (m_route)
        m_route->close();
    // The popup has been told to close by now, so a handler that opens something else does not
    // compete with it.
    rowChosen(index);
    setOpen(false);
}

// Does nothing when no popup is open. The open state is reset by the route's closed signal, not
// here.
void DropdownSearchCore::closeDropDownSearch()
{
    if (m_open && m_route)
        m_route->close();
}

void DropdownSearchCore::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DropdownDecoration& d = m_options.decoration;
    const QColor border = m_open ? d.focusedBorder : d.border;
    const int borderWidth = m_open ? d.focusedBorderWidth : d.borderWidth;
    const int radius = m_open ? d.focusedRadius : d.radius;
    QColor fill = d.fill;
    if (m_hover && fill.alpha() == 0)
        fill = QColor(255, 255, 255, 14); // hover highlight on a bare box
    painter.setBrush(fill);
    painter.setPen(border.alpha() ? QPen(border, borderWidth) : Qt::NoPen);
    // Half the pen's width keeps the border inside the widget: a 2-pixel border is drawn on a path
    // 1 pixel in.
    const qreal inset = border.alpha() ? borderWidth / 2.0 : 0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}

void DropdownSearchCore::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps presses of other buttons from reaching the parent as well, though only the
    // left one opens the popup.
    event->accept();
    if (event->button() == Qt::LeftButton)
        guarded("drop-down open", [&] { openPopup(); });
}

void DropdownSearchCore::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Hover affects both the arrow's visibility and the fill of a bare box, so the arrow is
    // updated and a repaint requested.
    m_hover = true;
    updateArrow();
    update();
}

void DropdownSearchCore::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    updateArrow();
    update();
}

} // namespace velantro
