#include "GlobalWidgets.h"

#include "VXAppFont.h"
#include "VXPicture.h"
#include "VXSwitchController.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXValueField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velantro {

namespace {

// Colours are written as alpha, red, green, blue and read with QColor::fromRgba, which honours the
// alpha byte.
constexpr QRgb kControlFill = 0xFF444547;
constexpr QRgb kTextColour = 0xFFCCCCCC;
constexpr int kLabelWidth = 120;
constexpr int kGap = 10;
constexpr int kRowHeight = 30;
constexpr int kLabelFont = 13;

// Sets the label's text at the row's type size, wrapped at the places where
// its language breaks a line; a label that needs more lines than the row
// holds makes the row taller instead of drawing smaller.
void setFittedText(QLabel* label, const QString& text)
{
    const QString shown = withLineBreakHints(text);
    const QFont font = vxFont(kLabelFont);
    const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, label->width(), 1000),
                                                         Qt::TextWordWrap | Qt::AlignRight, shown);
    label->setFont(font);
    label->setText(shown);
    label->setFixedHeight(std::max(kRowHeight, needed.height()));
}

QLabel* makeLabel(const QString& text, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    setFittedText(label, text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kTextColour));
    label->setPalette(palette);
    return label;
}

QHBoxLayout* rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kGap);
    return layout;
}

// The tap area of a switch row: an 80 x 30 box that shows "ON" or "OFF" and
// the state's picture, right-aligned.
class SwitchField : public QWidget {
public:
    SwitchField(WindowContext& context, VXSwitchController& controller, int width,
                std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_context(context), m_controller(controller), m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("switchField"));
        setFixedSize(width, kRowHeight);
        setCursor(Qt::PointingHandCursor);
        VXPointerFeedback::track(*this);
        connect(&controller.isOn, &ObservableBase::changed, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect box(0, 0, 80, kRowHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(VXPointerFeedback::tileFill(QColor::fromRgba(kControlFill), *this));
        painter.drawRoundedRect(box, 2, 2);
        const bool on = m_controller.isOn.get();
        const QRect picture(box.right() + 1 - kGap - 20, (kRowHeight - 20) / 2, 20, 20);
        painter.drawPixmap(
            picture, vxPicture(on ? QStringLiteral("assets/image/settings/settings_btn_on.png")
                                  : QStringLiteral("assets/image/settings/settings_btn_off.png"),
                               QSize(20, 20), devicePixelRatioF()));
        painter.setPen(QColor::fromRgba(kTextColour));
        painter.setFont(vxFont(kLabelFont));
        const QRect text(4, 0, picture.left() - kGap - 4, kRowHeight);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter,
                         vxTr(m_context, on ? QStringLiteral("ON") : QStringLiteral("OFF")));
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tapped();
    }

private:
    WindowContext& m_context;
    VXSwitchController& m_controller;
    std::function<void()> m_tapped;
};

} // namespace

VXSwitchRow::VXSwitchRow(WindowContext& context, const QString& labelKey, bool value,
                         std::function<void(bool)> onChange, int fieldWidth, int textWidth,
                         QWidget* parent)
    : QWidget(parent), m_context(context), m_labelKey(labelKey),
      m_controller(VXSwitchController::forLabel(context, labelKey))
{
    setObjectName(labelKey);
    // The controller belongs to the label key, not to this row, so building a row also overwrites
    // the state seen by rows already showing that key.
    m_controller.isOn.set(value);
    auto* layout = rowLayout(this);
    // Starts empty; retranslate() at the end of the constructor fills in the text.
    m_label = makeLabel(QString(), textWidth, this);
    layout->addWidget(m_label);
    m_field = new SwitchField(
        context, m_controller, fieldWidth,
        [this, onChange = std::move(onChange)] {
            // The toggle comes first so that the callback reads the new state. setValue() does not
            // pass through here and therefore never calls onChange.
            m_controller.toggleSwitch();
            if (onChange)
                onChange(m_controller.isOn.get());
        },
        this);
    layout->addWidget(m_field);
    layout->addStretch(1);
    retranslate();
    // The field translates ON and OFF while painting, so a repaint is enough for it, whereas the
    // label holds finished text and must be set again.
    connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, this, [this] {
        retranslate();
        m_field->update();
    });
}

void VXSwitchRow::setValue(bool on)
{
    m_controller.isOn.set(on);
}

bool VXSwitchRow::isOn() const
{
    return m_controller.isOn.get();
}

void VXSwitchRow::retranslate()
{
    setFittedText(m_label, vxTr(m_context, m_labelKey));
}

