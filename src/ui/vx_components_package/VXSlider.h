#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace velantro {

class VXLocalizations;
class VXSliderCore;
class VXValueField;
class WindowContext;

// A whole-number setting: optional label, an amber gradient slider and a small
// value field. Every change goes to `onChange`; the owner rebuilds it with the
// model's value through setValue.
class VXSlider : public QWidget {
    Q_OBJECT
public:
    struct Params {
        double min = 0;
        double max = 100;
        double value = 0;
        std::optional<QString> title;
        std::optional<QColor> trackColor; // right of the thumb; transparent when absent
        std::optional<QColor> textColor;  // value text; the theme's text colour when absent
        std::function<void(double)> onChange;
        QString codeing;
    };

    VXSlider(WindowContext& context, Params params, QWidget* parent = nullptr);

    // A rebuild with the model's value: a value outside the range shows the
    // minimum. Never reports, and leaves a field being edited alone. While the
    // pointer holds the thumb the value is kept back and shown on release, so
    // the thumb never jumps under the pointer and ends on the model's value.
    void setValue(double value);
    double value() const { return m_value; }

    // One wheel step with the event's vertical scroll distance (positive when
    // the wheel turns towards the user): one whole unit up or down, reported
    // only when the value moves.
    void scroll(double dy);

    QLabel* label() const { return m_label; }
    VXSliderCore* slider() const { return m_slider; }
    VXValueField* field() const { return m_field; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void dragTo(double v);
    void commitField();
    QString buildText() const;
    QString displayText() const;
    void report(double v);

    const VXLocalizations* m_l10n;
    Params m_params;
    double m_value = 0;
    std::optional<double> m_heldBack; // the latest model value while the thumb is held
    QLabel* m_label = nullptr;
    VXSliderCore* m_slider;
    VXValueField* m_field;
};

} // namespace velantro
