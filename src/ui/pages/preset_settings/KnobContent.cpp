/*
 * Fills one column per quick knob from the preset and the catalogue, and sends picks back as
 * commands. The target list depends on which slots the chain holds, so showColumn rebuilds it on
 * each call together with a parallel list of target values. The parameter list follows from the
 * effect in the target slot.
 */
#include "KnobContent.h"

#include "AssignmentTargetColumn.h"
#include "PresetAssignmentEntries.h"
#include "common/Logging.h"
#include "model/VXModelManager.h"
#include "model/VXModelPreset.h"
#include "model/VXModelPresetControl.h"

#include <QHBoxLayout>

namespace velantro {

// Slot ids run from 0 to 11 and the tempo takes 12. If the slot count grew without this value, a
// slot and the tempo would share one target number.
static_assert(KnobContent::kTempoTarget == kAssignmentSlotCount);

KnobContent::KnobContent(WindowContext& context, QWidget* parent)
    : PresetAssignmentTab(context, parent)
{
    setObjectName(QStringLiteral("KnobContent"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int n = 0; n < kKnobs; ++n) {
        if (n > 0)
            row->addWidget(assignment_ui::line(this, true));
        auto* column = new AssignmentTargetColumn(context, this);
        column->setObjectName(QStringLiteral("knob_%1").arg(n + 1));
        row->addWidget(column, 1);
        m_columns.append(column);
    }
}

void KnobContent::showPreset(const VXModelPreset& preset)
{
    for (int n = 0; n < kKnobs; ++n)
        showColumn(preset, n);
    // A list opened on the previous preset would offer its old targets.
    for (AssignmentTargetColumn* column : m_columns)
        column->closeDropDowns();
}

void KnobContent::showColumn(const VXModelPreset& preset, int n)
{
    AssignmentTargetColumn* column = m_columns[n];
    const QString number = QString::number(n + 1);
    const QString space = QStringLiteral(" ");
    column->setLabels(assignment_ui::tr(m_context, "Knob") + number,
                      assignment_ui::tr(m_context, "Module") + space + number,
                      assignment_ui::tr(m_context, "Effect") + space + number,
                      assignment_ui::tr(m_context, "Para") + space + number);
    const QString none = assignment_ui::tr(m_context, "None");
    column->setNoneText(none);
    auto& catalogue = VXModelManagerCenter::sharedInstance(m_context);
    // Without a fitting catalogue the module ids cannot be named, so the column is hidden. A later
    // showPreset call with a fitting one shows it again.
    if (!catalogueFits(catalogue)) {
        qCInfo(lcUi, "knob tab: the catalogue holds %d categories, not %d",
               int(catalogue.categoryList.size()), kAssignmentCategoryCount);
        column->setContentShown(false);
        return;
    }
    column->setContentShown(true);

    const int target = entryAt(preset.qKnob.quickAccessKnobTargetObject, n, -1);
    const int param = entryAt(preset.qKnob.quickAccessKnobTargetAlgorParam, n, -1);

    // `texts` and `values` must grow in step, as a position in one is looked up in the other. With
    // slots 3 and 0 in the chain, values are -1, 3, 0, 12, 13: target 0 shows position 2, and
    // picking position 1 sends 3.
    QStringList texts{none};
    QList<int> values{-1};
    for (const ChainSlot& slot : chainSlots(preset.slot, catalogue)) {
        texts.append(slot.name);
        values.append(slot.slotId);
    }
    texts << assignment_ui::tr(m_context, "BPM") << assignment_ui::tr(m_context, "Preset Vol");
    values << kTempoTarget << kVolumeTarget;
    // A target that is not in the list, such as a slot no longer in the chain, gives -1 here and
    // is shown as "None".
    const int shown = std::max(0, int(values.indexOf(target)));
    column->setTargets(texts, shown, [this, n, values](int position) {
        VXModelPresetControl::sharedInstance(m_context).setKnobModule(n,
                                                                      values.value(position, -1));
    });

    // Tempo, volume and "None" are not slot ids, so they give no algorithm and the effect reads
    // "None".
    const VXAlgorithmModelPtr algorithm = slotAlgorithm(preset.slot, catalogue, target);
    column->setEffect(algorithm ? algorithm->name : none);
    QStringList params;
    if (algorithm) {
        // A null knob still adds an empty name, because the position in this list is the parameter
        // number that is sent.
        for (const VXKnobModelPtr& knob : algorithm->knobList)
            params.append(knob ? knob->name : QString());
    }
    const bool noParams = params.isEmpty();
    if (noParams)
        params = QStringList{none};
    // An unset parameter (-1) shows the first entry. A number past the end, such as 5 with four
    // parameters, selects nothing instead of a wrong name.
    std::optional<int> shownParam;
    if (param == -1)
        shownParam = 0;
    else if (param >= 0 && param < params.size())
        shownParam = param;
    column->setParams(params, shownParam, [this, n, noParams](int position) {
        VXModelPresetControl::sharedInstance(m_context).setKnobParam(n, noParams ? 0 : position);
    });
}

} // namespace velantro
