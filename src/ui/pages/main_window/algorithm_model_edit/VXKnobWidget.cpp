#include "VXKnobWidget.h"

#include "core/common/common.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/vx_functions.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/vx_components_package/SwitchButton.h"
#include "ui/vx_components_package/VXAlgorithmSlider.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"
#include "ui/widgets/DropdownSearch.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace velantro {

namespace {

// Every kind of row is as tall as a slider's (its thumb and halo), so rows
// stand one pitch apart whatever control they hold; the control is centred.
constexpr int kRowHeight = 36;
constexpr QSize kDropBoxSize{120, 30};
constexpr QRgb kDropBoxColour = 0xFF2B2C2E;
constexpr QRgb kDropItemColour = 0xFFCECECE;
constexpr QRgb kLabelColour = 0xFFCCCCCC;
constexpr int kDropListHeight = 140;

// The decimals of a step as its text shows them: "1.0" has none.
int precisionOfStep(double step)
{
    // The 'g' format drops trailing zeros, so a step of 1.0 arrives as "1" and gets its ".0" back
    // before the decimals are counted; 0.1 arrives as "0.1" and is left alone.
    QString text = QString::number(step, 'g', 15);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return getValuePrecision(text);
}

QColor categoryColour(const QString& categoryName)
{
    const QList<quint32> colours = getProgressColor(categoryName);
    return QColor::fromRgba(colours.isEmpty() ? kLabelColour : colours.last());
}

// The category name of a module id, as the catalogue spells it.
QString catalogueCategoryName(const VXModelManagerCenter& catalogue, qint64 moduleId)
{
    for (const VXModuleCategoryPtr& category : catalogue.categoryList) {
        if (category->index == moduleId)
            return category->name;
    }
    return {};
}

} // namespace

void VXFilledBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fully transparent border colour stands for no border, and the fill then takes the whole
    // rectangle.
    if (m_border.alpha() == 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        return;
    }
    painter.setPen(QPen(m_border, 1));
    painter.setBrush(m_fill);
    // A 1px pen is centred on its path, so the path is moved in by half a pixel to keep the outer
    // half from being cut off. In a box of 120 by 30 it measures 119 by 29.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// Has three outcomes: the knob's own value when there is no preset or the catalogue does not list
// the knob for this model, -1 when the slot is outside the preset, and otherwise the preset's
// value for the knob's ID.
double knobShownValue(const VXModelPresetControl* control, const VXModelManagerCenter& catalogue,
                      const VXKnobModel& knob, const KnobPlace& place)
{
    if (!control || !control->currentPreset ||
        catalogue.getKnobIndex(place.moduleId, place.fxid, knob.ID) < 0)
        return knob.value;
    const VXModelPreset& preset = *control->currentPreset;
    if (place.slotId < 0 || place.slotId >= preset.dimensions().presetSlotCount)
        return -1;
    return preset.paramValue(place.slotId, int(knob.ID));
}

// "Noise Gate", for example, becomes noise_gate and gives a file name ending in
// edit_btn_para_on_noise_gate.png.
QString switchOnImage(const QString& categoryName)
{
    QString c = categoryName.toLower();
    c.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral(":/assets/image/Switch/edit_btn_para_on_") + c + QStringLiteral(".png");
}

QString switchOffImage()
{
    return QStringLiteral(":/assets/image/Switch/edit_btn_para_off.png");
}

QStringList knobDropdownItems(const VXKnobModel& knob, const VXLocalizations* l10n)
{
    const int precision = precisionOfStep(knob.step);
    QStringList items;
    // Both ends count: min 0 and max 3 give a count of 3 and four items. Items lie one whole unit
    // apart whatever the step, which only sets their decimals. A max below min gives an empty
    // list.
    const qint64 count = qint64(std::trunc(knob.max)) - qint64(std::trunc(knob.min));
    // A catalogue range is small; a broken one must not make a list of millions.
    for (qint64 i = 0; i <= std::min<qint64>(count, 4096); ++i)
        items << getControlsConversionValue(knob.codeing, knob.min + double(i), precision, l10n);
    return items;
}

