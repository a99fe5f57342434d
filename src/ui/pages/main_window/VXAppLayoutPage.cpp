#include "VXAppLayoutPage.h"

#include "VXAppBar.h"
#include "VXPresetSettingWidget.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/ConnectionAttachment.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"
#include "core/usb_tools/VXWire.h"
#include "ui/pages/main_window/algorithm_model_edit/VXAlgorithmModelEdit.h"
#include "ui/pages/main_window/effect_chain/VXEffectChainWidget.h"
#include "ui/pages/main_window/preset_list/VXPresetListWidget.h"
#include "ui/vx_components_package/VXPaint.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velantro {

namespace {

constexpr QRgb kPageBackground = 0xFF050505;
constexpr QRgb kSeparatorColour = 0xFF333333;

// The background of a plain QWidget is filled from its palette only with autoFillBackground on, so
// both settings are needed for the colour to appear. The caller decides the thickness: the divider
// fixes its own height, the separator takes its width from the column round it.
QWidget* line(QWidget* parent, const char* name, QRgb colour)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(colour));
    widget->setPalette(palette);
    return widget;
}

} // namespace

VXAppLayoutPage::VXAppLayoutPage(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("VXAppLayoutPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new VXAppBar(m_context, this);
    column->addWidget(m_appBar);
    QWidget* divider = line(this, "appBarDivider", kAccentColour);
    divider->setFixedHeight(1);
    column->addWidget(divider);

    auto* work = new QWidget(this);
    work->setObjectName(QStringLiteral("workArea"));
    auto* row = new QHBoxLayout(work);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    column->addWidget(work, 1);

    auto* listColumn = new QWidget(work);
    listColumn->setObjectName(QStringLiteral("presetListColumn"));
    listColumn->setFixedWidth(kListColumnWidth);
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(kListColumnMargin, kListColumnMargin, kListColumnMargin,
                                   kListColumnMargin);
    m_presetList = createPresetList(listColumn);
    listLayout->addWidget(m_presetList);
    row->addWidget(listColumn);

    auto* separatorColumn = new QWidget(work);
    separatorColumn->setFixedWidth(kSeparatorWidth);
    auto* separatorLayout = new QVBoxLayout(separatorColumn);
    separatorLayout->setContentsMargins(0, 10, 0, 10);
    separatorLayout->addWidget(line(separatorColumn, "workSeparator", kSeparatorColour));
    row->addWidget(separatorColumn);

    auto* editing = m_editing = new QWidget(work);
    editing->setObjectName(QStringLiteral("editingArea"));
    auto* editingLayout = new QVBoxLayout(editing);
    editingLayout->setContentsMargins(kEditingMargin, kEditingMargin, kEditingMargin,
                                      kEditingMargin);
    editingLayout->setSpacing(0);
    m_presetBar = createPresetBar(editing);
    editingLayout->addWidget(m_presetBar);
    m_effectChain = createEffectChain(editing);
    m_effectChain->setFixedHeight(kChainBandHeight);
    editingLayout->addWidget(m_effectChain);
    m_modelEditor = createModelEditor(editing);
    editingLayout->addWidget(m_modelEditor, 1);
    row->addWidget(editing, 1);

    // Subscribed after the panels: they have drawn the new preset when the
    // editing opens again on its arrival.
    m_connection = new ConnectionAttachment(context, this);
    m_connection->attach(
        [this](ConnectionAttachment& c) {
            if (auto* control = c.object<VXModelPresetControl>())
                c.connect(control, &VXModelPresetControl::switchingChanged,
                          [this] { refreshEditing(); });
            refreshEditing();
        },
        [this] { refreshEditing(false); });
    context.bus().on<VXMessageNoticeEvent>(this, [this](const VXMessageNoticeEvent& e) {
        if (e.address == wire::kCurrentPreset)
            refreshEditing();
    });
}

void VXAppLayoutPage::refreshEditing(bool attached)
{
    const auto* control = attached ? m_connection->object<VXModelPresetControl>() : nullptr;
    const bool waiting = control && control->switchingTo().has_value();
    if (m_editing->isEnabled() != waiting)
        return;
    m_editing->setEnabled(!waiting);
    if (waiting)
        m_editing->setCursor(Qt::BusyCursor);
    else
        m_editing->unsetCursor();
}

QWidget* VXAppLayoutPage::createPresetList(QWidget* parent)
{
    return new VXPresetListWidget(m_context, parent);
}

QWidget* VXAppLayoutPage::createPresetBar(QWidget* parent)
{
    auto* bar = new VXPresetSettingWidget(m_context, parent);
    // One row of 40 with 10 below it.
    bar->setFixedHeight(kPresetBarHeight);
    return bar;
}

QWidget* VXAppLayoutPage::createEffectChain(QWidget* parent)
{
    return new VXEffectChainWidget(m_context, parent);
}

QWidget* VXAppLayoutPage::createModelEditor(QWidget* parent)
{
    return new VXAlgorithmModelEdit(m_context, parent);
}

void VXAppLayoutPage::paintEvent(QPaintEvent*)
{
    // Fills the whole page, so the colour shows wherever the panels and containers paint nothing,
    // such as the margins round them.
    QPainter(this).fillRect(rect(), QColor::fromRgba(kPageBackground));
}

} // namespace velantro
