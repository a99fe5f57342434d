#pragma once

#include "core/controllers/EffectDropRules.h"

#include <QList>
#include <QPointF>
#include <QWidget>

class QHBoxLayout;
class QTimer;

namespace velantro {

class ConnectionAttachment;
class EffectController;
class EffectItem;
class EffectMenuWidget;
class VXRoute;
class WindowContext;

// The framed chain area: the signal line, the two empty halves (each a drop
// target with its own menu) and the row of items on top of them.
class EffectChainArea : public QWidget {
    Q_OBJECT
public:
    EffectChainArea(WindowContext& context, class VXEffectChainWidget& chain, QWidget* parent);
    QHBoxLayout* itemRow() const { return m_row; }
    // Which half a point (area coordinates) lies in.
    bool isRightHalf(QPointF pos) const { return pos.x() >= width() / 2.0; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    WindowContext& m_context;
    class VXEffectChainWidget& m_chain;
    QHBoxLayout* m_row;
};

// The effect chain view: the current preset's chain as a row of effect
// pictures on a signal line, with the palette of the 16 module categories
// under it. It shows what EffectController holds and turns every gesture into
// one of its operations.
//
// Items are made afresh when the controller notifies, one turn later, so that
// several notices make one rebuild; while a chain item is being dragged the
// rebuild waits until the drag has ended (the drag's source must outlive it).
class VXEffectChainWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPaletteHeight = 80;
    static constexpr int kAreaGap = 8;

    explicit VXEffectChainWidget(WindowContext& context, QWidget* parent = nullptr);
    ~VXEffectChainWidget() override;

    // The connection's controller; null while detached.
    EffectController* controller() const;

    // Makes the items from the controller now.
    void rebuild();
    // Asks for a rebuild in the next turn (or after the running drag).
    void requestRebuild();
    bool rebuildPending() const { return m_rebuildPending; }

    void itemDragStarted();
    void itemDragEnded();
    bool isItemDragRunning() const { return m_itemDragRunning; }

    // A drop on an item or on a half, as the drop rules turn it into a call.
    void drop(const DropPlace& place, const EffectDragFlags& drag);
    int entryCount() const;

    // The empty halves' menus at `pointer` (window coordinates).
    VXRoute* contextMenuArea(QPointF pointer);
    VXRoute* contextMenuAreaRight(QPointF pointer);

    const QList<EffectItem*>& items() const { return m_items; }
    EffectChainArea* chainArea() const { return m_area; }
    EffectMenuWidget* palette() const { return m_palette; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void userNamesChanged(qint64 notice);

    WindowContext& m_context;
    ConnectionAttachment* m_connection;
    EffectChainArea* m_area;
    EffectMenuWidget* m_palette;
    QTimer* m_rebuildTimer;
    QList<EffectItem*> m_items;
    bool m_rebuildPending = false;
    bool m_itemDragRunning = false;
    bool m_firstShown = false;
};

} // namespace velantro
