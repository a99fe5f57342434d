#pragma once

#include "core/controllers/PresetListSourceController.h"
#include "ui/widgets/VXReorderableListView.h"

#include <QListView>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>

class QPropertyAnimation;

namespace velantro {

// The preset rows: a list view over the filtered rows with fixed 34-high
// rows, so only the rows in view are painted. It reports what the pointer
// and the keys do and leaves every decision to the panel.
//
// A row is dragged to another place from its handle (handle mode) or after
// a 300 ms hold (delayed press); the drop reports the old position and the
// gap, counted before the row was taken out (a move down reports one more
// than the final place), as the reorderable list does.
class VXPresetListView : public QListView, public PresetListScroller {
    Q_OBJECT
public:
    static constexpr int kScrollAnimationMs = 500;
    // The thin dark vertical scroll bar of the left panel's lists.
    static QString scrollBarStyle();

    struct Handlers {
        // A click (single or double: once) on a row's body or its checkbox.
        std::function<void(int position, Qt::KeyboardModifiers modifiers)> rowClicked;
        // A click on a row's style.
        std::function<void(int position, QRect styleRect)> styleClicked;
        std::function<void(int oldPosition, int newPosition)> reordered;
        // Keys while the list has the focus (return true when consumed).
        std::function<bool(QKeyEvent* event)> keyPressed;
        std::function<bool(QKeyEvent* event)> keyReleased;
        std::function<void()> focusLost;
        // The tooltip of a row's drag handle.
        std::function<QString()> handleToolTip;
    };

    enum class Part { none, body, checkbox, style, handle };

    explicit VXPresetListView(QWidget* parent = nullptr);

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    void setDragStartMode(VXDragStartMode mode) { m_mode = mode; }
    VXDragStartMode dragStartMode() const { return m_mode; }
    bool isDragging() const { return m_dragPosition >= 0; }
    // The row's place inside the view's viewport.
    QRect rowRect(int position) const;

    // PresetListScroller
    int scrollOffset() const override;
    int viewportHeight() const override;
    void animateScrollTo(int offset) override;

    // What the rows show of the pointer: the row and part under it (-1 and
    // none without one, and while a row is dragged) and the one pressed.
    int hoveredPosition() const { return isDragging() ? -1 : m_hoverPosition; }
    Part hoveredPart() const { return isDragging() ? Part::none : m_hoverPart; }
    int pressedPosition() const { return isDragging() ? -1 : m_pressPosition; }
    Part pressedPart() const { return m_pressPart; }
    // The row whose context menu is open, marked until it closes (-1: none).
    void setMenuPosition(int position);
    int menuPosition() const { return m_menuPosition; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    Part partAt(const QPoint& pos, int position) const;
    void startRowDrag(int position, QPoint pos);
    void dragTo(QPoint pos);
    void drop();
    void autoScrollTick();

    Handlers m_handlers;
    VXDragStartMode m_mode = defaultDragStartMode();
    QPropertyAnimation* m_scroll = nullptr;

    int m_pressPosition = -1;
    Part m_pressPart = Part::none;
    bool m_swallowRelease = false;
    QTimer m_holdTimer;
    QPoint m_pressPos;

    int m_dragPosition = -1;
    int m_gap = -1;
    int m_grabOffset = 0;
    QPoint m_lastPos;
    QPixmap m_floating;
    QTimer m_autoScroll;
    int m_hoverPosition = -1;
    Part m_hoverPart = Part::none;
    int m_menuPosition = -1;

    void hoverAt(QPoint pos);
    void updateRow(int position);
};

} // namespace velantro
