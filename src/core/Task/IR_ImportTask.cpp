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

void startUnavailableImport(WindowContext& context, TaskPayload payload, const QString& what,
                            int total)
{
    auto task = std::make_shared<VXTask>();
    task->payload = std::move(payload);
    task->AddRunCallBack(
        0, VXTask::kStartInput,
        [what, total](const TaskPayload&) {
            consoleLine(QStringLiteral("%1 import of %2 file(s) is not available in this build")
                            .arg(what)
                            .arg(total));
        },
        VXTask::kFinalState);
    startImportTask(context, std::move(task));
}

IR_ImportTask::IR_ImportTask(WindowContext& context, QList<int> locations, QStringList paths,
                             QList<QByteArray> datas, QStringList names)
    : m_context(context), m_locations(std::move(locations)), m_paths(std::move(paths)),
      m_datas(std::move(datas)), m_names(std::move(names))
{
}

void IR_ImportTask::importIR()
{
    m_done = 0;
    m_total = static_cast<int>(m_paths.size());
    startUnavailableImport(m_context, shared_from_this(), QStringLiteral("IR"), m_total);
}

} // namespace velantro
