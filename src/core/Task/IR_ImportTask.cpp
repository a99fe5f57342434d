#include "IR_ImportTask.h"

#include "VXTaskMangager.h"
#include "common/Console.h"

namespace velantro {

void startImportTask(WindowContext& context, std::shared_ptr<VXTask> task)
{
    VXTaskMangager& queue = VXTaskMangager::instance(context);
    const bool wasEmpty = queue.taskList().empty();
    queue.AddNewTask(task);
    if (wasEmpty)
        queue.InputEvent(VXTask::kStartInput, task->payload);
}

IR_ImportTask::IR_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                             QList<QByteArray> datas, QStringList names)
    : m_context(context), m_locations(std::move(locations)), m_paths(std::move(paths)), m_datas(std::move(datas)),
      m_names(std::move(names))
{
}

void IR_ImportTask::importIR()
{
    m_done = 0;
    m_total = static_cast<int>(m_paths.size());
    auto task = std::make_shared<VXTask>();
    task->payload = shared_from_this();
    task->AddRunCallBack(
        0, VXTask::kStartInput,
        [total = m_total](const TaskPayload&) {
            consoleLine(QStringLiteral("IR import of %1 file(s) is not available in this build").arg(total));
        },
        VXTask::kFinalState);
    startImportTask(m_context, std::move(task));
}

} // namespace velantro
