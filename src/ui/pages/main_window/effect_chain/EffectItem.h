#pragma once

#include "core/controllers/Effect.h"
#include "core/controllers/EffectDropRules.h"

#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVariantAnimation;

namespace velantro {

class VXEffectChainWidget;
class VXRoute;
class WindowContext;
struct EffectDragingData;

// A drop preview beside an item: the drag's source picture at half opacity,
// growing from nothing to its width in 200 ms.
class EffectDropPreview : public QWidget {
    Q_OBJECT
public:
    explicit EffectDropPreview(QWidget* parent = nullptr);
    void showPicture(const QPixmap& picture);
    void collapse();
    bool isOpen() const { return m_open; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(int width);
    QPixmap m_picture;
    QVariantAnimation* m_animation = nullptr;
    int m_width = 0;
    bool m_open = false;
};

// One entry of the chain: its on/off button, its chain picture and its model
// name, with the drop previews on both sides. Made afresh at every rebuild
// of the chain view.
class EffectItem : public QWidget {
    Q_OBJECT
public:
    EffectItem(WindowContext& context, VXEffectChainWidget& chain, const Effect& effect,
               bool selected, QWidget* parent = nullptr);

    const Effect& effect() const { return m_effect; }
    bool isSelected() const { return m_selected; }
    EffectOnWillAccptState willAcceptState() const { return m_willAcceptState; }
    // The item's top-left corner in window coordinates, measured now.
    QPoint getWidgetOffset() const;
    QPoint globalOffset() const { return m_globalOffset; }

    QWidget* switchButton() const { return m_switch; }
    QLabel* nameLabel() const { return m_name; }
    EffectDropPreview* leftPreview() const { return m_left; }
    EffectDropPreview* rightPreview() const { return m_right; }
    // Where the chain picture is drawn, in item coordinates (it slides up
    // while a drag hovers over the middle).
    QRect pictureRect() const;
    qreal pictureLift() const { return m_lift; }
    bool isDragSource() const { return m_dragSource; }
    // The chain picture at the item's device pixel ratio.
    QPixmap chainPicture() const;

    void setModelName(const QString& name);

    // The item menu (Copy, Paste, Delete) at `pointer` (window coordinates).
    VXRoute* showOpMenu(QPointF pointer);
    void effectSwitch();
    // Shows the drop preview for the zone of a drag hovering here.
    void effectHoverWidget(EffectOnWillAccptState zone, const EffectDragingData& drag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void startDrag(QPoint pressPos);
    // The zone for a drag at `pos` (item coordinates), from where the item
    // stands now.
    EffectOnWillAccptState zoneAt(QPointF pos, const EffectDragingData& drag) const;
    void endHover();
    void slideTo(qreal lift);

    WindowContext& m_context;
    QPointer<VXEffectChainWidget> m_chain;
    Effect m_effect;
    bool m_selected;
    EffectOnWillAccptState m_willAcceptState = EffectOnWillAccptState::middle;
    QPoint m_globalOffset;
    QString m_picturePath;
    QWidget* m_column;
    QWidget* m_switch;
    QLabel* m_name;
    EffectDropPreview* m_left;
    EffectDropPreview* m_right;
    QVariantAnimation* m_slide = nullptr;
    qreal m_lift = 0;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragSource = false;
    bool m_menuOpen = false;
};

} // namespace velantro
