/*
 * Places a context menu card by arithmetic alone, first its height and then its rectangle.
 */
#include "ContextMenuPlacement.h"

#include <algorithm>

namespace velantro {

qreal contextMenuHeight(int itemCount, int measuredCount, qreal measuredSum, qreal windowHeight)
{
    const qreal estimate = 2 * kContextMenuInset + measuredSum +
                           kContextMenuItemEstimate * std::max(0, itemCount - measuredCount);
    return std::min(estimate, windowHeight);
}

QRectF contextMenuRect(QPointF pointer, QSizeF window, qreal width, qreal height)
{
    qreal left = pointer.x();
    const qreal rightGap = window.width() - pointer.x() - width;
    if (rightGap < 0)
        left += rightGap;
    qreal top = pointer.y();
    // With the height capped at the window's, a shifted top cannot be negative: window 600,
    // pointer 500, height 200 gives a gap of -100 and top 400.
    const qreal bottomGap = window.height() - pointer.y() - height;
    if (bottomGap < 0)
        top += bottomGap;
    return QRectF(left, top, width, height);
}

} // namespace velantro
