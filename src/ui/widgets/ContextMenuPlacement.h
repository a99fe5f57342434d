#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velantro {

// Vertical inset above the first and below the last menu item.
constexpr qreal kContextMenuInset = 8;
// Height assumed for an item that has not been measured yet.
constexpr qreal kContextMenuItemEstimate = 24;

// The card's height: both insets, the measured heights, the estimate for every
// item not measured yet; never more than the window's height.
qreal contextMenuHeight(int itemCount, int measuredCount, qreal measuredSum, qreal windowHeight);

// The card's rectangle in window coordinates: at the pointer, moved left or up
// by as much as it would pass the window's right or bottom edge.
QRectF contextMenuRect(QPointF pointer, QSizeF window, qreal width, qreal height);

} // namespace velantro
