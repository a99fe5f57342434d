#include "PresetListSourceController.h"

#include "core/common/Console.h"
#include "core/common/Guard.h"
#include "core/common/WindowContext.h"
#include "core/model/VXModelPresetControl.h"

#include <QTimer>

namespace velantro {

void PresetListScrollController::attach(PresetListScroller* scroller, QObject* owner)
{
    m_scroller = scroller;
    m_owner = owner;
}

void PresetListScrollController::detach(QObject* owner)
{
    // A view that goes after its replacement has attached must not cut off the replacement.
    if (m_owner != owner)
        return;
    m_scroller = nullptr;
    m_owner = nullptr;
}

PresetListSourceController::PresetListSourceController(WindowContext& context) : m_context(context)
{
}

PresetListSourceController::~PresetListSourceController() = default;

void PresetListSourceController::onStart()
{
    // The selection worker: every change of the selected preset.
    connect(&selectedIndex, &ObservableBase::changed, this,
            [this] { guarded("preset selection", [&] { onSelectedIndexChanged(); }); });
}

void PresetListSourceController::onClose()
{
    // Deleting the timer drops the waiting switch, so nothing is committed after the close.
    if (m_pendingSwitch)
        delete m_pendingSwitch.data();
    m_savePrompt = {};
    m_rows = nullptr;
}

const QList<VXPresetListModel>& PresetListSourceController::presetItems() const
{
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const QList<VXPresetListModel> none;
    return m_rows ? *m_rows : none;
}

void PresetListSourceController::setPresetItems(QList<VXPresetListModel>* rows)
{
    m_rows = rows;
    emit presetItemsChanged();
}

void PresetListSourceController::reloadRows()
{
    emit presetItemsChanged();
}

// ---- Filtering --------------------------------------------------------------

bool PresetListSourceController::filtersNothing() const
{
    return searchText().isEmpty() && styleFilter().toLower().contains(QLatin1String("all"));
}

bool PresetListSourceController::rowShown(const VXPresetListModel& row) const
{
    const bool allStyles = styleFilter().toLower().contains(QLatin1String("all"));
    // Both tests are substring matches that ignore case, and a row must pass both: "lead" finds
    // "My LEAD 2".
    if (!row.name.toLower().contains(searchText().toLower()))
        return false;
    return allStyles || row.style.toLower().contains(styleFilter().toLower());
}

QList<VXPresetListModel> PresetListSourceController::filteredItems() const
{
    const QList<VXPresetListModel>& rows = presetItems();
    if (filtersNothing())
        return rows;
    QList<VXPresetListModel> shown;
    for (const VXPresetListModel& row : rows)
        if (rowShown(row))
            shown.append(row);
    return shown;
}

int PresetListSourceController::getListModelsIndexForFilteredItems(int position) const
{
    const QList<VXPresetListModel> shown = filteredItems();
    if (position < 0 || position >= shown.size())
        return -1;
    // With row ids 10, 20, 30 and 20 filtered out, position 1 holds id 30, which is index 2 in
    // presetItems.
    const qint64 id = shown.at(position).id;
    const QList<VXPresetListModel>& rows = presetItems();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.at(i).id == id)
            return i;
    return -1;
}

int PresetListSourceController::getFilteredItemsForListModelsIndex(int index) const
{
    const QList<VXPresetListModel>& rows = presetItems();
    if (index < 0 || index >= rows.size())
        return -1;
    // A row that the filters hide is not found below and gives -1.
    const QList<VXPresetListModel> shown = filteredItems();
    const qint64 id = rows.at(index).id;
    for (int p = 0; p < shown.size(); ++p)
        if (shown.at(p).id == id)
            return p;
    return -1;
}

int PresetListSourceController::getDownOruPfilteredItemIndex(bool down) const
{
    const int count = int(filteredItems().size());
    if (count == 0)
        return -1;
    // When the selected row is hidden, p is -1: down then goes to the first shown row, and up
    // gives -2, which wraps to the last. With 5 rows shown, down from 4 gives 5 and wraps to 0.
    const int p = getFilteredItemsForListModelsIndex(selectedIndex());
    int next = down ? p + 1 : p - 1;
    if (next >= count)
        next = 0;
    if (next < 0)
        next = count - 1;
    return getListModelsIndexForFilteredItems(next);
}

// ---- Selection --------------------------------------------------------------

void PresetListSourceController::updateSelectedIndexWithBool(bool down)
{
    const int target = getDownOruPfilteredItemIndex(down);
    // No shown row, or the only one is already selected: a flag left false
    // here would swallow the next real switch.
    if (target < 0 || target == selectedIndex())
        return;
    // Must be in place before the index changes, because onSelectedIndexChanged reads it and sets
    // it back to true.
    updateDevice = false;
    selectedIndex.set(target);
}

