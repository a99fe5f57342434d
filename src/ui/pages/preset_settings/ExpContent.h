#pragma once

#include "PresetAssignmentTab.h"

#include <QList>

namespace velantro {

class AssignmentTargetColumn;
class VXSlider;

// One expression pedal's tab: its three assignments, each a target slot of
// the chain, one parameter of its effect and the range the pedal moves it
// over.
class ExpContent : public PresetAssignmentTab {
    Q_OBJECT
public:
    static constexpr int kAssignments = 3;

    // `index`: 0 "Exp - 1A", 1 "Exp - 1B", 2 "Exp - 2".
    ExpContent(WindowContext& context, int index, QWidget* parent);

    void showPreset(const VXModelPreset& preset) override;

    int index() const { return m_index; }
    AssignmentTargetColumn* column(int n) const { return m_columns.value(n); }
    // The Min and Max sliders of assignment `n` (0 to 2); null while hidden.
    VXSlider* minSlider(int n) const;
    VXSlider* maxSlider(int n) const;
    QLabel* minLabel(int n) const { return m_ranges.value(n).minLabel; }

private:
    struct Range {
        QWidget* rows = nullptr;
        QLabel* minLabel = nullptr;
        QLabel* maxLabel = nullptr;
        VXSlider* min = nullptr;
        VXSlider* max = nullptr;
        double low = 0;
        double high = 0;
        QString codeing;
    };

    void showColumn(const VXModelPreset& preset, int n);
    void showRange(int n, double low, double high, const QString& codeing, double lo, double hi);

    int m_index;
    QList<AssignmentTargetColumn*> m_columns;
    QList<Range> m_ranges;
};

} // namespace velantro
