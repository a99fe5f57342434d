#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velantro {

class VXLocalizations;
class VXSliderCore;
class VXValueField;
class WindowContext;

enum class EQSliderAlignment { LeftAndRight, UpAndDown };

// A slider joined to a value field, or (isProgress) a read-only bar with its
// percentage. Keeps its current value between rebuilds and reports every change
// through `onChanged`; presses and releases go to `onPointer`.
class EQSliderWidget : public QWidget {
    Q_OBJECT
public:
    struct Params {
        EQSliderAlignment alignment = EQSliderAlignment::LeftAndRight;
        QColor backgroundColor; // unfilled track
        QString conversionCode;
        double height = 40;
        int index = 0; // handed back with onPointer
        double max = 1;
        double min = 0;
        std::function<void(double)> onChanged;
        // (pressed, current value, index)
        std::function<void(bool, double, int)> onPointer;
        double step = 1; // sets the decimals; values are not snapped to it
        double textSize = 12;
        double value = 0;
        double width = 200;
        bool enabled = true;
        bool isProgress = false;
        // The filled track; in the progress look fill and frame (0xFF303030
        // unless given), else the amber of the kit unless given.
        std::optional<QColor> lineColor;
        bool operation = true;         // false ignores drags and greys the text
        double sizeBoxHeight = 0;      // UpAndDown: gap above the field
        std::optional<QString> symbol; // appended to the value text ("%")
    };

    EQSliderWidget(WindowContext& context, Params params, QWidget* parent = nullptr);

    // A rebuild with the owner's value; never reports, and leaves a field being
    // edited alone.
    void setValue(double value);
    double value() const { return m_value; }
    // Takes drags (true) or ignores them with the text greyed.
    void setOperation(bool operation);
    bool operation() const { return m_params.operation; }
    int precision() const { return m_precision; }

    VXSliderCore* slider() const { return m_slider; }
    VXValueField* field() const { return m_field; }
    // The slider area (framed in the progress look), in widget coordinates.
    QRect sliderArea() const { return m_area; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void dragTo(double v);
    void commitField();
    void showValueText();
    void report();
    void layoutParts();
    QColor progressColour() const;
    QColor filledColour() const;

    const VXLocalizations* m_l10n;
    Params m_params;
    double m_value;
    int m_precision;
    QRect m_area;
    VXSliderCore* m_slider;
    VXValueField* m_field;
};

} // namespace velantro