void PresetListSourceController::updateSelectedIndex(int index, bool update,
                                                     std::function<void()> onCommit)
{
    // Choosing the selected preset again leaves the flag alone, asks nothing and drops onCommit
    // without running it.
    if (index == selectedIndex())
        return;
    updateDevice = update;
    const auto* control = m_context.findConnection<VXModelPresetControl>();
    if (update && control && control->currentPreset && control->currentPreset->modified == 1) {
        // Reached only with update true, so a prompt closed without an answer leaves updateDevice
        // at its resting value.
        changePresetAlert(index, std::move(onCommit));
        return;
    }
    commitSelection(index, onCommit);
}

void PresetListSourceController::commitSelection(int index, const std::function<void()>& onCommit)
{
    // Runs before the index is set, so whatever it prepares is in place when the change handlers
    // run.
    if (onCommit)
        onCommit();
    selectedIndex.set(index);
}

void PresetListSourceController::setSavePrompt(SavePrompt prompt, QObject* owner)
{
    m_savePrompt = std::move(prompt);
    m_promptOwner = owner;
}

void PresetListSourceController::clearSavePrompt(QObject* owner)
{
    if (m_promptOwner != owner)
        return;
    m_savePrompt = {};
    m_promptOwner = nullptr;
}

bool PresetListSourceController::showSavePrompt(const SavePromptAnswers& answers)
{
    // The owner pointer turns null when its view is destroyed, so a prompt function left behind by
    // that view is not called.
    if (!m_savePrompt || !m_promptOwner) {
        consoleLine(QStringLiteral("preset list: no save prompt; the selection stays"));
        return false;
    }
    m_savePrompt(answers);
    return true;
}

bool PresetListSourceController::hasPendingSwitch() const
{
    // Between the timer firing and its deferred deletion the pointer is still set, but the timer
    // is no longer active.
    return m_pendingSwitch && m_pendingSwitch->isActive();
}

void PresetListSourceController::changePresetAlert(int index, std::function<void()> onCommit)
{
    // An answer can arrive after the controller is gone, so the callbacks hold a guarded pointer
    // and check it first.
    QPointer<PresetListSourceController> self(this);
    SavePromptAnswers answers;
    answers.onContinue = [self, index, onCommit] {
        if (!self)
            return;
        VXModelPresetControl& control = VXModelPresetControl::sharedInstance(self->m_context);
        // Read when the answer comes, not when the prompt opened. An index outside the list skips
        // the save, but the switch still follows.
        const int leaving = self->selectedIndex();
        if (leaving >= 0 && leaving < control.presetList.size())
            control.savePreset(leaving, control.presetList.at(leaving).name);
        // One switch waits at a time; a newer one replaces it.
        if (self->m_pendingSwitch)
            delete self->m_pendingSwitch.data();
        // Until this timer fires, selectedIndex stays on the preset being left; the save is
        // requested first and the switch follows 500 ms later.
        auto* timer = new QTimer(self.data());
        timer->setSingleShot(true);
        self->m_pendingSwitch = timer;
        connect(timer, &QTimer::timeout, self.data(), [self, timer, index, onCommit] {
            // Deferred, because the timer is still emitting its own signal here.
            timer->deleteLater();
            guarded("switch after saving", [&] { self->commitSelection(index, onCommit); });
        });
        timer->start(kSaveThenSwitchDelayMs);
    };
    // Switches at once and leaves the edits unsaved.
    answers.onCancel = [self, index, onCommit] {
        if (self)
            self->commitSelection(index, onCommit);
    };
    showSavePrompt(answers);
}

void PresetListSourceController::updateDeviceCurretIndex(int index)
{
    VXModelPresetControl::sharedInstance(m_context).changeCurretIndex(index);
}

std::optional<int> PresetListSourceController::scrollTargetFor(int offset, int viewportHeight,
                                                               int position)
{
    if (position < 0)
        return std::nullopt;
    // With a viewport of 340 and offset 0, row 9 (top 306) just fits and gives none; row 10 (top
    // 340) gives 34. A row above the view also goes to the bottom edge, so a low position can give
    // a negative offset, which the view clamps.
    const int top = position * kRowHeight;
    if (offset <= top && top <= offset + viewportHeight - kRowHeight)
        return std::nullopt;
    return top - viewportHeight + kRowHeight;
}

void PresetListSourceController::updateScrollOffset(int position)
{
    PresetListScroller* scroller = scrollController.scroller();
    if (!scroller)
        return;
    if (const auto target =
            scrollTargetFor(scroller->scrollOffset(), scroller->viewportHeight(), position))
        scroller->animateScrollTo(*target);
}

void PresetListSourceController::onSelectedIndexChanged()
{
    const int n = selectedIndex();
    // The flag holds for one change only: a false value is used up here and the next change
    // switches the pedal again.
    if (updateDevice)
        updateDeviceCurretIndex(n);
    else
        updateDevice = true;
    if (!scrollController.isAttached())
        return;
    // With the edited mark cleared, the next updateSelectedIndex goes ahead without the save
    // prompt.
    if (auto* control = m_context.findConnection<VXModelPresetControl>())
        if (control->currentPreset)
            control->currentPreset->modified = 0;
    // A selected row that is filtered out gives -1, for which the list does not scroll.
    updateScrollOffset(getFilteredItemsForListModelsIndex(n));
    emit viewsNeedUpdate();
}

} // namespace velantro
