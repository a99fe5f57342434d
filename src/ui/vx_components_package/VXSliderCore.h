#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace velantro {

// The painted horizontal slider the kit's sliders share: a value in min..max,
// optional divisions, pointer handling and painting through a look. It shows
// the value its owner sets and reports where the pointer asks it to go; it
// never moves itself. Wheel events are left to the owner's row.
class VXSliderCore : public QWidget {
    Q_OBJECT
public:
    // How a slider is drawn. The track runs from `trackInset` to
    // width - `trackInset`, vertically centred, `trackHeight` high.
    class Look {
    public:
        virtual ~Look() = default;
        virtual double trackHeight() const = 0;
        virtual double trackInset() const { return 4; }
        // `track` is the track rectangle; `thumbX` the thumb centre.
        virtual void paintTrack(QPainter& painter, const QRectF& track, double thumbX) const = 0;
        // `active`: pressed or hovered.
        virtual void paintThumb(QPainter& painter, QPointF centre, bool active) const = 0;
    };

    explicit VXSliderCore(std::unique_ptr<Look> look, QWidget* parent = nullptr);
    ~VXSliderCore() override;

    // Another look (a slider that shows another parameter).
    void setLook(std::unique_ptr<Look> look);
    void setRange(double min, double max);
    // 0 means continuous.
    void setDivisions(int divisions);
    void setValue(double value);

    double min() const { return m_min; }
    double max() const { return m_max; }
    int divisions() const { return m_divisions; }
    double value() const { return m_value; }
    bool isPressed() const { return m_pressed; }

    QRectF trackRect() const;
    double thumbX() const;
    // The value under x (widget coordinates), snapped to a division when discrete.
    double valueAt(double x) const;
    // The x at which `value` lies.
    double xFor(double value) const;

    // Pointer down, then every position the pointer asks for that differs from
    // the shown value (on the press itself and while dragging), then pointer up.
    std::function<void()> onPressed;
    std::function<void(double)> onPosition;
    std::function<void()> onReleased;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void follow(double x);
    double mirrored(double x) const;

    std::unique_ptr<Look> m_look;
    double m_min = 0;
    double m_max = 1;
    int m_divisions = 0;
    double m_value = 0;
    bool m_pressed = false;
    bool m_hovered = false;
};

} // namespace velantro
