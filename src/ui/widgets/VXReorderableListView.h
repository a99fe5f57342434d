#pragma once

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <functional>

namespace velantro {

// One row as the owner builds it: its own key (required) and its view.
struct VXReorderableRow {
    QString key;
    QWidget* widget = nullptr;
};

// A row is known by its own key within its list, so it keeps its identity
// while it moves.
struct VXReorderableRowIdentity {
    QString key;
    const void* list = nullptr;
    bool operator==(const VXReorderableRowIdentity& other) const
    {
        return key == other.key && list == other.list;
    }
};
size_t qHash(const VXReorderableRowIdentity& identity, size_t seed = 0);

// How a drag starts: from the handle at the row's end, at once (Linux), or by
// holding a press on the row for 300 ms (every other system).
enum class VXDragStartMode { handle, delayedPress };
VXDragStartMode defaultDragStartMode();

// The arrow-key intent of preset rows; it carries nothing.
struct IncrementIndexIntent {};

// Binds the four arrow keys (no modifiers, key repeat included) of `widget`
// to `action`; the keys are consumed. The binding lives as long as `widget`.
void bindIncrementIndexIntent(QWidget* widget,
                              std::function<void(const IncrementIndexIntent&)> action);

struct VXReorderableListSettings {
    std::function<VXReorderableRow(int index)> rowBuilder;
    int rowCount = 0;
    // oldIndex: the row's index before the drag; newIndex: the gap it was
    // dropped in, counted before the row was taken out (0 .. rowCount), so a
    // row moved down reports one more than its final index.
    std::function<void(int oldIndex, int newIndex)> onReorder;
    // Wraps the floating copy of the dragged row (null: shown bare).
    std::function<QWidget*(QWidget* row, int index)> dragDecorator;
};

// A vertically scrolling list of 34-pixel rows that the user reorders by
// dragging. The scroll position is the scroll area's vertical scroll bar,
// which the owner may read and set.
class VXReorderableListView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 34;
    static constexpr int kHoldMs = 300;
    static constexpr qreal kAutoScrollVelocity = 50;

    explicit VXReorderableListView(VXReorderableListSettings settings, QWidget* parent = nullptr);

    void setDragStartMode(VXDragStartMode mode);
    VXDragStartMode dragStartMode() const { return m_mode; }

    // Builds every row again from rowBuilder (after the owner applied a move).
    void setRowCount(int count);
    void reload();

    int rowCount() const { return m_settings.rowCount; }
    QWidget* rowWidget(int index) const;
    QWidget* dragHandle(int index) const;
    bool isDragging() const { return m_dragIndex >= 0; }
    // A press is being held and becomes a drag when the hold time ends.
    bool isHoldPending() const { return m_holdTimer.isActive(); }
    // The final place the dragged row would take if dropped now.
    int gapIndex() const { return m_gap; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        VXReorderableRowIdentity identity;
        QWidget* container = nullptr;
        QWidget* content = nullptr;
        QWidget* handle = nullptr;
    };

    int rowOf(QObject* watched) const;
    void installFilters(QWidget* widget);
    void startDrag(int index, QPointF globalPos);
    void dragTo(QPointF globalPos);
    void drop();
    void cancelPress();
    void layoutRows();
    void autoScrollTick();

    VXReorderableListSettings m_settings;
    VXDragStartMode m_mode;
    QWidget* m_content;
    QList<Row> m_rows;

    // Press waiting for the hold time.
    int m_pressIndex = -1;
    QPointF m_pressGlobal;
    QTimer m_holdTimer;

    int m_dragIndex = -1;
    int m_gap = -1;
    qreal m_grabOffset = 0;
    QPointF m_lastGlobal;
    QPointer<QWidget> m_floating;
    QTimer m_autoScroll;
};

} // namespace velantro
