#include "ModelRedraw.h"

#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/ConnectionAttachment.h"
#include "core/common/WindowContext.h"
#include "core/common/l10n/VXLocalizations.h"
#include "ui/vx_components_package/VXSlider.h"
#include "ui/vx_components_package/VXSliderCore.h"
#include "ui/vx_components_package/VXValueField.h"

#include <QWidget>

namespace velantro {

void followModel(QWidget& view, WindowContext& context, ConnectionAttachment& connection,
                 std::function<bool(qint64)> redrawsOn, std::function<void()> refresh,
                 std::function<void()> retranslate)
{
    QObject::connect(&VXLocalizations::instance(context), &VXLocalizations::localeChanged, &view,
                     retranslate);
    // Called before anything is attached, so the widgets that `retranslate` touches must already
    // exist.
    retranslate();
    QWidget* shown = &view;
    context.bus().on<VXMessageNoticeEvent>(
        &view, [shown, redrawsOn, refresh](const VXMessageNoticeEvent& e) {
            if (redrawsOn(e.address) && shown->isVisible())
                refresh();
        });
    // The same `refresh` serves set-up and drop, so it must cope with the connection's objects
    // being absent. Visibility is not tested on this path.
    connection.attach([refresh](ConnectionAttachment&) { refresh(); }, refresh);
}

void onDarkGround(VXSlider& slider)
{
    slider.field()->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; border: none; color: #CCCCCC; padding: 0; }"));
}

} // namespace velantro
