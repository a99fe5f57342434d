#pragma once

// Pointer gestures on the real widgets, sent as the window system delivers
// them, shared by the tests that drive the effect chain and the model editor.
#include <QContextMenuEvent>
#include <QEvent>
#include <QPoint>
#include <QPointF>

#include <functional>

class QMimeData;
class QWidget;

namespace velantro {
class VXSliderCore;
class WindowContext;
struct EffectDragingData;
} // namespace velantro

namespace velantro::test {

// One mouse event at `pos` (widget coordinates) with the buttons `held`.
void mouse(QWidget* w, QEvent::Type type, QPointF pos, Qt::MouseButtons held);
// A press and a release at `pos`.
void click(QWidget* w, QPointF pos);
// A secondary click as the window system delivers it.
void rightClick(QWidget* w, QPoint pos,
                QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse);

// Presses on `source` at `press` and moves far enough to start its drag;
// `during` runs inside the drag (as QDrag::exec would run the drag's events)
// with the drag's payload. The drag runs through the window's
// EffectDragRunner; false (and a test failure) when no drag started.
bool dragFrom(WindowContext& context, QWidget* source, QPoint press,
              const std::function<void(const QMimeData*, const EffectDragingData&)>& during);
// The drag's events over `target` at `pos`, then the drop, as the window
// delivers them (an event a widget ignores goes on to its parent); true when
// a drop was taken with an action.
bool dropOn(QWidget* target, QPoint pos, const QMimeData* mime);

// Drags a slider's thumb from the track's left end to `fraction` of the track.
void dragSlider(VXSliderCore& core, double fraction);

} // namespace velantro::test
