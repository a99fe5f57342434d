#pragma once

#include "PresetListKeyboard.h"
#include "VXPresetItem.h"
#include "ui/navigator/VXNavigator.h"
#include "ui/widgets/DropdownSearch.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

class QHBoxLayout;

namespace velantro {

class ConnectionAttachment;
class PresetListSourceController;
class PresetListSourceFilter;
class PresetListSourceRows;
class PresetListActions;
class PresetManageToolbar;
class VXUserIrTab;
class VXPresetListView;
class VXRoute;
struct SavePromptAnswers;
struct VXMessageNoticeEvent;

// The preset list panel of the main window's left column: the tabs "Preset
// List" / "IR(20)", the search field, the style filter, the header and the
// rows. A click selects a preset (the pedal follows, after the save prompt
// when the current preset is edited); Ctrl and Shift clicks and manage mode
// mark rows; a drag reorders presets; a row's style can be changed in place.
// The keys are PresetListKeyboard's.
//
// The rows, the filters and the selection live in the connection's
// PresetListSourceController; this panel keeps only the marks and the state
// of clicks and keys.
class VXPresetListWidget : public QWidget, private VXPresetItemState, private PresetListKeyPanel {
    Q_OBJECT
public:
    static constexpr int kSearchMaxLength = 16;
    static constexpr int kClickRetryMs = 1000;
    static constexpr int kClicksAfterPresetMs = 200;

    explicit VXPresetListWidget(WindowContext& context, QWidget* parent = nullptr);
    ~VXPresetListWidget() override;

    VXPresetListView* listView() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    DropdownSearch<QString>* styleFilterBox() const { return m_styleFilter; }
    DropdownSearch<QString>* rowStyleBox() const { return m_rowStyle; }
    QPushButton* manageButton() const { return m_manageButton; }
    QWidget* manageToolbar() const { return m_manageToolbar; }
    PresetListActions* actions() const { return m_actions; }
    QStackedWidget* tabs() const { return m_tabs; }
    // The shown rows, null while detached.
    PresetListSourceFilter* shownRows() const { return m_filter; }

    const QList<int>& markedIndexes() const { return m_marked; }
    bool clicksEnabled() const override { return m_clicksEnabled; }
    bool keyNavigating() const { return m_keyboard->navigating(); }
    bool holdsPendingTimer() const override { return m_pendingTimer != nullptr; }

    // The click handler of the row with presetItems index `index`.
    void rowClicked(int index, Qt::KeyboardModifiers modifiers);

protected:
    // Taken down (its page is built again): the marks and scroll offset are
    // left with the controller for the next list.
    void hideEvent(QHideEvent* event) override;

private:
    // Per connection: the controller's rows, filter, prompt and scroll.
    void attachConnection(ConnectionAttachment& connection);
    void detachConnection();
    PresetListSourceController* controller() const override;
    // Scrolls to `offset` once the list has its range.
    void restoreScroll(int offset);

    QWidget* buildPresetTab();
    void retranslate();
    void redraw() override;
    void refreshTab();
    void refreshManageMode();

    void onNotice(const VXMessageNoticeEvent& event);
    void onSavePresetRefresh();
    void reloadRows();
    void reorder(int oldPosition, int newPosition);
    void openRowStyle(int position, const QRect& styleRect);
    void toggleManageMode();
    void openRowMenu(QPoint position);

    void showSavePrompt(const SavePromptAnswers& answers);
    // The one timer slot shared by the click retry and the arrow throttle.
    void setPendingTimer(int ms, bool clearsSlot, std::function<void()> expired);
    void clearPendingTimer();
    void addMark(int index);

    // The header's columns over the rows' ones: the style filter ends where
    // the rows' style column ends, before the drag handles and scroll bar.
    void alignHeader();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // PresetListKeyPanel
    VXModelPresetControl* presetControl() const override;
    QList<int> shownPresetIndexes() const override;
    QList<int>& marks() override { return m_marked; }
    void setClicksEnabled(bool enabled) override { m_clicksEnabled = enabled; }
    void pauseSteps(int ms) override;

    // VXPresetItemState
    bool manageMode() const override;
    bool dragHandles() const override;
    bool isSelectedRow(qint64 id) const override;
    bool isMarkedRow(int presetIndex, qint64 id) const override;
    bool showsModifiedMark(qint64 id) const override;
    QString shownStyle(int presetIndex, const QString& style) const override;

    WindowContext& m_context;
    ConnectionAttachment* m_connection;
    PresetListSourceRows* m_rows = nullptr;
    PresetListSourceFilter* m_filter = nullptr;

    QStackedWidget* m_tabs = nullptr;
    QLineEdit* m_search = nullptr;
    QAction* m_clearSearch = nullptr;
    QPushButton* m_manageButton = nullptr;
    QLabel* m_numberHeader = nullptr;
    QLabel* m_nameHeader = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    DropdownSearch<QString>* m_styleFilter = nullptr;
    DropdownSearch<QString>* m_rowStyle = nullptr;
    VXPresetListView* m_list = nullptr;
    QWidget* m_manageToolbar = nullptr;
    PresetListActions* m_actions = nullptr;
    PresetManageToolbar* m_toolbar = nullptr;
    VXUserIrTab* m_irTab = nullptr;

    QList<int> m_marked;
    PresetListKeyboard* m_keyboard = nullptr;
    bool m_clicksEnabled = true;
    QTimer* m_pendingTimer = nullptr;
    // Styles chosen in a row, by preset id, shown until the pedal's echo.
    QHash<qint64, QString> m_chosenStyles;
    qint64 m_styleRowId = -1;
};

} // namespace velantro
