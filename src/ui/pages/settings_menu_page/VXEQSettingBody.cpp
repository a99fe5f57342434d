#include "VXEQSettingBody.h"

#include "EQGraphView.h"

#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/vx_components_package/EQSliderWidget.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/widgets/GlobalWidgets.h"
#include "ui/widgets/VXAppFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace velantro {

namespace {

constexpr int kVolumeType = 30;
constexpr QRgb kBoxLine = 0xFF444547;
constexpr QRgb kLabelText = 0xFFCCCCCC;
constexpr QRgb kInactiveTrack = 0xFF333333;
constexpr int kHandleControl = 0;   // + section
constexpr int kSliderControl = 100; // + message type

struct SectionInfo {
    const char* title;
    int types[3]; // freq, Q, gain; -1 when the section has none
    QRgb colour;
};

const SectionInfo kSectionInfo[VXEQSettingBody::kSections] = {
    {"Low Cut", {1, 2, -1}, 0xFFD63F3F},  {"Band 1", {8, 9, 10}, 0xFFA6D63E},
    {"Band 2", {12, 13, 14}, 0xFF3ED657}, {"Band 3", {16, 17, 18}, 0xFF3ED6C9},
    {"Band 4", {20, 21, 22}, 0xFF3E57D6}, {"High Cut", {28, 29, -1}, 0xFFD23DD2},
};

const char* const kRowKeys[3] = {"Freq", "Q", "Gain"};

struct SliderRange {
    double min, max, step;
    const char* code;
};

SliderRange rangeOf(int section, VXEQSettingBody::Row row)
{
    if (row == VXEQSettingBody::qRow)
        return {0.1, 10, 0.1, "ValToStr_071"};
    if (row == VXEQSettingBody::gainRow)
        return {-20, 20, 1, "ValToStr_140"};
    if (section == 0)
        return {19, 20000, 1, "ValToStr_022"};
    if (section == VXEQSettingBody::kSections - 1)
        return {20, 20001, 1, "ValToStr_023"};
    return {20, 20000, 1, "ValToStr_072"};
}

// The model's field of a message type (the numbering of setEQValue).
double* fieldOf(VXGlobalEQModel& m, int type)
{
    switch (type) {
    case 0:
        return &m.globalEQLowCutSwitch;
    case 1:
        return &m.globalEQLowCutFreq;
    case 2:
        return &m.globalEQLowCutQ;
    case 7:
        return &m.globalEQBand1Switch;
    case 8:
        return &m.globalEQBand1Freq;
    case 9:
        return &m.globalEQBand1Q;
    case 10:
        return &m.globalEQBand1Gain;
    case 11:
        return &m.globalEQBand2Switch;
    case 12:
        return &m.globalEQBand2Freq;
    case 13:
        return &m.globalEQBand2Q;
    case 14:
        return &m.globalEQBand2Gain;
    case 15:
        return &m.globalEQBand3Switch;
    case 16:
        return &m.globalEQBand3Freq;
    case 17:
        return &m.globalEQBand3Q;
    case 18:
        return &m.globalEQBand3Gain;
    case 19:
        return &m.globalEQBand4Switch;
    case 20:
        return &m.globalEQBand4Freq;
    case 21:
        return &m.globalEQBand4Q;
    case 22:
        return &m.globalEQBand4Gain;
    case 27:
        return &m.globalEQHighCutSwitch;
    case 28:
        return &m.globalEQHighCutFreq;
    case 29:
        return &m.globalEQHighCutQ;
    case 30:
        return &m.globalEQVolume;
    default:
        return nullptr;
    }
}

double valueOf(const VXGlobalEQModel& m, int type)
{
    const double* field = fieldOf(const_cast<VXGlobalEQModel&>(m), type);
    return field ? *field : 0;
}

// The switch types, in section order.
constexpr int kSwitchTypes[VXEQSettingBody::kSections] = {0, 7, 11, 15, 19, 27};

bool sectionOn(const VXGlobalEQModel& m, int section)
{
    return valueOf(m, kSwitchTypes[section]) == 1;
}

QLabel* plainLabel(QRgb colour, int pixelSize, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(vxFont(pixelSize));
    setTextColour(*label, QColor::fromRgba(colour));
    return label;
}

// The section box's frame and its three guide lines behind the sliders.
class SectionBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgba(kBoxLine), 1));
        for (int i = 0; i < 3; ++i) {
            const double y = 55.5 + i * 55;
            painter.drawLine(QPointF(1, y), QPointF(width() - 1, y));
        }
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

