/*
 * Turns a box into distances from the overlay's sides, then into a popup corner; a popup no larger
 * than the overlay ends up inside it.
 */
#include "DropdownPlacement.h"

namespace velantro {

DropdownAnchor dropdownAnchor(const QRect& box, const QSize& overlay)
{
    const int bottomEdge = box.y() + box.height();
    return {box.x(), bottomEdge, overlay.width() - (box.x() + box.width()),
            overlay.height() - bottomEdge};
}

QPoint dropdownPopupPosition(const DropdownAnchor& anchor, const QSize& overlay, const QSize& popup,
                             Qt::LayoutDirection direction)
{
    const bool alignRight =
        anchor.left > anchor.right || (anchor.left == anchor.right && direction == Qt::RightToLeft);
    // Overlay 800, box from 600 to 750, popup 200: x is 800 - 50 - 200 = 550, so the right edges
    // meet at 750.
    int x = alignRight ? overlay.width() - anchor.right - popup.width() : anchor.left;
    int y = anchor.top;
    if (x < 0)
        x = 0;
    else if (x + popup.width() > overlay.width())
        x = overlay.width() - popup.width();
    if (y < 0)
        y = 0;
    else if (y + popup.height() > overlay.height())
        y = overlay.height() - popup.height();
    return QPoint(x, y);
}

} // namespace velantro
