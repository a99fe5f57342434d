#pragma once

#include "core/common/ControllerRegistry.h"
#include "core/common/Observable.h"
#include "core/model/VXCatalogueRecords.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

namespace velantro {

class WindowContext;

// The list view's scroll position as the controller sees it. The view
// implements it and attaches itself to the controller's scroll controller.
class PresetListScroller {
public:
    virtual ~PresetListScroller() = default;
    virtual int scrollOffset() const = 0;
    virtual int viewportHeight() const = 0;
    // Scrolls there in 500 ms with an ease curve; the view clamps the offset
    // to its range.
    virtual void animateScrollTo(int offset) = 0;
};

// Drives the list's scroll position once a view is attached; until then the
// list has not been laid out.
class PresetListScrollController {
public:
    // `owner` is the view's object: the attachment ends when it is destroyed.
    void attach(PresetListScroller* scroller, QObject* owner);
    void detach(QObject* owner);
    bool isAttached() const { return m_owner && m_scroller; }
    PresetListScroller* scroller() const { return isAttached() ? m_scroller : nullptr; }

private:
    PresetListScroller* m_scroller = nullptr;
    QPointer<QObject> m_owner;
};

// The answers of the "save the edited preset first?" prompt. The close icon
// gives neither answer: the prompt then only reports that it closed.
struct SavePromptAnswers {
    std::function<void()> onContinue;
    std::function<void()> onCancel;
    std::function<void()> onClosed;
};

// Shows the prompt (the panel installs it; the core has no dialogs).
using SavePrompt = std::function<void(const SavePromptAnswers&)>;

// The preset list panel's state that outlives a redraw, and the one place
// where a change of the selected preset becomes the switch of the pedal.
//
// Rows are known by their id, which stays with a preset when the list is
// reordered: positions in the filtered list and indexes into `presetItems`
// are translated only through it. Every index that reaches the pedal is an
// index into `presetItems`.
class PresetListSourceController : public QObject, public Controller {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 34;
    static constexpr int kSaveThenSwitchDelayMs = 500;

    explicit PresetListSourceController(WindowContext& context);
    ~PresetListSourceController() override;

    void onStart() override;
    void onClose() override;

    // ---- State --------------------------------------------------------------
    Observable<QString> searchText{QString()};
    Observable<int> selectedIndex{0};
    Observable<QString> styleFilter{QStringLiteral("All")};
    Observable<bool> manageMode{false};
    PresetListScrollController scrollController;
    // What the list showed when its page was taken down to be built again
    // (a language change): its marked rows and scroll offset, for the new
    // list to take up.
    QList<int> keptMarks;
    std::optional<int> keptScrollOffset;
    // Whether the next change of selectedIndex switches the pedal; a change
    // made with it false sets it back to true.
    bool updateDevice = true;

    // The rows: the preset control's own list, shared, not copied. Empty
    // until the panel sets it.
    const QList<VXPresetListModel>& presetItems() const;
    void setPresetItems(QList<VXPresetListModel>* rows);
    // Tells the views that the rows changed (a rename, a move); the rows
    // themselves are not touched.
    void reloadRows();

    // ---- Filtering ----------------------------------------------------------
    // The rows the list shows, in their order: presetItems itself when there
    // is nothing to filter.
    QList<VXPresetListModel> filteredItems() const;
    bool filtersNothing() const;
    // Whether `row` passes the search text and the style filter.
    bool rowShown(const VXPresetListModel& row) const;

    int getListModelsIndexForFilteredItems(int position) const;
    int getFilteredItemsForListModelsIndex(int index) const;
    // The presetItems index of the next (down) or previous shown row after
    // the selected one, wrapping at both ends; -1 when no row is shown.
    int getDownOruPfilteredItemIndex(bool down) const;

    // ---- Selection ----------------------------------------------------------
    // Moves the selection one shown row without switching the pedal; nothing
    // happens when no row is shown.
    void updateSelectedIndexWithBool(bool down);
    // Selects preset `index`. With `updateDevice` the pedal is switched to it,
    // after the save prompt when the current preset is edited. `onCommit`
    // runs right before the selection really changes (at once, after
    // "Cancel", or after "Continue" and its delay), never when the prompt is
    // closed by its close icon.
    void updateSelectedIndex(int index, bool updateDevice = true,
                             std::function<void()> onCommit = {});
    void changePresetAlert(int index, std::function<void()> onCommit = {});
    void updateDeviceCurretIndex(int index);
    // Brings the row at filtered `position` into view (see scrollTargetFor).
    void updateScrollOffset(int position);

    // Where the list scrolls to show the row at filtered `position`, from the
    // scroll offset and the viewport height; none when the row is fully in
    // view (or there is no such row). The row then sits at the bottom edge.
    static std::optional<int> scrollTargetFor(int offset, int viewportHeight, int position);

    // The prompt asked before leaving an edited preset; without one the
    // selection stays (as if the prompt was closed). `owner` is the view that
    // shows it: only that view's clearSavePrompt removes it, so a view going
    // after its replacement came leaves the replacement's prompt in place.
    void setSavePrompt(SavePrompt prompt, QObject* owner);
    void clearSavePrompt(QObject* owner);
    // Shows the installed prompt; false when none is installed.
    bool showSavePrompt(const SavePromptAnswers& answers);
    bool hasPendingSwitch() const;

signals:
    // The rows changed (setPresetItems, reloadRows).
    void presetItemsChanged();
    // The views built on the controller redraw.
    void viewsNeedUpdate();

private:
    void onSelectedIndexChanged();
    void commitSelection(int index, const std::function<void()>& onCommit);

    WindowContext& m_context;
    QList<VXPresetListModel>* m_rows = nullptr;
    SavePrompt m_savePrompt;
    QPointer<QObject> m_promptOwner;
    QPointer<QTimer> m_pendingSwitch;
};

} // namespace velantro