VXEQSettingBody::VXEQSettingBody(WindowContext& context, const VXGlobalEQModel& model,
                                 QWidget* parent)
    : VXSubWindowPage(parent), m_context(context), m_model(model)
{
    setObjectName(QStringLiteral("VXEQSettingBody"));
    m_model.bindTo(&m_context);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("eqContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildMasterRow());

    m_graph = new EQGraphView(
        m_model,
        [this](int section, QPointF offset, bool released) {
            setGlobalEQValue(section, offset, released);
        },
        [this](int section, bool down) { pointer(kHandleControl + section, down); }, content);
    column->addWidget(m_graph, 0, Qt::AlignLeft);
    column->addWidget(buildSectionBox(), 0, Qt::AlignLeft);
    column->addStretch(1);
    scroll->setWidget(content);

    connect(&VXLocalizations::instance(m_context), &VXLocalizations::localeChanged, this,
            [this] { guarded("EQ page retranslate", [this] { retranslate(); }); });
    retranslate();
    showModel();
}

QWidget* VXEQSettingBody::buildMasterRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_master = GlobalWidgets::getSwitchBtn(
        m_context, QStringLiteral("ON/OFF"), m_model.globalEQSwitch == 1,
        [this](bool on) { m_model.setEQSwitch(on ? 1 : 0, true); }, 140, 60, row);
    m_master->setObjectName(QStringLiteral("eqMasterSwitch"));
    layout->addWidget(m_master);

    EQSliderWidget::Params volume;
    volume.alignment = EQSliderAlignment::LeftAndRight;
    volume.backgroundColor = QColor::fromRgba(kInactiveTrack);
    volume.conversionCode = QStringLiteral("ValToStr_021");
    volume.height = 30;
    volume.width = 450;
    volume.min = 0;
    volume.max = 100;
    volume.step = 1;
    volume.textSize = 15;
    volume.value = m_model.globalEQVolume;
    volume.index = kVolumeType;
    // Only the slider shows its new value: the curve does not depend on it.
    volume.onChanged = [this](double v) { edited(kVolumeType, v, true); };
    volume.onPointer = [this](bool down, double, int) {
        pointer(kSliderControl + kVolumeType, down);
    };
    m_volume = new EQSliderWidget(m_context, volume, row);
    m_volume->setObjectName(QStringLiteral("eqVolume"));
    layout->addWidget(m_volume, 1);
    return row;
}

QWidget* VXEQSettingBody::buildSectionBox()
{
    auto* box = new SectionBox;
    box->setObjectName(QStringLiteral("eqSectionBox"));
    box->setFixedSize(646, 220);
    constexpr int kColumnWidth = 80;
    constexpr int kColumnGap = 10;
    constexpr int kLabelColumn = 60;
    // Four bands between the box's guide lines: the titles, then one row each
    // for frequency, Q and gain.
    constexpr int kRowHeight = 55;
    constexpr int kRowTop = kRowHeight;
    // Slider over its value field with the gap under the slider.
    constexpr int kSliderHeight = 54;
    constexpr int kSliderTop = (kRowHeight - kSliderHeight) / 2;

    for (int r = 0; r < 3; ++r) {
        m_rowLabels[r] = plainLabel(kLabelText, 13, box);
        m_rowLabels[r]->setAlignment(Qt::AlignCenter);
        m_rowLabels[r]->setGeometry(0, kRowTop + r * kRowHeight, kLabelColumn, kRowHeight);
    }
    for (int s = 0; s < kSections; ++s) {
        const int left = kLabelColumn + s * (kColumnWidth + kColumnGap);
        m_titles[s] = plainLabel(kLabelText, 13, box);
        m_titles[s]->setAlignment(Qt::AlignCenter);
        m_titles[s]->setGeometry(left, 0, kColumnWidth, kRowHeight);
        for (int r = 0; r < 3; ++r) {
            const Row row = Row(r);
            const SliderRange range = rangeOf(s, row);
            EQSliderWidget::Params p;
            p.alignment = EQSliderAlignment::UpAndDown;
            p.backgroundColor = QColor::fromRgba(kInactiveTrack);
            p.lineColor = QColor::fromRgba(kSectionInfo[s].colour);
            p.conversionCode = QString::fromLatin1(range.code);
            p.height = kSliderHeight;
            p.width = kColumnWidth;
            p.textSize = 10;
            p.sizeBoxHeight = 10;
            p.min = range.min;
            p.max = range.max;
            p.step = range.step;
            const int type = kSectionInfo[s].types[r];
            p.index = type;
            p.value = valueOf(m_model, type);
            p.operation = sectionOn(m_model, s);
            p.onChanged = [this, s, row](double v) { onSlider(s, row, v); };
            p.onPointer = [this, type](bool down, double, int) {
                pointer(kSliderControl + type, down);
            };
            auto* slider = new EQSliderWidget(m_context, p, box);
            slider->setObjectName(QStringLiteral("eqSlider%1_%2").arg(s).arg(r));
            slider->move(left, kRowTop + r * kRowHeight + kSliderTop);
            // The cut sections have no Q or gain control on the page.
            const bool cut = s == 0 || s == kSections - 1;
            slider->setVisible(!(cut && row != freqRow));
            m_sliders[s][r] = slider;
        }
    }
    return box;
}

