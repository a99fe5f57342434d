#pragma once

#include <functional>

#include <QtGlobal>

class QWidget;

namespace velantro {

class ConnectionAttachment;
class VXSlider;
class WindowContext;

// How the main window's strips follow the pedal: `retranslate` at once and on
// every language change; `refresh` on every connection set-up and drop, and
// on each device notice that `redrawsOn` accepts while `view` is shown. The
// notice subscription lasts as long as the view (a view no longer shown
// ignores what it hears).
void followModel(QWidget& view, WindowContext& context, ConnectionAttachment& connection,
                 std::function<bool(qint64)> redrawsOn, std::function<void()> refresh,
                 std::function<void()> retranslate);

// A pedal flag is on only when it is exactly 1.
inline bool isOnFlag(int flag)
{
    return flag == 1;
}

// The slider's value field on the strip's dark ground rather than the
// palette's light one.
void onDarkGround(VXSlider& slider);

} // namespace velantro
