#include "SlotChecklist.h"

#include "core/file_select/SlotSelection.h"
#include "ui/widgets/List_checkBox.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace velantro {

SlotChecklist::SlotChecklist(WindowContext& context, const QStringList& labels, int labelWidth,
                             int spacing, std::function<void(int, bool)> onToggled, QWidget* parent)
    : QScrollArea(parent), m_spacing(spacing)
{
    setObjectName(QStringLiteral("slots"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        "QScrollBar:vertical { background: #222222; width: 8px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #555555; border-radius: 4px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("slotRows"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (int i = 0; i < labels.size(); ++i) {
        // Each row keeps its own copy of the callback and its number; an empty callback makes
        // presses do nothing.
        auto* row = new List_checkBox(
            context, false,
            [onToggled, i](bool value) {
                if (onToggled)
                    onToggled(i, value);
            },
            labels[i], labelWidth, body);
        row->setObjectName(QStringLiteral("slot%1").arg(i));
        m_rows.append(row);
        column->addWidget(row);
    }
    // The body is stretched to the viewport, so this filler keeps a short list packed at the top.
    column->addStretch(1);
    setWidget(body);
    // setWidget turns the fill on; the rows lie on the window's own card.
    body->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

// Only rows that differ from the selection are set. The selection must cover every row number.
void SlotChecklist::show(const file_select::SlotSelection& selection)
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->isSelected() != selection.isTicked(i))
            m_rows[i]->setSelected(selection.isTicked(i));
}

// Stops at the shorter list: three labels for five rows leave rows 3 and 4 with their old text.
void SlotChecklist::setLabels(const QStringList& labels)
{
    for (int i = 0; i < m_rows.size() && i < labels.size(); ++i)
        if (auto* title = m_rows[i]->findChild<QLabel*>(QStringLiteral("title")))
            title->setText(labels[i]);
}

// Counts 40 for a row plus the spacing, so with spacing 5 row 10 lies at 450. It must change
// together with the row height.
int SlotChecklist::offsetOf(int index) const
{
    return index * (40 + m_spacing);
}

} // namespace velantro