int VXEQSettingBody::valueType(int section, Row row)
{
    const int type = kSectionInfo[section].types[row];
    const bool cut = section == 0 || section == kSections - 1;
    return cut && row != freqRow ? -1 : type;
}

QRgb VXEQSettingBody::sectionColour(int section)
{
    return kSectionInfo[section].colour;
}

void VXEQSettingBody::retranslate()
{
    for (int s = 0; s < kSections; ++s)
        m_titles[s]->setText(vxTr(m_context, QString::fromLatin1(kSectionInfo[s].title)));
    for (int r = 0; r < 3; ++r)
        m_rowLabels[r]->setText(vxTr(m_context, QString::fromLatin1(kRowKeys[r])));
    // Value texts carry translated units and words ("Off").
    showModel();
}

void VXEQSettingBody::showModel(int exceptSection)
{
    m_master->setValue(m_model.globalEQSwitch == 1);
    m_volume->setValue(m_model.globalEQVolume);
    for (int s = 0; s < kSections; ++s) {
        const bool on = sectionOn(m_model, s);
        for (int r = 0; r < 3; ++r) {
            EQSliderWidget* slider = m_sliders[s][r];
            slider->setOperation(on);
            if (s != exceptSection)
                slider->setValue(valueOf(m_model, kSectionInfo[s].types[r]));
        }
    }
    m_graph->refresh(exceptSection);
}

void VXEQSettingBody::edited(int type, double value, bool send)
{
    m_model.setEQValue(type, value, send);
    if (isHeld())
        m_keptTypes.insert(type);
}

void VXEQSettingBody::onSlider(int section, Row row, double value)
{
    edited(kSectionInfo[section].types[row], value, true);
    // The slider shows its own value; the curve, the handles and the other
    // controls follow.
    m_graph->refresh();
}

void VXEQSettingBody::setGlobalEQValue(int section, QPointF offset, bool send)
{
    const double gain = std::clamp(20 - offset.y() / 208 * 40, -20.0, 20.0);
    const double f = std::clamp(
        std::pow(10.0, offset.x() / 605.2 * 3 + std::log(2.0) / std::log(10.0) + 1), 20.0, 20000.0);
    const int* types = kSectionInfo[section].types;
    edited(types[freqRow], f, send);
    if (types[gainRow] >= 0) // bands: frequency first, then gain
        edited(types[gainRow], gain, send);
    // The dragged handle stays under the pointer; everything else follows.
    for (int r = 0; r < 3; ++r)
        m_sliders[section][r]->setValue(valueOf(m_model, types[r]));
    m_graph->refresh(section);
}

void VXEQSettingBody::refresh(const VXGlobalEQModel& model)
{
    if (isHeld()) {
        m_pending = model;
        return;
    }
    m_model = model;
    m_model.bindTo(&m_context);
    showModel();
}

void VXEQSettingBody::pointer(int control, bool down)
{
    if (down) {
        m_held.insert(control);
        return;
    }
    // After the release's own report (a handle sends on its end callback).
    QTimer::singleShot(0, this, [this, control] {
        guarded("EQ page release", [&] {
            m_held.remove(control);
            if (!isHeld())
                applyPending();
        });
    });
}

void VXEQSettingBody::applyPending()
{
    const QSet<int> kept = std::exchange(m_keptTypes, {});
    if (!m_pending)
        return;
    VXGlobalEQModel next = *std::exchange(m_pending, std::nullopt);
    for (int type : kept)
        if (double* field = fieldOf(next, type))
            *field = valueOf(m_model, type);
    refresh(next);
}

void VXEQSettingBody::mousePressEvent(QMouseEvent* event)
{
    // A tap on the page ends typing in a value field (which commits it).
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    VXSubWindowPage::mousePressEvent(event);
}

} // namespace velantro