QString VXKnobWidget::formOf(const VXKnobModel& knob)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(qint64(knob.widgetType))
        .arg(knob.min, 0, 'g', 17)
        .arg(knob.max, 0, 'g', 17)
        .arg(knob.step, 0, 'g', 17)
        .arg(knob.codeing, knob.name);
}

VXKnobWidget::VXKnobWidget(WindowContext& context, VXKnobModelPtr knob, KnobPlace place,
                           QWidget* parent)
    : QWidget(parent), m_context(context), m_knob(std::move(knob)), m_place(place),
      m_form(formOf(*m_knob)), m_precision(precisionOfStep(m_knob->step))
{
    setObjectName(QStringLiteral("knob_") + m_knob->name);
    setFixedHeight(kRowHeight);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    m_shown = m_knob->value;
    switch (m_knob->widgetType) {
    case KnobWidgetType::switchButton:
        buildSwitch();
        break;
    case KnobWidgetType::dropDown:
        buildDropdown();
        break;
    case KnobWidgetType::slider:
    case KnobWidgetType::unset: // made in code, not read from a catalogue
        buildSlider();
        break;
    }
}

void VXKnobWidget::buildSwitch()
{
    const VXModelManagerCenter& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    SwitchButton::Params p;
    p.name = m_knob->name;
    p.onImage = switchOnImage(catalogueCategoryName(catalogue, m_place.moduleId));
    p.offImage = switchOffImage();
    p.pressedImage = switchOffImage();
    p.value = int(m_shown) == 1;
    p.onChanged = [this](bool on) {
        m_shown = on ? 1 : 0;
        if (m_knob->onChange)
            m_knob->onChange(KnobValue(on));
        changed();
    };
    m_switch = new SwitchButton(m_context, std::move(p), this);
    layout()->addWidget(m_switch);
    layout()->setAlignment(m_switch, Qt::AlignLeft | Qt::AlignVCenter);
}

void VXKnobWidget::buildDropdown()
{
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto* label = new QLabel(row);
    label->setTextFormat(Qt::PlainText);
    label->setText(m_knob->name);
    label->setFixedWidth(kParamTitleWidth);
    label->setFont(pixelFont(14));
    setTextColour(*label, QColor::fromRgba(kLabelColour));
    rowLayout->addWidget(label);
    rowLayout->addSpacing(kParamTitleGap);

    auto* box = new VXFilledBox(QColor::fromRgba(kDropBoxColour), 2, row);
    box->setFixedSize(kDropBoxSize);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    const VXLocalizations* l10n = &VXLocalizations::instance(m_context);
    DropdownSettings<QString> settings;
    settings.items = knobDropdownItems(*m_knob, l10n);
    settings.popupTextStyle = {QColor::fromRgba(kDropItemColour), 14};
    settings.options.dfTextStyle = {categoryColour(m_knob->categoryName), 14};
    settings.options.maxHeight = kDropListHeight;
    settings.selectedItem = getControlsConversionValue(m_knob->codeing, m_shown, m_precision, l10n);
    settings.onChanged = [this, l10n](const std::optional<QString>& text) {
        if (!text)
            return;
        double x = getControlsConversionValueNumber(m_knob->codeing, *text, l10n);
        x = setValuePrecision(x, m_precision).toDouble();
        m_shown = x;
        if (m_knob->onChange)
            m_knob->onChange(KnobValue(x));
        changed();
    };
    m_dropdown = new DropdownSearch<QString>(m_context, std::move(settings), nullptr, box);
    boxLayout->addWidget(m_dropdown);
    rowLayout->addWidget(box);
    rowLayout->addStretch(1);
    layout()->addWidget(row);
}

