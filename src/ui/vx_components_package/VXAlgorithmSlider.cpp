#include "VXAlgorithmSlider.h"

#include "VXPaint.h"
#include "VXSliderCore.h"
#include "VXValueField.h"
#include "VXValueRules.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/common/vx_functions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr double kTrackHeight = 15;
constexpr QRgb kInactiveTrack = 0xFF080808;
constexpr QRgb kGrip = 0xFFABABAB;

// Filled side: the module's gradient spread over the whole track, 1 taller
// above and below; the rest near-black. The thumb: two white bars and a grey
// grip line.
class AlgorithmLook : public VXSliderCore::Look {
public:
    explicit AlgorithmLook(QList<QColor> colours) : m_colours(std::move(colours)) {}

    double trackHeight() const override { return kTrackHeight; }

    void paintTrack(QPainter& painter, const QRectF& track, double thumbX) const override
    {
        QLinearGradient gradient(track.topLeft(), track.topRight());
        // Spaces the colours evenly: three of them sit at 0, 0.5 and 1. A single colour is placed
        // at 0 separately, as the division would otherwise be 0 by 0.
        for (qsizetype i = 0; i < m_colours.size(); ++i)
            gradient.setColorAt(m_colours.size() == 1 ? 0.0
                                                      : double(i) / double(m_colours.size() - 1),
                                m_colours[i]);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRectF(thumbX, track.top(), track.right() - thumbX, track.height()),
                         QColor::fromRgba(kInactiveTrack));
        painter.fillRect(
            QRectF(track.left(), track.top() - 1, thumbX - track.left(), track.height() + 2),
            gradient);
    }

    void paintThumb(QPainter& painter, QPointF c, bool active) const override
    {
        const double h = kTrackHeight;
        if (active) {
            // The theme's amber halo, as on the other sliders' thumbs.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(0x55F4B755));
            painter.drawRoundedRect(QRectF(c.x() - h / 2 - 3, c.y() - h / 2 - 6, h + 6, h + 12), 4,
                                    4);
        }
        auto bar = [&](double w, double hh, QColor colour) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(QRectF(c.x() - w / 2, c.y() - hh / 2, w, hh), 1, 1);
        };
        bar(h - 4, h + 6, Qt::white);
        bar(h - 4, h, Qt::white);
        bar(2, h - 5, QColor::fromRgba(kGrip));
    }

private:
    QList<QColor> m_colours;
};

} // namespace

VXAlgorithmSlider::VXAlgorithmSlider(WindowContext& context, Params params, QWidget* parent)
    : QWidget(parent), m_l10n(&VXLocalizations::instance(context)), m_params(std::move(params))
{
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFixedWidth(kParamTitleWidth);
    m_label->setWordWrap(false);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setFont(pixelFont(VXFonts::instance(context).size14()));
    setTextColour(*m_label, QColor::fromRgba(kTextColour));

    m_slider = new VXSliderCore(std::make_unique<AlgorithmLook>(QList<QColor>()), this);
    m_slider->onPosition = [this](double v) { dragTo(v); };

    m_field = new VXValueField(this);
    m_field->setFixedWidth(80);
    m_field->setFont(pixelFont(12));
    m_field->onCommit = [this] { commitField(); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_label);
    // The track is drawn a few pixels in from the slider's edge: it begins
    // where the other rows' controls do.
    row->addSpacing(kParamTitleGap - int(m_slider->trackRect().left()));
    row->addWidget(m_slider, 1);
    row->addSpacing(16);
    row->addWidget(m_field);

    applyParams();
}

void VXAlgorithmSlider::setParams(Params params)
{
    m_params = std::move(params);
    applyParams();
}

void VXAlgorithmSlider::applyParams()
{
    m_precision = stepPrecision(m_params.step);
    m_colours.clear();
    for (quint32 rgba : getProgressColor(m_params.categoryName))
        m_colours.append(QColor::fromRgba(rgba));
    const QColor textColour =
        m_colours.isEmpty() ? QColor::fromRgba(kTextColour) : m_colours.last();
    m_label->setText(m_params.title);
    m_slider->setLook(std::make_unique<AlgorithmLook>(m_colours));
    m_slider->setRange(m_params.min, m_params.max);
    m_slider->setDivisions(sliderDivisions(m_params.min, m_params.max, m_params.step));
    setTextColour(*m_field, textColour);
    m_field->setTypedLengthLimit(typedLengthLimit(m_params.min, m_params.max, true));
    setValue(m_params.value);
}

