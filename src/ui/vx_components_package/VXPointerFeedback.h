#pragma once

#include <QColor>
#include <QObject>
#include <QRectF>

class QPainter;
class QWidget;

namespace velantro {

// Hover and press feedback of the kit's painted controls, in the theme's
// colours. A tracked widget repaints when the pointer enters or leaves it and
// when a left press on it starts or ends; its paint code asks `hovered` and
// `pressed` and draws the state itself (no style sheet is involved, so a
// control costs nothing more to create).
class VXPointerFeedback : public QObject {
    Q_OBJECT
public:
    static void track(QWidget& widget);
    // Under the pointer (and enabled).
    static bool hovered(const QWidget& widget);
    // A left press that started on the widget has not ended yet.
    static bool pressed(const QWidget& widget);

    // A veil over `rect`: a light one under the pointer, an amber one while
    // pressed (or while `held`, e.g. the widget's menu is open); nothing else.
    static void paintVeil(QPainter& painter, const QRectF& rect, qreal radius,
                          const QWidget& widget, bool held = false);
    // A tile's fill: `base` lighter under the pointer, darker while pressed or held.
    static QColor tileFill(const QColor& base, const QWidget& widget, bool held = false);

    // The veils' colours.
    static constexpr QRgb kHoverVeil = 0x1FFFFFFF;
    static constexpr QRgb kPressVeil = 0x40F4B755;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    static VXPointerFeedback& instance();
};

} // namespace velantro
