#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPropertyAnimation;

namespace velantro {

class WindowContext;
class VXRoute;

// Builds the item views of a context menu. An item that should close the
// menu closes `menuRoute` in its own action; the menu stays open otherwise.
using ContextMenuBuilder = std::function<QList<QWidget*>(VXRoute& menuRoute)>;

// A card of items at the pointer, kept inside the window, as wide as asked or
// as its widest item. It starts from an estimated height and grows or shrinks
// to the measured one (75 ms).
class ContextMenu : public QWidget {
    Q_OBJECT
public:
    ContextMenu(QPointF pointer, QList<QWidget*> items, int width, QWidget* parent = nullptr);

    // The card's rectangle for the route's size and the heights known now.
    QRect targetRect(const QSize& window) const;
    qreal estimatedHeight(qreal windowHeight) const;
    int measuredCount() const { return int(m_measured.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void itemMeasured(QWidget* item, qreal height);

    QPointF m_pointer;
    QList<QWidget*> m_items;
    int m_width;
    QHash<QWidget*, qreal> m_measured;
    QPropertyAnimation* m_animation;
};

// Pushes a context menu on the window's root navigator at `pointer` (window
// coordinates); null when the navigator has not been built.
VXRoute* showContextMenu(WindowContext& context, QPointF pointer, const ContextMenuBuilder& builder,
                         int width);

// Makes `child` answer a right click released over it with a context menu;
// every event still reaches the child.
class ContextMenuArea : public QWidget {
    Q_OBJECT
public:
    ContextMenuArea(WindowContext& context, QWidget* child, ContextMenuBuilder builder, int width,
                    QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    // The menu opened last (null when closed).
    VXRoute* openMenu() const { return m_open; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowContext& m_context;
    QWidget* m_child;
    ContextMenuBuilder m_builder;
    int m_width;
    QPointer<VXRoute> m_open;
};

} // namespace velantro
