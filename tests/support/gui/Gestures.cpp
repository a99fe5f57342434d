#include "Gestures.h"

#include "ui/pages/main_window/effect_chain/EffectDragingData.h"
#include "ui/vx_components_package/VXSliderCore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>

#include "core/common/WindowContext.h"

namespace velantro::test {

void mouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons held)
{
    QMouseEvent event(type, pos, QPointF(w->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void click(QWidget* w, QPointF pos)
{
    mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
    mouse(w, QEvent::MouseButtonRelease, pos, Qt::NoButton);
}

void rightClick(QWidget* w, QPoint pos, QContextMenuEvent::Reason reason)
{
    QContextMenuEvent event(reason, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &event);
}

bool dragFrom(WindowContext& context, QWidget* source, QPoint press,
              const std::function<void(const QMimeData*, const EffectDragingData&)>& during)
{
    bool ran = false;
    context.service<EffectDragRunner>().run = [&](QDrag& drag) {
        ran = true;
        const EffectDragingData* data = EffectDragMime::of(drag.mimeData());
        EXPECT_NE(data, nullptr);
        if (data)
            during(drag.mimeData(), *data);
        return Qt::MoveAction;
    };
    mouse(source, QEvent::MouseButtonPress, press, Qt::LeftButton);
    mouse(source, QEvent::MouseMove, press + QPoint(30, 0), Qt::LeftButton);
    context.service<EffectDragRunner>().run = {};
    EXPECT_TRUE(ran) << "no drag started";
    return ran;
}

bool dropOn(QWidget* target, QPoint pos, const QMimeData* mime)
{
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    QDragEnterEvent enter(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos, actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), actions, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

void dragSlider(VXSliderCore& core, double fraction)
{
    const QRectF track = core.trackRect();
    const QPointF start(track.left() + 1, core.height() / 2.0);
    const QPointF end(track.left() + fraction * track.width(), core.height() / 2.0);
    mouse(&core, QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(&core, QEvent::MouseMove, (start + end) / 2, Qt::LeftButton);
    mouse(&core, QEvent::MouseMove, end, Qt::LeftButton);
    mouse(&core, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

} // namespace velantro::test
