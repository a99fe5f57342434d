#include "KnobContent.h"

#include "AssignmentTargetColumn.h"
#include "PresetAssignmentEntries.h"
#include "core/common/Logging.h"
#include "core/model/VXModelManagerCenter.h"
#include "core/model/VXModelPreset.h"
#include "core/model/VXModelPresetControl.h"

#include <QHBoxLayout>

namespace velantro {

static_assert(KnobContent::kTempoTarget == kAssignmentSlotCount);
static_assert(KnobContent::kKnobs == kAssignmentColumnCount);

KnobContent::KnobContent(WindowContext& context, QWidget* parent)
    : PresetAssignmentTab(context, parent)
{
    setObjectName(QStringLiteral("KnobContent"));
    m_columns = addAssignmentColumns(context, this, QStringLiteral("knob_%1"));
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
    if (!column->begin("Knob", n, "knob"))
        return;
    const QString none = assignment_ui::tr(m_context, "None");
    auto& catalogue = VXModelManagerCenter::sharedInstance(m_context);

    const int target = entryAt(preset.qKnob.quickAccessKnobTargetObject, n, -1);
    const int param = entryAt(preset.qKnob.quickAccessKnobTargetAlgorParam, n, -1);

    QStringList texts{none};
    QList<int> values{-1};
    for (const ChainSlot& slot : chainSlots(preset.slot, catalogue)) {
        texts.append(slot.name);
        values.append(slot.slotId);
    }
    texts << assignment_ui::tr(m_context, "BPM") << assignment_ui::tr(m_context, "Preset Vol");
    values << kTempoTarget << kVolumeTarget;
    const int shown = std::max(0, int(values.indexOf(target)));
    column->setTargets(texts, shown, [this, n, values](int position) {
        VXModelPresetControl::sharedInstance(m_context).setKnobModule(n,
                                                                      values.value(position, -1));
    });

    const VXAlgorithmModelPtr algorithm = slotAlgorithm(preset.slot, catalogue, target);
    column->showEffect(algorithm, param, [this, n](int position) {
        VXModelPresetControl::sharedInstance(m_context).setKnobParam(n, position);
    });
}

} // namespace velantro
