#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace velantro {

class VXLocalizations;
class VXSliderCore;
class VXValueField;
class WindowContext;

// One effect parameter in a row: label, a slider painted in its module's
// colours, and an editable value field. Every accepted change goes to
// `onChange`; the owner shows the echoed value again through setValue.
class VXAlgorithmSlider : public QWidget {
    Q_OBJECT
public:
    struct Params {
        QString title;
        double min = 0;
        double max = 1;
        double value = 0;
        double step = 1;      // also sets the decimals shown
        QString codeing;      // conversion code of the value text
        QString categoryName; // module type: the colours
        std::function<void(double)> onChange;
    };

    VXAlgorithmSlider(WindowContext& context, Params params, QWidget* parent = nullptr);

    // Shows another parameter in place, as if made with `params` (title,
    // range, step, code, colours, value and callback). Never reports.
    void setParams(Params params);

    // A rebuild with the model's value: a value outside the range shows the
    // minimum. Never reports, and leaves a field being edited alone.
    void setValue(double value);

    double value() const { return m_value; }
    int precision() const { return m_precision; }
    // The colours of the track gradient; the last is the text colour.
    const QList<QColor>& colours() const { return m_colours; }

    // One wheel step with the event's vertical scroll distance (positive when
    // the wheel turns towards the user). Always reports; does not redraw.
    void scroll(double dy);

    QLabel* label() const { return m_label; }
    VXSliderCore* slider() const { return m_slider; }
    VXValueField* field() const { return m_field; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyParams();
    void dragTo(double v);
    void commitField();
    void showValueText();
    void report();

    const VXLocalizations* m_l10n;
    Params m_params;
    double m_value = 0;
    int m_precision = -1;
    QList<QColor> m_colours;
    QLabel* m_label;
    VXSliderCore* m_slider;
    VXValueField* m_field;
};

} // namespace velantro
