#include "PresetListKeyboard.h"

#include "core/common/Guard.h"
#include "core/controllers/PresetListSourceController.h"
#include "core/model/VXModelPresetControl.h"
#include "ui/navigator/VXNavigator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace velantro {

namespace {

bool insideRoute(QWidget* widget)
{
    for (QObject* o = widget; o; o = o->parent())
        if (qobject_cast<VXRoute*>(o))
            return true;
    return false;
}

} // namespace

PresetListKeyboard::PresetListKeyboard(PresetListKeyPanel& panel, QWidget* list, QObject* parent)
    : QObject(parent), m_panel(panel), m_list(list)
{
}

void PresetListKeyboard::reset()
{
    m_focusedRow = -1;
    m_keyNavigating = false;
}

void PresetListKeyboard::focusRow(int index)
{
    m_focusedRow = index;
    m_list->setFocus(Qt::OtherFocusReason);
}

void PresetListKeyboard::focusLost()
{
    if (!m_keyNavigating && m_panel.clicksEnabled())
        return;
    QTimer::singleShot(0, this, [this] {
        // A dialog or a popup keeps the focus it took.
        QWidget* now = QApplication::focusWidget();
        if (now == m_list || (now && insideRoute(now)))
            return;
        if (auto* control = m_panel.presetControl())
            focusRow(control->presetIndex);
    });
}

bool PresetListKeyboard::keyPressed(QKeyEvent* event)
{
    if (m_focusedRow < 0)
        return false;
    if (!m_panel.controller())
        return false;
    if (event->matches(QKeySequence::SelectAll)) {
        m_panel.marks() = m_panel.shownPresetIndexes();
        m_panel.redraw();
        return true;
    }
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up) {
        m_panel.redraw();
        return false;
    }
    stepByKey(event->key() == Qt::Key_Down);
    return true;
}

void PresetListKeyboard::stepByKey(bool down)
{
    PresetListSourceController* source = m_panel.controller();
    auto* control = m_panel.presetControl();
    if (!source || !control)
        return;
    // No shown row: no step, no switch, no change of the clicks.
    if (source->getDownOruPfilteredItemIndex(down) < 0)
        return;
    QPointer<PresetListKeyboard> self(this);
    const auto stepAndSwitch = [self, down] {
        if (!self)
            return;
        PresetListSourceController* s = self->m_panel.controller();
        auto* c = self->m_panel.presetControl();
        if (!s || !c)
            return;
        s->updateSelectedIndexWithBool(down);
        if (c->presetIndex != s->selectedIndex()) {
            c->presetIndex = s->selectedIndex();
            s->updateDeviceCurretIndex(c->presetIndex);
        }
        self->m_panel.redraw();
    };
    if (control->currentPreset && control->currentPreset->modified == 1) {
        if (m_keyNavigating)
            return;
        m_keyNavigating = true;
        SavePromptAnswers answers;
        answers.onContinue = [self, stepAndSwitch] {
            if (!self)
                return;
            auto* c = self->m_panel.presetControl();
            if (!c)
                return;
            if (c->presetIndex >= 0 && c->presetIndex < c->presetList.size())
                c->savePreset(c->presetIndex, c->presetList.at(c->presetIndex).name);
            QTimer::singleShot(
                PresetListSourceController::kSaveThenSwitchDelayMs, self.data(),
                [stepAndSwitch] { guarded("arrow step after saving", stepAndSwitch); });
        };
        answers.onCancel = stepAndSwitch;
        source->showSavePrompt(answers);
        m_panel.redraw();
        return;
    }
    if (!m_keyNavigating && !m_panel.clicksEnabled())
        return;
    m_keyNavigating = true;
    m_panel.setClicksEnabled(false);
    if (m_panel.holdsPendingTimer())
        return; // at most one step per throttle period
    m_panel.pauseSteps(kArrowStepMs);
    source->updateSelectedIndexWithBool(down);
    m_panel.redraw();
}

bool PresetListKeyboard::keyReleased(QKeyEvent* event)
{
    // A held key repeats as release and press pairs on some systems; the
    // hold ends with the real release.
    if (event->isAutoRepeat())
        return true;
    const bool wasNavigating = std::exchange(m_keyNavigating, false);
    if (event->key() != Qt::Key_Down && event->key() != Qt::Key_Up)
        return false;
    PresetListSourceController* source = m_panel.controller();
    auto* control = m_panel.presetControl();
    if (!source || !control)
        return true;
    if (control->presetIndex != source->selectedIndex()) {
        control->presetIndex = source->selectedIndex();
        source->updateDeviceCurretIndex(control->presetIndex);
    } else if (wasNavigating) {
        // Nothing was switched, so no preset will come to enable the clicks.
        m_panel.setClicksEnabled(true);
    }
    return true;
}

} // namespace velantro
