#pragma once

#include "PresetAssignmentTab.h"

#include <QList>

namespace velantro {

class AssignmentTargetColumn;

// The quick knobs' tab: per knob a target (a chain slot, the preset tempo or
// the preset volume) and, for a slot, the parameter of its effect.
class KnobContent : public PresetAssignmentTab {
    Q_OBJECT
public:
    static constexpr int kKnobs = 3;
    // Target values past the slot ids.
    static constexpr int kTempoTarget = 12;
    static constexpr int kVolumeTarget = 13;

    KnobContent(WindowContext& context, QWidget* parent);

    void showPreset(const VXModelPreset& preset) override;

    AssignmentTargetColumn* column(int n) const { return m_columns.value(n); }

private:
    void showColumn(const VXModelPreset& preset, int n);

    QList<AssignmentTargetColumn*> m_columns;
};

} // namespace velantro
