#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>

class QWheelEvent;
class QWidget;

namespace velantro {

// A rectangle with its own radius at each corner (0 for a square corner).
QPainterPath cornerPath(const QRectF& rect, double topLeft, double topRight, double bottomRight,
                        double bottomLeft);

// The vertical scroll distance of a wheel event in pixels, positive when the
// content would scroll down (the wheel turned towards the user). A wheel notch
// counts 20 pixels; touchpads give their own pixel distance.
double scrollDistance(const QWheelEvent& event);

// The theme's text colour.
inline constexpr QRgb kTextColour = 0xFFCCCCCC;
// The theme's accent (cursor, underline, halo).
inline constexpr QRgb kAccentColour = 0xFFF4B755;

// The title column of an effect parameter's row (slider, switch or list):
// the titles end before `kParamTitleWidth`, the controls begin one gap later,
// so every kind of row starts its control at one x.
inline constexpr int kParamTitleWidth = 96;
inline constexpr int kParamTitleGap = 8;

// A font of `pixelSize` pixels on the application font.
QFont pixelFont(int pixelSize, bool bold = false);

// Sets a line edit's or label's text colour and a transparent background.
void setTextColour(QWidget& widget, const QColor& colour);

} // namespace velantro
