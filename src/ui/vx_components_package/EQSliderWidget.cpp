#include "EQSliderWidget.h"

#include "VXPaint.h"
#include "VXSliderCore.h"
#include "VXValueField.h"
#include "VXValueRules.h"

#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/vx_functions.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr QRgb kFilled = 0xFFFFC34C;
constexpr QRgb kProgressLine = 0xFF303030;
constexpr QRgb kGreyText = 0xFF666666;
constexpr double kNormalTrack = 4;
constexpr double kProgressTrack = 10;
// The tallest the slider gets inside its area.
constexpr int kSliderHeight = 40;

// Rounded track, the filled side 1 taller above and below; in the normal look
// a small white thumb with an amber dot and an amber halo while active.
// The filled side of a switched-off control's track.
constexpr QRgb kOffTrack = 0xFF4A4B4F;

// Rounded track, the filled side 1 taller above and below; in the normal look
// a small white thumb with an amber dot and an amber halo while active.
class EqLook : public VXSliderCore::Look {
public:
    EqLook(double trackHeight, QColor filled, QColor unfilled, bool thumb)
        : m_trackHeight(trackHeight), m_filled(filled), m_unfilled(unfilled), m_thumb(thumb)
    {
    }

    double trackHeight() const override { return m_trackHeight; }
    double trackInset() const override { return m_trackHeight > 10 ? 4 : 2; }

    void paintTrack(QPainter& painter, const QRectF& track, double thumbX) const override
    {
        // cornerPath caps this radius at half the shorter side, so a part only 2 wide near an end
        // of the track gets corners of 1.
        const double r = trackInset();
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_unfilled);
        painter.drawPath(cornerPath(
            QRectF(thumbX, track.top(), track.right() - thumbX, track.height()), r, r, r, r));
        painter.setBrush(m_filled);
        painter.drawPath(cornerPath(
            QRectF(track.left(), track.top() - 1, thumbX - track.left(), track.height() + 2), r, r,
            r, r));
    }

    void paintThumb(QPainter& painter, QPointF c, bool active) const override
    {
        if (!m_thumb)
            return;
        // The circles go from largest to smallest (8, 5, 2), since each one drawn later covers the
        // middle of the one before.
        painter.setPen(Qt::NoPen);
        if (active) {
            painter.setBrush(QColor::fromRgba(kAccentColour));
            painter.drawEllipse(c, 8.0, 8.0);
        }
        painter.setBrush(Qt::white);
        painter.drawEllipse(c, 5.0, 5.0);
        painter.setBrush(QColor::fromRgba(kAccentColour));
        painter.drawEllipse(c, 2.0, 2.0);
    }

private:
    double m_trackHeight;
    QColor m_filled;
    QColor m_unfilled;
    bool m_thumb;
};

} // namespace

EQSliderWidget::EQSliderWidget(WindowContext& context, Params params, QWidget* parent)
    : QWidget(parent), m_l10n(&VXLocalizations::instance(context)), m_params(std::move(params)),
      m_value(m_params.value), m_precision(stepPrecision(m_params.step))
{
    setFixedSize(std::max(1, int(std::lround(m_params.width))),
                 std::max(1, int(std::lround(m_params.height))));

    auto look = m_params.isProgress ? std::make_unique<EqLook>(kProgressTrack, progressColour(),
                                                               m_params.backgroundColor, false)
                                    : std::make_unique<EqLook>(kNormalTrack, filledColour(),
                                                               m_params.backgroundColor, true);
    m_slider = new VXSliderCore(std::move(look), this);
    m_slider->setRange(m_params.min, m_params.max);
    m_slider->onPressed = [this] {
        if (m_params.onPointer)
            m_params.onPointer(true, m_value, m_params.index);
    };
    m_slider->onPosition = [this](double v) { dragTo(v); };
    m_slider->onReleased = [this] {
        if (m_params.onPointer)
            m_params.onPointer(false, m_value, m_params.index);
    };

    m_field = new VXValueField(this);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(pixelFont(int(std::lround(m_params.textSize))));
    m_field->setTypedLengthLimit(typedLengthLimit(m_params.min, m_params.max, false));
    m_field->onCommit = [this] { commitField(); };
    setOperation(m_params.operation);

    layoutParts();
    setValue(m_params.value);
}

void EQSliderWidget::setOperation(bool operation)
{
    const bool changed = m_params.operation != operation;
    m_params.operation = operation;
    setTextColour(*m_field, QColor::fromRgba(operation ? kTextColour : kGreyText));
    // A control that is switched off draws its filled track in grey, so it
    // looks off, not only its number.
    if (!m_params.isProgress && changed)
        m_slider->setLook(
            std::make_unique<EqLook>(kNormalTrack, filledColour(), m_params.backgroundColor, true));
    // The progress bar's percentage is never edited.
    const bool readOnly = m_params.isProgress || (!operation && !m_params.enabled);
    m_field->setReadOnly(readOnly);
    m_field->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::ClickFocus);
}

