#include "SwitchButton.h"

#include "VXPaint.h"
#include "VXPointerFeedback.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/style/VXFonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace velantro {

namespace {

constexpr int kLabelWidth = kParamTitleWidth;
constexpr int kGap = kParamTitleGap;
constexpr int kBoxWidth = 75;
constexpr int kBoxHeight = 24;

// Elides to the label's fixed width; the text is shown as plain text.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& text)
    {
        // The full text is kept because eliding loses letters; each resize cuts again from m_full,
        // so a wider label can show more of it.
        m_full = text;
        setToolTip(QString());
        refresh();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        refresh();
    }

private:
    void refresh() { setText(fontMetrics().elidedText(m_full, Qt::ElideRight, width())); }
    QString m_full;
};

} // namespace

SwitchButton::SwitchButton(WindowContext& context, Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_value(m_params.value),
      m_shown(restingImage()), m_on(m_params.onImage), m_off(m_params.offImage),
      m_pressed(m_params.pressedImage)
{
    auto* label = new ElidedLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    QFont font = pixelFont(VXFonts::instance(context).size14());
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setWordSpacing(0);
    label->setFont(font);
    setTextColour(*label, QColor::fromRgba(kTextColour));
    label->setGeometry(0, 0, kLabelWidth, kBoxHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFullText(m_params.name);
    // Presses on the label belong to the switch.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = label;
    setFixedSize(kLabelWidth + kGap + kBoxWidth, kBoxHeight);
    VXPointerFeedback::track(*this);
}

QRect SwitchButton::boxRect() const
{
    return QRect(kLabelWidth + kGap, 0, kBoxWidth, kBoxHeight);
}

void SwitchButton::setValue(bool value)
{
    m_value = value;
    // Forgetting the press makes the coming release do nothing, so a value set in the middle of a
    // click is not flipped straight away.
    m_pressing = false;
    showImage(restingImage());
}

void SwitchButton::showImage(Shown shown)
{
    m_shown = shown;
    update();
}

void SwitchButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressing = true;
    showImage(Shown::pressed);
}

void SwitchButton::mouseMoveEvent(QMouseEvent* event)
{
    // Returning with the button still held does not revive the press; a new one is needed.
    if (m_pressing && !rect().contains(event->position().toPoint())) {
        // The press left the control: it is no longer a tap.
        m_pressing = false;
        showImage(restingImage());
    }
}

void SwitchButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressing)
        return;
    m_pressing = false;
    // A release can arrive outside without a move event having cleared the press first, so the
    // position is tested again.
    if (!rect().contains(event->position().toPoint())) {
        showImage(restingImage());
        return;
    }
    // Logged before the flip, so the line names the state being left.
    consoleLine(QStringLiteral("switch \"%1\" was %2")
                    .arg(m_params.name, m_value ? QStringLiteral("on") : QStringLiteral("off")));
    // The new state is stored and shown before the callback runs, so an owner that calls setValue
    // from inside it has the last word.
    m_value = !m_value;
    showImage(restingImage());
    guarded("switch tap", [&] {
        if (m_params.onChanged)
            m_params.onChanged(m_value);
    });
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& picture = m_shown == Shown::on    ? m_on
                             : m_shown == Shown::off ? m_off
                                                     : m_pressed;
    if (!picture.isNull())
        painter.drawPixmap(boxRect(), picture);
    else
        paintFallback(painter, boxRect());
    if (underMouse() && isEnabled() && m_shown != Shown::pressed)
        VXPointerFeedback::paintVeil(painter, boxRect(), kBoxHeight / 2.0, *this);
}

void SwitchButton::paintFallback(QPainter& painter, const QRectF& box) const
{
    // A pill with a round knob: amber with the knob right when on, dark with
    // the knob left when off, the knob half way and lighter while pressed.
    const QRectF pill = box.adjusted(1.5, 1.5, -1.5, -1.5);
    // The box of 75 by 24 gives a pill of 72 by 21 and a radius of 10.5. The pill spans x from
    // 93.5 to 165.5, which puts the knob's centre at 155 when on, 104 when off and 129.5 while
    // pressed, with a knob radius of 7.5.
    const double radius = pill.height() / 2;
    QColor fill, knob;
    double knobX = 0;
    switch (m_shown) {
    case Shown::on:
        fill = QColor::fromRgba(kAccentColour);
        knob = QColor(0xFF, 0xFF, 0xFF);
        knobX = pill.right() - radius;
        break;
    case Shown::off:
        fill = QColor(0x2A, 0x2B, 0x2D);
        knob = QColor(0x8A, 0x8A, 0x8A);
        knobX = pill.left() + radius;
        break;
    case Shown::pressed:
        fill = QColor(0x73, 0x5A, 0x27);
        knob = QColor(0xE0, 0xE0, 0xE0);
        knobX = pill.center().x();
        break;
    }
    painter.setPen(QPen(QColor(0x44, 0x44, 0x44), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(knob);
    painter.drawEllipse(QPointF(knobX, pill.center().y()), radius - 3, radius - 3);
}

} // namespace velantro
