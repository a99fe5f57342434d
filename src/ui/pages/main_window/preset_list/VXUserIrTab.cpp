#include "VXUserIrTab.h"

#include "VXPresetListView.h"

#include "PresetManageToolbar.h"
#include "core/common/l10n/VXLocalizations.h"
#include "core/common/style/VXFonts.h"
#include "core/model/VXModelManagerCenter.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/transfer/UserSlotEntries.h"
#include "ui/vx_components_package/VXPaint.h"
#include "ui/widgets/ContextMenu.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velantro {

namespace {
constexpr int kHeaderHeight = 32;
constexpr int kNumberWidth = 40;
constexpr int kMenuWidth = 140;

// Cells take the preset tab's type: 13 px in the header, 14 px in the rows.
QLabel* cell(const QString& name, QWidget* parent, int pixelSize, int width = -1)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(pixelFont(pixelSize));
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #CCCCCC;"));
    if (width > 0) {
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}
} // namespace

VXUserIrTab::VXUserIrTab(WindowContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("userIrTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    const VXFonts& fonts = VXFonts::instance(m_context);
    m_numberHeader = cell(QStringLiteral("numberHeader"), header, fonts.size13(), kNumberWidth);
    m_nameHeader = cell(QStringLiteral("nameHeader"), header, fonts.size13());
    m_numberHeader->setStyleSheet(QStringLiteral("color: #999999;"));
    m_nameHeader->setStyleSheet(QStringLiteral("color: #999999;"));
    headerRow->addWidget(m_numberHeader);
    headerRow->addWidget(m_nameHeader, 1);
    column->addWidget(header);
    column->addSpacing(5);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("userIrRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's dark background shows through and the scroll bar is the
    // preset list's.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                            VXPresetListView::scrollBarStyle());
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(m_scroll);
    body->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        auto* row = new QWidget(body);
        row->setObjectName(QStringLiteral("irRow%1").arg(slot));
        row->setFixedHeight(kRowHeight);
        // Its own background: the preset rows' shade under the pointer.
        row->setAttribute(Qt::WA_StyledBackground);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        QLabel* number = cell(QStringLiteral("number"), row, fonts.size14(), kNumberWidth);
        number->setText(user_slots::slotNumberText(slot));
        QLabel* name = cell(QStringLiteral("name"), row, fonts.size14());
        line->addWidget(number);
        line->addWidget(name, 1);
        row->installEventFilter(this);
        rows->addWidget(row);
        m_rows.append(row);
        m_names.append(name);
    }
    rows->addStretch(1);
    m_scroll->setWidget(body);
    body->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    retranslate();
    refresh();
}

void VXUserIrTab::refresh()
{
    const QList<VXUserIR>& list = VXModelManagerCenter::sharedInstance(m_context).userIRList;
    // Rows past the end of the list are blanked, which clears names left from a longer list. With
    // 3 names, slots 0 to 2 get them and slots 3 to 19 become empty.
    for (int slot = 0; slot < kSlotCount; ++slot)
        m_names[slot]->setText(slot < list.size() ? list.at(slot).name : QString());
}

void VXUserIrTab::retranslate()
{
    m_numberHeader->setText(vxTr(m_context, QStringLiteral("No.")));
    m_nameHeader->setText(vxTr(m_context, QStringLiteral("IR Name")));
}

bool VXUserIrTab::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto* row = static_cast<QWidget*>(watched); m_rows.contains(row))
            shadeRow(row, event->type() == QEvent::Enter);
    }
    if (event->type() == QEvent::ContextMenu) {
        const qsizetype slot = m_rows.indexOf(static_cast<QWidget*>(watched));
        if (slot >= 0) {
            const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            openMenu(int(slot), m_rows.at(slot)->mapTo(window(), menuEvent->pos()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VXUserIrTab::shadeRow(QWidget* row, bool hovered)
{
    // The preset rows' shades, on the row alone (its cells stay clear).
    const QString rule = QStringLiteral("#%1 { %2 }").arg(row->objectName());
    if (row == m_menuRow)
        row->setStyleSheet(
            rule.arg(QStringLiteral("background: #2B2C2E; border: 1px solid #F4B755;")));
    else
        row->setStyleSheet(hovered ? rule.arg(QStringLiteral("background: #1A1B1D;")) : QString());
}

void VXUserIrTab::openMenu(int slot, QPoint windowPosition)
{
    const QString dir = QStringLiteral("assets/image/common/");
    VXRoute* menu = showContextMenu(
        m_context, windowPosition,
        [this, slot, dir](VXRoute& menu) {
            return QList<QWidget*>{
                presetMenuEntry(
                    m_context, menu, QStringLiteral("Import IR"),
                    dir + QStringLiteral("dropdown_icon_import.png"),
                    [this, slot] { user_slots::askImportInto(m_context, ImportKind::IR, slot); }),
                presetMenuEntry(m_context, menu, QStringLiteral("Rename IR"),
                                dir + QStringLiteral("dropdown_icon_rename.png"),
                                [this, slot] {
                                    user_slots::openRename(m_context, ImportKind::IR, slot,
                                                           [this] { refresh(); });
                                }),
            };
        },
        kMenuWidth);
    if (!menu)
        return;
    QWidget* row = m_rows.value(slot);
    m_menuRow = row;
    shadeRow(row, false);
    connect(menu, &VXRoute::closed, this, [this, row] {
        if (m_menuRow == row)
            m_menuRow = nullptr;
        shadeRow(row, row->underMouse());
    });
}

} // namespace velantro
