#include "ExpContent.h"

#include "AssignmentTargetColumn.h"
#include "PresetAssignmentEntries.h"
#include "core/common/Logging.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/vx_components_package/VXSlider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velantro {

static_assert(ExpContent::kAssignments == kAssignmentColumnCount);

ExpContent::ExpContent(WindowContext& context, int index, QWidget* parent)
    : PresetAssignmentTab(context, parent), m_index(index)
{
    setObjectName(QStringLiteral("ExpContent_%1").arg(index));
    m_columns = addAssignmentColumns(context, this, QStringLiteral("assignment_%1"));
    for (AssignmentTargetColumn* column : m_columns) {
        Range range;
        range.rows = new QWidget(column);
        auto* rows = new QVBoxLayout(range.rows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(12);
        range.minLabel = assignment_ui::label(range.rows);
        range.maxLabel = assignment_ui::label(range.rows);
        rows->addWidget(range.minLabel);
        rows->addWidget(range.maxLabel);
        column->extraRows()->addWidget(range.rows);
        range.rows->hide();
        m_ranges.append(range);
    }
}

VXSlider* ExpContent::minSlider(int n) const
{
    const Range r = m_ranges.value(n);
    // isHidden() tells whether the rows themselves were hidden, so the slider is also returned
    // while the tab is not on screen.
    return r.rows && !r.rows->isHidden() ? r.min : nullptr;
}

VXSlider* ExpContent::maxSlider(int n) const
{
    const Range r = m_ranges.value(n);
    return r.rows && !r.rows->isHidden() ? r.max : nullptr;
}

void ExpContent::showPreset(const VXModelPreset& preset)
{
    for (int n = 0; n < kAssignments; ++n)
        showColumn(preset, n);
    // A list opened on the previous preset would offer its old entries.
    for (AssignmentTargetColumn* column : m_columns)
        column->closeDropDowns();
}

void ExpContent::showColumn(const VXModelPreset& preset, int n)
{
    AssignmentTargetColumn* column = m_columns[n];
    if (!column->begin("Target ", n, "expression")) {
        m_ranges[n].rows->hide();
        return;
    }
    const QString none = assignment_ui::tr(m_context, "None");
    auto& catalogue = VXModelManagerCenter::sharedInstance(m_context);

    const int entry = 3 * m_index + n;
    const VXModelPresetExp& exp = preset.exp;
    const int target = entryAt(exp.expTargetAlgorObjectList, entry, -1);
    const int param = entryAt(exp.expTargetAlgorEffectNum, entry, -1);
    const double lo = entryAt(exp.expTargetAlgorMin, entry, 0.0);
    const double hi = entryAt(exp.expTargetAlgorMax, entry, 100.0);

    const QList<ChainSlot> chain = chainSlots(preset.slot, catalogue);
    QStringList moduleTexts{none};
    QList<int> moduleSlots{-1};
    int shownModule = 0;
    for (const ChainSlot& slot : chain) {
        if (shownModule == 0 && target >= 0 && slot.slotId == target)
            shownModule = int(moduleTexts.size());
        moduleTexts.append(slot.name);
        moduleSlots.append(slot.slotId);
    }
    const bool inChain = shownModule > 0;
    const int index = m_index;
    column->setTargets(moduleTexts, shownModule, [this, index, n, moduleSlots](int position) {
        VXModelPresetControl::sharedInstance(m_context).setExpTarget(index, n,
                                                                     moduleSlots.value(position));
    });

    const VXAlgorithmModelPtr algorithm = slotAlgorithm(preset.slot, catalogue, target);
    const int moduleId = target >= 0 && target < kAssignmentSlotCount
                             ? entryAt(preset.slot.effectSlotModule, target, -1)
                             : -1;
    // Without a module the first parameter shows, whatever is stored.
    column->showEffect(algorithm, moduleId == -1 ? -1 : param,
                       [this, index, n, target](int position) {
                           VXModelPresetControl::sharedInstance(m_context).setExpTarget(
                               index, n, target, position);
                       });

    VXKnobModelPtr knob;
    if (inChain && algorithm && param >= 0 && param < algorithm->knobList.size())
        knob = catalogue.getKnobWithIndex(moduleId, entryAt(preset.slot.effectSlotAlgro, target, 0),
                                          param);
    if (!knob) {
        m_ranges[n].rows->hide();
        return;
    }
    showRange(n, knob->min, knob->max, knob->codeing, lo, hi);
}

void ExpContent::showRange(int n, double low, double high, const QString& codeing, double lo,
                           double hi)
{
    Range& r = m_ranges[n];
    const QString number = QString::number(n + 1);
    r.minLabel->setText(assignment_ui::tr(m_context, "Min") + QStringLiteral(" ") + number);
    r.maxLabel->setText(assignment_ui::tr(m_context, "Max") + QStringLiteral(" ") + number);
    // A stored value outside the knob's range is replaced by its own end of the range, not by the
    // nearest one. For a knob from 0 to 10, a stored minimum of 12 shows 0 and a stored maximum of
    // 100 shows 10.
    const auto inRange = [&](double v) { return v >= low && v <= high; };
    const double shownMin = inRange(lo) ? lo : low;
    const double shownMax = inRange(hi) ? hi : high;
    // Limits and codeing are given to a slider when it is made, so a change in them needs new
    // sliders; otherwise only the values are set.
    if (!r.min || r.low != low || r.high != high || r.codeing != codeing) {
        delete r.min;
        delete r.max;
        const int index = m_index;
        auto make = [&](bool isMin) {
            VXSlider::Params params;
            params.min = low;
            params.max = high;
            params.value = isMin ? shownMin : shownMax;
            params.codeing = codeing;
            // The outer lambda may capture by reference because it runs only inside this call;
            // onChange outlives it and so copies what it needs.
            params.onChange = [this, index, n, isMin](double v) {
                auto& control = VXModelPresetControl::sharedInstance(m_context);
                if (isMin)
                    control.setExpMinValue(index, n, v);
                else
                    control.setExpMaxValue(index, n, v);
            };
            auto* slider = new VXSlider(m_context, params, r.rows);
            slider->setObjectName(isMin ? QStringLiteral("min") : QStringLiteral("max"));
            return slider;
        };
        r.min = make(true);
        r.max = make(false);
        auto* rows = static_cast<QVBoxLayout*>(r.rows->layout());
        // The position is looked up again for each slider: the labels start at 0 and 1, and once
        // the minimum slider sits at 1 the second label is at 2, so the maximum slider goes to 3.
        rows->insertWidget(rows->indexOf(r.minLabel) + 1, r.min);
        rows->insertWidget(rows->indexOf(r.maxLabel) + 1, r.max);
        r.low = low;
        r.high = high;
        r.codeing = codeing;
    } else {
        r.min->setValue(shownMin);
        r.max->setValue(shownMax);
    }
    r.rows->show();
}

} // namespace velantro
