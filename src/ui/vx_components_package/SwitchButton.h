#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace velantro {

class WindowContext;

// A labelled on/off switch drawn with three pictures (on, off, pressed). A tap
// flips it at once and reports the new state; the owner rebuilds it from the
// echoed value through setValue.
class SwitchButton : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString name;
        QString onImage; // resource paths, ":/assets/image/<name>.png"
        QString offImage;
        QString pressedImage;
        std::function<void(bool)> onChanged;
        bool value = false;
    };

    enum class Shown { on, off, pressed };

    SwitchButton(WindowContext& context, Params params, QWidget* parent = nullptr);

    // A rebuild with the model's value; never reports.
    void setValue(bool value);
    bool value() const { return m_value; }
    Shown shown() const { return m_shown; }

    QLabel* label() const { return m_label; }
    // The box that shows the picture.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showImage(Shown shown);
    Shown restingImage() const { return m_value ? Shown::on : Shown::off; }
    // Painted in place of a picture that is not there.
    void paintFallback(QPainter& painter, const QRectF& box) const;

    Params m_params;
    bool m_value;
    Shown m_shown;
    bool m_pressing = false;
    QPixmap m_on, m_off, m_pressed;
    QLabel* m_label;
};

} // namespace velantro
