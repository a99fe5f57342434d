#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velantro {

// The drop-down box's bottom edge in overlay coordinates, as distances from
// the overlay's four sides.
struct DropdownAnchor {
    int left = 0;   // x of the box's bottom-left corner
    int top = 0;    // y of the box's bottom edge
    int right = 0;  // overlay width minus x of the bottom-right corner
    int bottom = 0; // overlay height minus y of the bottom edge
    bool operator==(const DropdownAnchor&) const = default;
};

DropdownAnchor dropdownAnchor(const QRect& boxInOverlay, const QSize& overlay);

// Where the popup's top-left corner goes: hanging from the box's bottom edge,
// left-aligned with the box, or right-aligned when the box is nearer the
// right side (on a tie the text direction decides), then moved back inside
// the overlay with no margin.
QPoint dropdownPopupPosition(const DropdownAnchor& anchor, const QSize& overlay, const QSize& popup,
                             Qt::LayoutDirection direction);

} // namespace velantro
