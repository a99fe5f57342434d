#include "VXToggleButton.h"

#include "VXPaint.h"
#include "VXPointerFeedback.h"

#include "core/common/ConnectionAttachment.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/style/VXFonts.h"
#include "core/controllers/ListSelectedController.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <stdexcept>

namespace velantro {

namespace {

constexpr int kGap = 6;
constexpr int kBarHeight = 2;

} // namespace

VXToggleButton::VXToggleButton(WindowContext& context, int index, QString title, QWidget* parent)
    : QWidget(parent), m_index(index), m_title(std::move(title)),
      m_connection(new ConnectionAttachment(context, this))
{
    m_connection->attach(
        [this](ConnectionAttachment& connection) {
            if (auto* tabs = connection.controller<ListSelectedController>())
                connection.connect(&tabs->selectedTab, &ObservableBase::changed,
                                   [this] { update(); });
            update();
        },
        [this] { update(); });
    if (!m_connection->controller<ListSelectedController>())
        throw std::logic_error("VXToggleButton needs a registered ListSelectedController");
    VXFonts& fonts = VXFonts::instance(context);
    m_titleSize = fonts.size14();
    const int measured = isSelected() ? fonts.size16() : fonts.size14();
    m_underlineWidth = QFontMetrics(pixelFont(measured, true)).horizontalAdvance(m_title) + 15;
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    VXPointerFeedback::track(*this);
}

bool VXToggleButton::isSelected() const
{
    const auto* tabs = m_connection->controller<ListSelectedController>();
    return tabs && tabs->selectedTab.get() == m_index;
}

QSize VXToggleButton::sizeHint() const
{
    const QFontMetrics metrics(pixelFont(m_titleSize, true));
    const int width = std::max(m_underlineWidth, metrics.horizontalAdvance(m_title));
    // paintEvent() stacks title, gap and bar from the same three heights, so a change to one must
    // be made in both places.
    return QSize(width, metrics.height() + kGap + kBarHeight);
}

void VXToggleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = pixelFont(m_titleSize, true);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    // Under the pointer the title lights up and an unselected tab shows a
    // faint bar; pressed, the title turns amber.
    const bool pressed = VXPointerFeedback::pressed(*this);
    const bool hovered = VXPointerFeedback::hovered(*this);
    painter.setPen(QColor::fromRgba(pressed ? kAccentColour : hovered ? 0xFFFFFFFF : kTextColour));
    const QRect titleRect(0, 0, width(), metrics.height());
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_title);
    const int x = (width() - m_underlineWidth) / 2;
    const QRect bar(x, metrics.height() + kGap, m_underlineWidth, kBarHeight);
    if (isSelected())
        painter.fillRect(bar, QColor::fromRgba(kAccentColour));
    else if (hovered || pressed)
        painter.fillRect(bar, QColor::fromRgba(0x66F4B755));
}

void VXToggleButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that took the press, even if the pointer has left it;
    // moving off the tab before letting go therefore cancels the click.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    auto* tabs = m_connection->controller<ListSelectedController>();
    if (!tabs)
        return;
    guarded("tab tap", [&] {
        // The index is stored before update() is called, so whatever update() triggers sees the
        // new tab.
        tabs->selectedTab.set(m_index);
        tabs->update();
    });
    update();
}

} // namespace velantro
