#include "VXSlider.h"

#include "VXPaint.h"
#include "VXSliderCore.h"
#include "VXValueField.h"
#include "VXValueRules.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/vx_functions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr double kTrackHeight = 4;
constexpr QRgb kGradientStart = 0xFF735A27;
constexpr QRgb kGradientEnd = 0xFFFFC34C;
constexpr QRgb kOutline = 0xFF212121;
constexpr double kThumbRadius = 10;

// Rounded amber gradient on the left, the owner's colour with a thin grey
// outline on the right, a round accent thumb with a small shadow. (The 8-pixel
// overlay would lie wholly under the 10-pixel thumb, so none is drawn.)
class IntegerLook : public VXSliderCore::Look {
public:
    explicit IntegerLook(QColor inactive) : m_inactive(inactive) {}

    double trackHeight() const override { return kTrackHeight; }
    // The thumb stays whole at either end of the range.
    double trackInset() const override { return kThumbRadius; }

    void paintTrack(QPainter& painter, const QRectF& track, double thumbX) const override
    {
        const double h = track.height();
        QLinearGradient gradient(track.topLeft(), track.topRight());
        gradient.setColorAt(0, QColor::fromRgba(kGradientStart));
        gradient.setColorAt(1, QColor::fromRgba(kGradientEnd));
        painter.setPen(Qt::NoPen);

        // Both sides run 4 past the thumb's centre and 4 beyond their end of the track, so the
        // joint lies hidden under the thumb. For a track from 0 to 100 with the thumb at 40, this
        // side covers 36 to 104 and the active one -4 to 44.
        const QRectF inactive(thumbX - 4, track.top(), track.right() + 4 - (thumbX - 4), h);
        painter.setBrush(m_inactive);
        painter.drawPath(cornerPath(inactive, 0, h / 2, h / 2, 0));

        const QRectF active(track.left() - 4, track.top() - 1, thumbX + 4 - (track.left() - 4),
                            h + 2);
        // Painted after the inactive side, so the gradient wins where the two overlap.
        painter.setBrush(gradient);
        painter.drawPath(cornerPath(active, (h + 2) / 2, 0, 0, (h + 2) / 2));

        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgba(kOutline), 1));
        const QRectF outline(thumbX, track.top(), track.right() - thumbX, h);
        painter.drawPath(cornerPath(outline, 0, h / 2, h / 2, 0));
    }

    void paintThumb(QPainter& painter, QPointF c, bool active) const override
    {
        painter.setPen(Qt::NoPen);
        // The shadow is the same circle moved down by this much, so only a thin crescent shows
        // below the thumb, a wider one during a drag.
        const double lift = active ? 2.5 : 1;
        painter.setBrush(QColor(0, 0, 0, active ? 70 : 90));
        painter.drawEllipse(c + QPointF(0, lift), kThumbRadius, kThumbRadius);
        painter.setBrush(QColor::fromRgba(kAccentColour));
        painter.drawEllipse(c, kThumbRadius, kThumbRadius);
    }

private:
    QColor m_inactive;
};

} // namespace

VXSlider::VXSlider(WindowContext& context, Params params, QWidget* parent)
    : QWidget(parent), m_l10n(&VXLocalizations::instance(context)), m_params(std::move(params))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    if (m_params.title) {
        m_label = new QLabel(this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setText(*m_params.title);
        m_label->setFixedWidth(80);
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_label->setFont(pixelFont(12));
        setTextColour(*m_label, QColor::fromRgba(kTextColour));
        row->addWidget(m_label);
        row->addSpacing(8);
    }

    m_slider = new VXSliderCore(
        std::make_unique<IntegerLook>(m_params.trackColor.value_or(Qt::transparent)), this);
    m_slider->setRange(m_params.min, m_params.max);
    m_slider->onPosition = [this](double v) { dragTo(v); };
    m_slider->onReleased = [this] {
        if (const std::optional<double> held = std::exchange(m_heldBack, std::nullopt))
            setValue(*held);
    };
    row->addWidget(m_slider, 1);
    row->addSpacing(8);

    m_field = new VXValueField(this);
    m_field->setFixedWidth(m_params.codeing == QStringLiteral("ValToStr_021") ? 30 : 64);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(pixelFont(12));
    setTextColour(*m_field, m_params.textColor.value_or(QColor::fromRgba(kTextColour)));
    m_field->setTypedLengthLimit(typedLengthLimit(m_params.min, m_params.max, true));
    m_field->onCommit = [this] { commitField(); };
    row->addWidget(m_field);

    setValue(m_params.value);
}

QString VXSlider::buildText() const
{
    return getControlsConversionValue(m_params.codeing, m_value, -1, m_l10n);
}

QString VXSlider::displayText() const
{
    // Drags and wheel steps show this text; setValue and commitField use buildText even when there
    // is no code. Without a code, 2.6 is shown as "3".
    if (!m_params.codeing.isEmpty())
        return buildText();
    return QString::number(std::round(m_value), 'f', 0);
}

void VXSlider::report(double v)
{
    if (m_params.onChange)
        m_params.onChange(v);
}

void VXSlider::setValue(double value)
{
    if (m_slider->isPressed()) {
        m_heldBack = value;
        return;
    }
    m_value = outsideRange(value, m_params.min, m_params.max) ? m_params.min : value;
    if (!m_field->hasFocus())
        m_field->showText(buildText());
    m_slider->setValue(m_value);
}

void VXSlider::dragTo(double v)
{
    // The whole number shown is the one sent.
    m_value = std::round(v);
    report(m_value);
    m_field->showText(displayText());
    m_slider->setValue(m_value);
}

void VXSlider::scroll(double dy)
{
    // The bounds are compared as the pedal's 32-bit reals.
    const float v = float(m_value);
    // The wheel moving away from the user gives a negative dy and raises the value. As floats, a
    // value a hair below the maximum, such as 9.9999999999 with a maximum of 10, counts as having
    // reached it. At a bound nothing is reported, but text and thumb are still refreshed.
    if (dy < 0 && v < float(m_params.max)) {
        m_value += 1;
        report(std::round(m_value));
    } else if (dy > 0 && v > float(m_params.min)) {
        m_value -= 1;
        report(std::round(m_value));
    }
    m_field->showText(displayText());
    m_slider->setValue(m_value);
}

void VXSlider::wheelEvent(QWheelEvent* event)
{
    // Taken even at the end of the range, so a parent that scrolls does not move under the
    // pointer.
    event->accept();
    guarded("slider wheel", [&] { scroll(scrollDistance(*event)); });
}

void VXSlider::commitField()
{
    // Untouched text skips the parsing, so m_value is shown and reported again as it stands.
    if (!m_field->isUntouched()) {
        const QString text = m_field->text();
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
        double typed = 0;
        // An emptied field counts as 0 and is then clamped, which gives 5 in a range of 5 to 10.
        // Text such as "2.5" or "+3" fails the pattern and returns with the typed text still in
        // the field and no report.
        if (!text.isEmpty()) {
            if (!whole.match(text).hasMatch())
                return; // not a whole number: nothing changes until the next rebuild
            typed = text.toDouble();
        }
        // A typed number goes to the nearer end, unlike in setValue: 150 in 0 to 100 becomes 100.
        // The text is rebuilt afterwards to show the number that was taken.
        m_value = std::clamp(typed, m_params.min, m_params.max);
    }
    m_field->showText(buildText());
    m_slider->setValue(m_value);
    report(m_value);
}

} // namespace velantro