void EQSliderWidget::layoutParts()
{
    const int w = width();
    const int h = height();
    const int fieldHeight = m_field->fontMetrics().height() + 4;
    QRect area;
    QRect field;
    if (m_params.alignment == EQSliderAlignment::LeftAndRight) {
        // At 200 by 40 the area is 160 wide and the field 40. QRect::right() is the last column
        // inside, 159, so the field starts at right() + 1 = 160.
        area = QRect(0, 0, int(std::lround(0.8 * w)), h);
        const int fieldWidth = int(std::lround(w / 5.0));
        field = QRect(area.right() + 1, (h - fieldHeight) / 2, fieldWidth, fieldHeight);
        // Centre the row when the two parts do not fill the box exactly.
        const int spare = w - (area.width() + fieldWidth);
        area.translate(spare / 2, 0);
        field.translate(spare / 2, 0);
    } else {
        const int gap = int(std::lround(m_params.sizeBoxHeight));
        const int areaHeight = int(std::lround(h / 2.0));
        // Centres the stack of area, gap and field. With h = 100, a gap of 10 and a field of 20,
        // the area takes 50 and top is (100 - 80) / 2 = 10. A stack taller than the widget starts
        // at 0 and runs over the bottom edge.
        const int top = std::max(0, (h - (areaHeight + gap + fieldHeight)) / 2);
        area = QRect(0, top, w, areaHeight);
        field = QRect(0, top + areaHeight + gap, w, fieldHeight);
    }
    m_area = area;
    const int sliderHeight = std::min(area.height(), kSliderHeight);
    // The slider starts 2 inside the area and ends 4 before its right edge. When the area is
    // taller than kSliderHeight the slider stays at its top, while m_area keeps the full height
    // for the frame.
    m_slider->setGeometry(area.left() + 2, area.top(), std::max(1, area.width() - 6), sliderHeight);
    m_field->setGeometry(field);
}

void EQSliderWidget::showValueText()
{
    const QString number =
        getControlsConversionValue(m_params.conversionCode, m_value, m_precision, m_l10n);
    // The length passed along counts the number without its symbol; commitField takes the symbol
    // off again before it converts the text.
    m_field->showText(number + m_params.symbol.value_or(QString()), int(number.size()));
}

void EQSliderWidget::report()
{
    if (m_params.onChanged)
        m_params.onChanged(m_value);
}

void EQSliderWidget::setValue(double value)
{
    // Stored as given, without the clamping and rounding of dragTo. It changes even while the
    // field has the focus, so a commit of untouched text then reports this newer number.
    m_value = value;
    if (!m_field->hasFocus())
        showValueText();
    m_slider->setValue(m_value);
}

void EQSliderWidget::dragTo(double v)
{
    if (!m_params.operation || !m_params.enabled)
        return;
    // Rounding is to decimals, not to steps: with one decimal 3.24 becomes 3.2 even if the step is
    // 0.5. std::clamp needs min to be no greater than max.
    m_value = roundToPrecision(std::clamp(v, m_params.min, m_params.max), m_precision);
    showValueText();
    m_slider->setValue(m_value);
    report();
}

void EQSliderWidget::commitField()
{
    if (m_field->isReadOnly())
        return;
    // Text nobody edited is not converted back, because it shows a rounded number and m_value may
    // hold more digits.
    if (!m_field->isUntouched()) {
        QString text = m_field->text();
        // The user may have deleted the symbol, so it is cut off only when the text still ends
        // with it.
        if (m_params.symbol && text.endsWith(*m_params.symbol))
            text.chop(m_params.symbol->size());
        const double v = getControlsConversionValueNumber(m_params.conversionCode, text, m_l10n);
        m_value = typedValueInRange(v, m_params.min, m_params.max, m_precision);
    }
    // Rewriting the text puts the symbol back and shows the number that was really taken. The
    // report follows even if the value is the same as before.
    showValueText();
    m_slider->setValue(m_value);
    report();
}

QColor EQSliderWidget::filledColour() const
{
    return m_params.operation ? m_params.lineColor.value_or(QColor::fromRgba(kFilled))
                              : QColor::fromRgba(kOffTrack);
}

QColor EQSliderWidget::progressColour() const
{
    return m_params.lineColor.value_or(QColor::fromRgba(kProgressLine));
}

void EQSliderWidget::paintEvent(QPaintEvent*)
{
    if (!m_params.isProgress)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(progressColour(), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen 1 wide straddles its path, so moving the path in by half a pixel keeps the whole line
    // inside m_area and on full pixels.
    painter.drawRoundedRect(QRectF(m_area).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace velantro
