#pragma once

#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

namespace velantro {

class PresetListSourceController;
class VXModelPresetControl;

// What the keyboard reaches of the preset list panel. The marks, the redraw,
// the clicks' gate and the panel's one timer slot are shared with the
// pointer; the panel implements this.
class PresetListKeyPanel {
public:
    virtual PresetListSourceController* controller() const = 0;
    virtual VXModelPresetControl* presetControl() const = 0;
    // The presetItems indexes of the shown rows in order; none while another
    // tab than the presets is shown.
    virtual QList<int> shownPresetIndexes() const = 0;
    virtual QList<int>& marks() = 0;
    virtual void redraw() = 0;
    // Whether the list takes clicks now: off from a switch until the pedal's
    // preset arrives.
    virtual bool clicksEnabled() const = 0;
    virtual void setClicksEnabled(bool enabled) = 0;
    // The timer slot the click retry and the arrow steps share: whether it
    // runs, and a pause between arrow steps in it.
    virtual bool holdsPendingTimer() const = 0;
    virtual void pauseSteps(int ms) = 0;

protected:
    ~PresetListKeyPanel() = default;
};

// The preset list's keys. Ctrl+A marks the shown rows; Down and Up step the
// selection through them, at most one step per kArrowStepMs while a key is
// held, and switch the pedal when the key is released (after the save prompt
// when the current preset is edited). A clicked row gives the list the focus,
// and while a switch is under way the list takes the focus back from anything
// but a dialog or a popup, so the keys keep working.
class PresetListKeyboard : public QObject {
public:
    static constexpr int kArrowStepMs = 500;

    // `list` is the view that takes the focus and whose keys come here.
    PresetListKeyboard(PresetListKeyPanel& panel, QWidget* list, QObject* parent);

    bool keyPressed(QKeyEvent* event);
    bool keyReleased(QKeyEvent* event);
    void focusLost();
    // The row with presetItems index `index` now holds the keyboard's focus.
    void focusRow(int index);

    // An arrow key is held, or its save prompt is open.
    bool navigating() const { return m_keyNavigating; }
    // The save prompt closed (or could not open): the next arrow steps again.
    void endNavigation() { m_keyNavigating = false; }
    // The connection is gone: no row has the focus, no key is held.
    void reset();

private:
    void stepByKey(bool down);

    PresetListKeyPanel& m_panel;
    QWidget* m_list;
    bool m_keyNavigating = false;
    // The row whose keyboard focus node holds the focus, -1 when none.
    int m_focusedRow = -1;
};

} // namespace velantro
