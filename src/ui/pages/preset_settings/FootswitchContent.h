#pragma once

#include "PresetAssignmentTab.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DropdownSearch.h"

#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;

namespace velantro {

// The footswitch tab: the function of A to D on tap and on hold and of the
// pairs A+B, B+C and C+D, each with the LED colour of its stored function,
// and a reset of the preset's footswitch settings.
class FootswitchContent : public PresetAssignmentTab {
    Q_OBJECT
public:
    // The functions offered, in menu order ("Preset+" and "Preset-" are not).
    static const QStringList kFunctionMenu;
    // The LED colour shown for a function name; nothing for a name without one.
    static std::optional<QColor> ledColour(const QString& functionName);

    FootswitchContent(WindowContext& context, QWidget* parent);

    void showPreset(const VXModelPreset& preset) override;

    // Row 0 tap, 1 hold (index 0-3 = A-D), 2 the pairs (index 0-2).
    DropdownSearch<int>* box(int row, int index) const;
    // The dot's colour of that drop-down; invalid when it has none.
    QColor dotColour(int row, int index) const;
    QPushButton* resetButton() const { return m_reset; }
    // The row labels top to bottom: "Tap", "Hold", "Combo", "Tap".
    QLabel* rowLabel(int i) const { return m_rowLabels.value(i); }
    VXRoute* resetDialog() const { return m_dialog; }

private:
    struct Cell {
        DropdownSearch<int>* box = nullptr;
        QWidget* dot = nullptr;
        int row = 0;
        int index = 0;
    };

    Cell makeCell(int row, int index, int width);
    void showCell(Cell& cell, int code);
    void askReset();

    QList<Cell> m_cells;
    QList<QLabel*> m_rowLabels;
    QPushButton* m_reset = nullptr;
    QPointer<VXRoute> m_dialog;
};

} // namespace velantro
