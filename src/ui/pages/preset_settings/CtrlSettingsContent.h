#pragma once

#include "PresetAssignmentEntries.h"
#include "PresetAssignmentTab.h"

#include <QAbstractButton>
#include <QList>

class QGridLayout;
class QLabel;

namespace velantro {

// The tick over a chain picture: shows the stored assignment and reports a
// click; it does not change itself (the pedal's echo does).
class AssignmentCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit AssignmentCheckBox(QWidget* parent = nullptr);
    void setTicked(bool ticked);
    bool ticked() const { return m_ticked; }
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_ticked = false;
};

// The CTRL tab: the five CTRL switches on the left, the current chain's
// entries on the right, each with a tick when the selected CTRL switches it.
class CtrlSettingsContent : public PresetAssignmentTab {
    Q_OBJECT
public:
    static constexpr int kCtrlCount = 5;

    CtrlSettingsContent(WindowContext& context, QWidget* parent);

    void showPreset(const VXModelPreset& preset) override;

    int selectedCtrl() const { return m_selected; }
    void selectCtrl(int ctrl);
    QAbstractButton* ctrlButton(int ctrl) const { return m_ctrlButtons.value(ctrl); }
    QLabel* ctrlTitle(int ctrl) const { return m_ctrlTitles.value(ctrl); }
    // The slot entries in chain order.
    const QList<ChainSlot>& slotEntries() const { return m_slots; }
    AssignmentCheckBox* checkBox(int entry) const { return m_boxes.value(entry); }
    QLabel* picture(int entry) const { return m_pictures.value(entry); }

private:
    void rebuildSlots();
    void showChecks();
    void send(int slotId, bool checked);

    int m_selected = 0;
    VXModelPresetSlot m_slot;
    VXModelPresetCtrl m_ctrl;
    QList<QAbstractButton*> m_ctrlButtons;
    QList<QLabel*> m_ctrlTitles;
    QWidget* m_slotArea = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<ChainSlot> m_slots;
    QList<AssignmentCheckBox*> m_boxes;
    QList<QLabel*> m_pictures;
    QList<QWidget*> m_cells;
};

} // namespace velantro