VXDownboxRow::VXDownboxRow(WindowContext& context, const QString& label, QStringList options,
                           int selectedIndex, OnChange onChange, std::optional<QString> selectName,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_options(std::move(options)),
      m_onChange(std::move(onChange)), m_selectedIndex(selectedIndex),
      m_selectName(std::move(selectName))
{
    auto* layout = rowLayout(this);
    m_label = makeLabel(label, kLabelWidth, this);
    layout->addWidget(m_label);
    // settings() reads the options and selection members, so these must already be initialised at
    // this point.
    m_dropdown = new DropdownSearch<QString>(context, settings(), nullptr, this);
    m_dropdown->setFixedSize(150, kRowHeight);
    layout->addWidget(m_dropdown);
    layout->addStretch(1);
}

QStringList VXDownboxRow::shownOptions() const
{
    QStringList shown;
    for (const QString& option : m_options) {
        // Empty options are not offered but keep their place in m_options.
        if (!option.isEmpty())
            shown.append(vxTr(m_context, option));
    }
    return shown;
}

DropdownSettings<QString> VXDownboxRow::settings()
{
    DropdownSettings<QString> s;
    s.items = shownOptions();
    // A given name is shown exactly as passed, without translation, and takes precedence over the
    // index. With neither a name nor any shown option, selectedItem is left at its default.
    if (m_selectName)
        s.selectedItem = *m_selectName;
    else if (!s.items.isEmpty())
        s.selectedItem = s.items.value(m_selectedIndex, s.items.first());
    s.popupTextStyle = {QColor::fromRgba(0xFFCECECE), 13};
    s.onChanged = [this](const std::optional<QString>& text) {
        // A cleared selection carries no text and is not reported.
        if (text)
            chosen(*text);
    };
    s.options.dfTextStyle = {QColor::fromRgba(kTextColour), 14};
    s.options.decoration.fill = QColor::fromRgba(kControlFill);
    s.options.decoration.radius = 2;
    s.options.maxHeight = 150;
    return s;
}

void VXDownboxRow::setLabel(const QString& label)
{
    // Fitting starts again from the largest size, so a shorter label regains the bigger font.
    setFittedText(m_label, label);
}

void VXDownboxRow::setSelection(int selectedIndex, std::optional<QString> selectName)
{
    m_selectedIndex = selectedIndex;
    m_selectName = std::move(selectName);
    m_dropdown->setSettings(settings());
}

// The control only knows the shown texts, so the position is searched for in m_options, empty
// entries included: with options "A", "", "B", choosing B reports 2. If two options share a
// translation, the earlier one is reported; a text that matches nothing is ignored.
void VXDownboxRow::chosen(const QString& text)
{
    // The first position whose text or translation is the chosen text.
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i] == text || vxTr(m_context, m_options[i]) == text) {
            if (m_onChange)
                m_onChange(i, m_options[i]);
            return;
        }
    }
}

VXSliderRow::VXSliderRow(WindowContext& context, const QString& label, double min, double max,
                         double value, std::function<void(double)> onChange, const QString& codeing,
                         QWidget* parent)
    : QWidget(parent)
{
    auto* layout = rowLayout(this);
    m_label = makeLabel(label, kLabelWidth, this);
    layout->addWidget(m_label);
    VXSlider::Params params;
    params.min = min;
    params.max = max;
    params.value = value;
    params.onChange = std::move(onChange);
    params.codeing = codeing;
    m_slider = new VXSlider(context, std::move(params), this);
    m_slider->setFixedSize(400, kRowHeight);
    // One value field width for every row of a page, so the tracks end and
    // the numbers stand in one column.
    m_slider->field()->setFixedWidth(64);
    layout->addWidget(m_slider);
    layout->addStretch(1);
}

void VXSliderRow::setLabel(const QString& label)
{
    setFittedText(m_label, label);
}

void VXSliderRow::setValue(double value)
{
    m_slider->setValue(value);
}

// These factories only forward to the constructors. As usual in Qt, a given parent owns the new
// row; without one, the caller must delete it or place it under a parent.
VXSwitchRow* GlobalWidgets::getSwitchBtn(WindowContext& context, const QString& labelKey,
                                         bool value, std::function<void(bool)> onChange,
                                         int fieldWidth, int textWidth, QWidget* parent)
{
    return new VXSwitchRow(context, labelKey, value, std::move(onChange), fieldWidth, textWidth,
                           parent);
}

VXDownboxRow* GlobalWidgets::getDownbox(WindowContext& context, const QString& label,
                                        const QStringList& options, int selectedIndex,
                                        VXDownboxRow::OnChange onChange,
                                        std::optional<QString> selectName, QWidget* parent)
{
    return new VXDownboxRow(context, label, options, selectedIndex, std::move(onChange),
                            std::move(selectName), parent);
}

VXSliderRow* GlobalWidgets::getParameSlider(WindowContext& context, const QString& label,
                                            double min, double max, double value,
                                            std::function<void(double)> onChange,
                                            const QString& codeing, QWidget* parent)
{
    return new VXSliderRow(context, label, min, max, value, std::move(onChange), codeing, parent);
}

} // namespace velantro
