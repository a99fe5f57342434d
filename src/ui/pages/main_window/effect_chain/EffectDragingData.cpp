/*
 * Recognises a chain drag by the C++ type of its mime object and hands back the payload inside it,
 * so nothing is serialised; also runs the drag.
 */
#include "EffectDragingData.h"

#include <QDrag>

namespace velantro {

EffectDragMime::EffectDragMime(EffectDragingData data) : m_data(std::move(data))
{
    // The bytes stay empty; the entry just makes the format show up in the mime data.
    setData(kFormat, QByteArray());
}

const EffectDragingData* EffectDragMime::of(const QMimeData* mime)
{
    const auto* ours = qobject_cast<const EffectDragMime*>(mime);
    return ours ? &ours->m_data : nullptr;
}

Qt::DropAction EffectDragRunner::exec(QDrag& drag)
{
    if (run)
        return run(drag);
    return drag.exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace velantro