VXAlgorithmSlider::Params VXKnobWidget::sliderParams()
{
    VXAlgorithmSlider::Params p;
    p.title = m_knob->name;
    p.min = m_knob->min;
    p.max = m_knob->max;
    p.value = m_shown;
    p.step = m_knob->step;
    p.codeing = m_knob->codeing;
    p.categoryName = m_knob->categoryName;
    p.onChange = [this](double v) {
        m_shown = v;
        if (m_knob->onChange)
            m_knob->onChange(KnobValue(v));
    };
    return p;
}

void VXKnobWidget::buildSlider()
{
    m_slider = new VXAlgorithmSlider(m_context, sliderParams(), this);
    // After a drag the slider shows what the preset holds again.
    m_slider->slider()->installEventFilter(this);
    layout()->addWidget(m_slider);
}

bool VXKnobWidget::retarget(VXKnobModelPtr knob, KnobPlace place)
{
    // Only a slider takes another knob of its kind; a switch or a list is built anew.
    if (!knob || !m_slider)
        return false;
    switch (knob->widgetType) {
    case KnobWidgetType::slider:
    case KnobWidgetType::unset:
        break;
    case KnobWidgetType::switchButton:
    case KnobWidgetType::dropDown:
        return false;
    }
    // A value being typed belongs to the knob it was typed for.
    if (isBeingEdited() || m_slider->field()->hasFocus())
        return false;
    m_knob = std::move(knob);
    m_place = place;
    m_form = formOf(*m_knob);
    m_precision = precisionOfStep(m_knob->step);
    m_shown = m_knob->value;
    setObjectName(QStringLiteral("knob_") + m_knob->name);
    m_slider->setParams(sliderParams());
    return true;
}

bool VXKnobWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The slider marks itself released after its own handler: look one turn later.
    if (m_slider && watched == m_slider->slider() && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, this, [this] { changed(); });
    // The release is only watched, not consumed, so the slider still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void VXKnobWidget::changed()
{
    if (afterChange)
        afterChange();
}

bool VXKnobWidget::isBeingEdited() const
{
    switch (m_knob->widgetType) {
    case KnobWidgetType::slider:
    case KnobWidgetType::unset:
        return m_slider && m_slider->slider()->isPressed();
    case KnobWidgetType::dropDown:
        return m_dropdown && m_dropdown->isOpen();
    case KnobWidgetType::switchButton:
        break;
    }
    return false;
}

void VXKnobWidget::refresh(const VXModelPresetControl* control)
{
    if (isBeingEdited())
        return;
    const double v =
        knobShownValue(control, VXModelManagerCenter::sharedInstance(m_context), *m_knob, m_place);
    m_shown = v;
    switch (m_knob->widgetType) {
    case KnobWidgetType::switchButton:
        m_switch->setValue(int(v) == 1);
        break;
    case KnobWidgetType::dropDown: {
        DropdownSettings<QString> settings = m_dropdown->settings();
        settings.selectedItem = getControlsConversionValue(m_knob->codeing, v, m_precision,
                                                           &VXLocalizations::instance(m_context));
        m_dropdown->setSettings(std::move(settings));
        break;
    }
    case KnobWidgetType::slider:
    case KnobWidgetType::unset:
        m_slider->setValue(v);
        break;
    }
}

// The result follows the order of knobList, and the editor uses each index as the control's
// position in its layout.
QList<VXKnobWidget*> getKnobWidgets(WindowContext& context, const VXAlgorithmModel& model,
                                    qint64 moduleId, int slotId, QWidget* parent)
{
    QList<VXKnobWidget*> out;
    for (const VXKnobModelPtr& knob : model.knobList)
        out << getKnobWidget(context, knob, moduleId, model.fxid, slotId, parent);
    return out;
}

// The new control belongs to `parent`; a caller that replaces it earlier deletes it itself.
VXKnobWidget* getKnobWidget(WindowContext& context, const VXKnobModelPtr& knob, qint64 moduleId,
                            qint64 fxid, int slotId, QWidget* parent)
{
    return new VXKnobWidget(context, knob, KnobPlace{moduleId, fxid, slotId}, parent);
}

} // namespace velantro
