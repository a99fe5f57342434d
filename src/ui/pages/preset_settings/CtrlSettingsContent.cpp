#include "CtrlSettingsContent.h"

#include "core/common/Logging.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/LineBreaks.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/pages/main_window/effect_chain/EffectPictures.h"
#include "ui/vx_components_package/VXPointerFeedback.h"
#include "ui/widgets/VXAppFont.h"
#include "ui/widgets/VXPicture.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace velantro {

namespace {

constexpr QRgb kSelectedCtrl = 0x80EFCA81;
constexpr QRgb kTick = 0xFFF4B755;
constexpr QRgb kFrame = 0xFF2B2C2E;
constexpr int kColumnWidth = 120;
constexpr int kSlotColumns = 8;
const QSize kPictureSize(54, 76);

// The strings serve both as button object names and as translation keys, and their order is the
// CTRL index sent to the model.
const char* const kCtrlTitles[CtrlSettingsContent::kCtrlCount] = {"CTRL 1", "CTRL 2", "CTRL 3",
                                                                  "CTRL 4", "Preset CTRL"};

// A plain box frame is drawn in the palette's WindowText colour, so the palette sets the border
// colour.
QWidget* framed(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgba(kFrame));
    frame->setPalette(palette);
    return frame;
}

} // namespace

AssignmentCheckBox::AssignmentCheckBox(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    VXPointerFeedback::track(*this);
}

void AssignmentCheckBox::setTicked(bool ticked)
{
    if (m_ticked == ticked)
        return;
    m_ticked = ticked;
    update();
}

void AssignmentCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(QPen(m_ticked ? QColor::fromRgba(kTick) : QColor(0xFFCCCCCC), 1.5));
    p.setBrush(QColor(0xC0101010));
    p.drawRoundedRect(box, 2, 2);
    VXPointerFeedback::paintVeil(p, box, 2, *this);
    if (!m_ticked)
        return;
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.52);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
    tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.28);
    p.setPen(QPen(QColor::fromRgba(kTick), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

CtrlSettingsContent::CtrlSettingsContent(WindowContext& context, QWidget* parent)
    : PresetAssignmentTab(context, parent)
{
    setObjectName(QStringLiteral("CtrlSettingsContent"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);

    QWidget* column = framed(this);
    column->setObjectName(QStringLiteral("ctrlColumn"));
    column->setFixedWidth(kColumnWidth);
    auto* titles = new QVBoxLayout(column);
    titles->setContentsMargins(4, 4, 4, 4);
    titles->setSpacing(4);
    for (int ctrl = 0; ctrl < kCtrlCount; ++ctrl) {
        auto* button = new QPushButton(column);
        button->setObjectName(QString::fromUtf8(kCtrlTitles[ctrl]));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedHeight(40); // room for a title on two lines
        // The title is a label that wraps: a long translation ("Preset CTRL"
        // in Japanese) takes two lines instead of being cut at both sides.
        auto* title = assignment_ui::label(button, Qt::white, 13);
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* inside = new QVBoxLayout(button);
        inside->setContentsMargins(4, 0, 4, 0);
        inside->addWidget(title);
        m_ctrlTitles.append(title);
        connect(button, &QPushButton::clicked, this, [this, ctrl] { selectCtrl(ctrl); });
        titles->addWidget(button);
        m_ctrlButtons.append(button);
    }
    titles->addStretch(1);
    row->addWidget(column);

    m_slotArea = framed(this);
    m_slotArea->setObjectName(QStringLiteral("slotArea"));
    m_grid = new QGridLayout(m_slotArea);
    m_grid->setContentsMargins(10, 10, 10, 10);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(12);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(m_slotArea, 1);
    selectCtrl(0);
}

void CtrlSettingsContent::selectCtrl(int ctrl)
{
    if (ctrl < 0 || ctrl >= kCtrlCount)
        return;
    m_selected = ctrl;
    for (int i = 0; i < m_ctrlButtons.size(); ++i) {
        QAbstractButton* button = m_ctrlButtons[i];
        const bool selected = i == ctrl;
        // The theme's veils under the pointer and while pressed.
        const QString fill = selected ? QColor::fromRgba(kSelectedCtrl).name(QColor::HexArgb)
                                      : QStringLiteral("transparent");
        const QString hover =
            selected ? fill : QColor::fromRgba(VXPointerFeedback::kHoverVeil).name(QColor::HexArgb);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: white; border: none; border-radius: 3px;"
                           " background: %1; }"
                           "QPushButton:hover { background: %2; }"
                           "QPushButton:pressed { background: %3; }"
                           "QLabel { color: white; background: transparent; }")
                .arg(fill, hover,
                     QColor::fromRgba(VXPointerFeedback::kPressVeil).name(QColor::HexArgb)));
    }
    showChecks();
}

void CtrlSettingsContent::showPreset(const VXModelPreset& preset)
{
    for (int ctrl = 0; ctrl < m_ctrlButtons.size(); ++ctrl) {
        const QString title = assignment_ui::tr(m_context, kCtrlTitles[ctrl]);
        m_ctrlTitles[ctrl]->setText(withLineBreakHints(title));
        m_ctrlButtons[ctrl]->setAccessibleName(title);
    }
    m_slot = preset.slot;
    m_ctrl = preset.ctrl;
    auto& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    if (!catalogueFits(catalogue))
        qCInfo(lcUi,
               "CTRL tab: the catalogue holds %d categories, not %d; naming slots from "
               "the fixed list",
               int(catalogue.categoryList.size()), kAssignmentCategoryCount);
    const QList<ChainSlot> entries = chainSlots(m_slot, catalogue);
    if (entries != m_slots) {
        m_slots = entries;
        rebuildSlots();
    }
    showChecks();
}

void CtrlSettingsContent::rebuildSlots()
{
    // Deleting a cell also deletes its picture and box and takes it out of the grid, so the three
    // lists must be emptied together.
    for (QWidget* cell : m_cells)
        delete cell;
    m_cells.clear();
    m_boxes.clear();
    m_pictures.clear();
    for (int i = 0; i < m_slots.size(); ++i) {
        auto* cell = new QWidget(m_slotArea);
        cell->setObjectName(QStringLiteral("slot_%1").arg(m_slots[i].slotId));
        cell->setFixedSize(kPictureSize);
        auto* picture = new QLabel(cell);
        picture->setGeometry(QRect(QPoint(0, 0), kPictureSize));
        auto* box = new AssignmentCheckBox(cell);
        box->move(2, 2);
        box->raise();
        const int slotId = m_slots[i].slotId;
        // The lambda holds the slot id, not the grid position, and reads the tick at click time to
        // ask for the opposite state.
        connect(box, &QAbstractButton::clicked, this,
                [this, box, slotId] { send(slotId, !box->ticked()); });
        // Entries fill the grid row by row: entry 9 lands in row 1, column 1.
        m_grid->addWidget(cell, i / kSlotColumns, i % kSlotColumns);
        m_cells.append(cell);
        m_boxes.append(box);
        m_pictures.append(picture);
    }
}

void CtrlSettingsContent::showChecks()
{
    for (int i = 0; i < m_slots.size() && i < m_boxes.size(); ++i) {
        const ChainSlot& entry = m_slots[i];
        const bool on = entryAt(m_slot.effectSlotState, entry.slotId, 0) == 1;
        const QString picture = chainImagePath(entry.name, on);
        if (m_pictures[i]->property("picture").toString() != picture) {
            vxShowPicture(m_pictures[i], picture, kPictureSize);
            m_pictures[i]->setProperty("picture", picture);
        }
        m_boxes[i]->setTicked(entryAt(m_ctrl.ctrlTargetSlot,
                                      entry.slotId + m_selected * kAssignmentSlotCount, 0) == 1);
    }
}

void CtrlSettingsContent::send(int slotId, bool checked)
{
    VXModelPresetControl::sharedInstance(m_context).setCtrlOnOff(m_selected, slotId,
                                                                 checked ? 1 : 0);
}

} // namespace velantro
