#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

namespace velantro {

// Fitting windows into the screens people have. A window keeps its designed
// size wherever that fits the screen's available area with the window
// manager's frame around it; on a smaller screen it takes the room there is
// and its content scrolls. It opens centred, its title bar on the screen.

// What the window manager adds around a window before a window of the program
// has been shown and its real frame is known (a title bar and thin borders).
inline constexpr QMargins kFrameAllowance{4, 32, 4, 4};

// The frame around the program's windows: that of a window already shown,
// else kFrameAllowance.
QMargins windowFrameMargins();

// The room for a window's content on `screen`: its available area less `frame`.
QRect windowRoom(const QScreen* screen, const QMargins& frame);

// `designed` where it fits `room`, else cut to it side by side; a side that
// is cut makes room for the scroll bar on the other side when there is some.
QSize fittedWindowSize(const QSize& designed, const QSize& room, int scrollBarWidth = 0);

// The content geometry of a window of `size` centred in `room`.
QRect centredIn(const QSize& size, const QRect& room);

// Sizes `window` (not yet shown) for `screen` (the primary one when null):
// its designed size where it fits, else the room; centres it; and, once it is
// shown and its real frame is known, fits and centres it again if that frame
// does not lie on the screen. A `fixed` window keeps that size (no resizing).
// Gives the size it took.
QSize placeOnScreen(QWidget& window, const QSize& designed, QScreen* screen, bool fixed);

// A frameless scroll area around `content` that keeps `minimum` (when valid)
// as the content's smallest size, else the smallest its layout allows: it
// shows scroll bars only while the window is smaller than that and
// otherwise lets the content fill it.
QScrollArea* scrollingWhenSmall(QWidget* content, const QSize& minimum, QWidget* parent);

// The part of `rect` (in `widget`'s coordinates) that the widget's parents,
// up to and including its window, let show; in `widget`'s coordinates. Empty
// where a parent cuts it off whole, as a scrolled page does.
QRect shownByParents(const QWidget& widget, QRect rect);

// The width of the scroll bars of scrollingWhenSmall.
inline constexpr int kWindowScrollBarWidth = 8;

} // namespace velantro
