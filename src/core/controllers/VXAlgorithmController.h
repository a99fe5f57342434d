#pragma once

#include "core/EventBus/GlobalEventBus.h"
#include "core/common/ControllerRegistry.h"

#include <QObject>
#include <QString>

namespace velantro {

class WindowContext;

// What the effect model editor shows of the selected chain entry: its
// category, its model, and the model-type filter of the model list. The chain
// controller keeps it pointed at the selected slot; the editor changes it from
// its own controls. Per connection.
class VXAlgorithmController : public QObject, public Controller {
    Q_OBJECT
public:
    explicit VXAlgorithmController(WindowContext& context);
    ~VXAlgorithmController() override;

    int selectedModelIndex = 0;               // in the model list; -1 when not in it
    QString classify = QStringLiteral("All"); // model type shown; "All": every model
    int moduleId = 0;                         // category id of the selected entry
    int algorithmNumber = -1;                 // fxid of the selected entry's model

    // A negative index is stored but draws nothing: the model is not listed.
    void selectItem(int index);
    void selectedClassic(const QString& type);

    // Asks the views built on this controller to redraw.
    void notify() { emit changed(); }

    // Listens to the pedal's knob and user IR / clone name notices.
    void onStart() override;
    void onClose() override;

    // The notices after which the editor redraws (knob values, user names).
    static bool redrawsOn(qint64 notice);

signals:
    void changed();

private:
    WindowContext& m_context;
    BusSubscription m_subscription;
};

} // namespace velantro