void VXAlgorithmSlider::setValue(double value)
{
    // A value out of range goes to the minimum, not to the nearer end: in 0 to 100, 120 becomes 0.
    m_value = outsideRange(value, m_params.min, m_params.max) ? m_params.min : value;
    if (!m_field->hasFocus())
        showValueText();
    m_slider->setValue(m_value);
}

void VXAlgorithmSlider::showValueText()
{
    m_field->showText(getControlsConversionValue(m_params.codeing, m_value, m_precision, m_l10n));
}

void VXAlgorithmSlider::report()
{
    if (m_params.onChange)
        m_params.onChange(m_value);
}

void VXAlgorithmSlider::dragTo(double v)
{
    // While the field is being edited its text is left as typed, since it is still to be committed
    // when the focus leaves.
    const bool editing = m_field->hasFocus();
    // With a step of 0.5 and one decimal, an old value of 2.0 ignores 2.4 and accepts 2.5. Until
    // then m_value stays at 2.0, so the distance keeps adding up.
    const double old = m_value;
    const double rounded = roundToPrecision(v, m_precision);
    consoleLine(QStringLiteral("slider raw value: %1").arg(v));
    consoleLine(QStringLiteral("slider value: %1 step: %2 old: %3")
                    .arg(rounded)
                    .arg(m_params.step)
                    .arg(old));
    // Measured from the last reported value, so a slow drag that creeps by less
    // than a step at a time still reports once it has moved a whole step; the
    // tolerance absorbs the rounding of sums such as 0.1 + 0.2.
    if (std::fabs(rounded - old) >= m_params.step * (1 - 1e-9)) {
        m_value = rounded;
        m_slider->setValue(m_value);
        if (!editing)
            showValueText();
        report();
    }
    // The typed text commits after this step, as the focus leaves the field.
    if (editing)
        m_field->clearFocus();
}

void VXAlgorithmSlider::commitField()
{
    // Untouched text leaves m_value as it is, including a value dragTo has just set. Edited text
    // replaces that dragged value.
    if (!m_field->isUntouched()) {
        const double v =
            getControlsConversionValueNumber(m_params.codeing, m_field->text(), m_l10n);
        m_value = typedValueInRange(v, m_params.min, m_params.max, m_precision);
    }
    showValueText();
    m_slider->setValue(m_value);
    report();
}

void VXAlgorithmSlider::scroll(double dy)
{
    // The sign is turned so that a positive x, the wheel moving away from the user, raises the
    // value.
    const double x = -dy;
    const double before = m_value;
    if (m_params.max > 300) {
        // Moves by 1% of the range per pixel, for at most 10 pixels. In 0 to 500 a notch towards
        // the user gives x = -20, held to -10, and so takes off 50.
        m_value += 0.01 * (m_params.max - m_params.min) * std::clamp(x, -10.0, 10.0);
    } else {
        // s is never larger than 0.1, so a step above 0.1 always moves by one whole step: a step
        // of 1 adds 1 for any upward scroll. With a step of 0.05 a full notch adds 0.1. Zero is
        // tested first, because the sign test below would take it for a downward move.
        const double s = std::clamp(x, -0.1, 0.1);
        if (x == 0) {
            // A wheel event without vertical movement leaves the value alone.
        } else if (m_params.step > std::fabs(s)) {
            m_value += x > 0 ? m_params.step : -m_params.step;
        } else {
            m_value += s;
        }
    }
    // Holds the result of either branch in range; at an end the value stays put and is still
    // reported.
    m_value = std::clamp(m_value, m_params.min, m_params.max);
    consoleLine(QStringLiteral("slider wheel: %1 -> %2").arg(before).arg(m_value));
    report();
}

void VXAlgorithmSlider::wheelEvent(QWheelEvent* event)
{
    // Accepted even when the value cannot move further, so that a scrolling parent does not take
    // the event and scroll instead.
    event->accept();
    guarded("slider wheel", [&] { scroll(scrollDistance(*event)); });
}

} // namespace velantro
