#pragma once

#include "core/controllers/EffectDropRules.h"

#include <QMimeData>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDrag;

namespace velantro {

// What a chain drag carries: the entry and its flags, the view shown as the
// preview beside a drop target (`source`, drawn from `sourcePicture`) and the
// point of the drag image where it was grabbed.
struct EffectDragingData : EffectDragFlags {
    QPointer<QWidget> source;
    QPixmap sourcePicture;
    QPoint hotSpot;
};

// The payload inside this process; other applications see only its format.
class EffectDragMime : public QMimeData {
    Q_OBJECT
public:
    static inline const QString kFormat = QStringLiteral("application/x-velantro-effect");

    explicit EffectDragMime(EffectDragingData data);
    const EffectDragingData& data() const { return m_data; }
    // The payload of a chain drag, null for anything else.
    static const EffectDragingData* of(const QMimeData* mime);

private:
    EffectDragingData m_data;
};

// How the window runs a drag: QDrag::exec unless replaced (tests play the
// drag's events by hand while "inside" it).
struct EffectDragRunner {
    std::function<Qt::DropAction(QDrag&)> run;
    Qt::DropAction exec(QDrag& drag);
};

} // namespace velantro
