#include "ImportEventBusRecv.h"

#include "ImportTask.h"
#include "VXTaskMangager.h"
#include "core/EventBus/GlobalEventBus.h"
#include "core/EventBus/VXEvents.h"
#include "core/common/Console.h"
#include "core/common/WindowContext.h"
#include "core/usb_tools/VXWire.h"

#include <QTime>

#include <algorithm>

namespace velantro {

ImportTaskRegistry::ImportTaskRegistry(WindowContext& context) : m_context(context)
{
    context.bus().on<VXDeviceStateChangeEvent>(this, [this](const VXDeviceStateChangeEvent& e) {
        if (e.status == ConnectionStatus::notConnected)
            pedalLost();
    });
    // Comes at once when the last device goes, before the per-connection
    // state is dropped; the bus event above follows a turn later.
    connect(&context, &WindowContext::connectionStateDropped, this, [this] { pedalLost(); });
}

ImportTaskRegistry& ImportTaskRegistry::of(WindowContext& context)
{
    return context.service<ImportTaskRegistry>();
}

void ImportTaskRegistry::add(const std::shared_ptr<ImportTask>& task)
{
    // Batches that have ended are dropped here, so the list does not grow with each import; find()
    // copes with expired entries in between.
    std::erase_if(m_tasks, [](const std::weak_ptr<ImportTask>& t) { return t.expired(); });
    m_tasks.push_back(task);
}

std::shared_ptr<ImportTask> ImportTaskRegistry::find(const std::shared_ptr<VXTask>& machine) const
{
    if (!machine)
        return nullptr;
    for (const std::weak_ptr<ImportTask>& weak : m_tasks)
        if (std::shared_ptr<ImportTask> task = weak.lock(); task && task->machine() == machine)
            return task;
    return nullptr;
}

std::shared_ptr<ImportTask> ImportTaskRegistry::head() const
{
    const auto& list = VXTaskMangager::instance(m_context).taskList();
    // Null has two meanings: the queue is empty, or its head is a task that is not a registered
    // import.
    return list.empty() ? nullptr : find(list.front());
}

void ImportTaskRegistry::endQueue(const ImportTask* keep)
{
    VXTaskMangager& queue = VXTaskMangager::instance(m_context);
    // Copy: abandoning closes windows, whose owners may start something new.
    const std::deque<std::shared_ptr<VXTask>> queued = queue.taskList();
    // `keep` is only spared the abandon() call; its machine leaves the queue with the others.
    for (const std::shared_ptr<VXTask>& machine : queued)
        if (const std::shared_ptr<ImportTask> task = find(machine); task && task.get() != keep)
            task->abandon();
    queue.cancelalltask();
}

void ImportTaskRegistry::pedalLost()
{
    // Fetched before endQueue(), because head() finds nothing once the queue is empty; the
    // reference also keeps the batch alive for kind() below.
    const std::shared_ptr<ImportTask> running = head();
    // Both subscriptions in the constructor can report the same loss; the later call finds the
    // queue empty and shows no second message.
    if (VXTaskMangager::instance(m_context).taskList().empty())
        return;
    consoleLine(QStringLiteral("[FSM] the pedal is gone: the imports stop."));
    endQueue();
    if (running)
        if (const std::shared_ptr<ImportUi> ui = ImportUi::installed(m_context))
            ui->showStopped(running->kind());
}

ImportEventBusRecv::ImportEventBusRecv(WindowContext& context, ImportKind kind)
    : m_context(context), m_kind(kind)
{
    const bool ir = kind == ImportKind::IR;
    const qint64 written = ir ? wire::kUserIrWritten : wire::kUserCloneWritten;
    const qint64 names = ir ? wire::kUserIrNames : wire::kUserCloneNames;
    // `written` and `ir` are captured by value because they are locals of the constructor, while
    // the handler runs long after it.
    context.bus().on<VXOperateEvent>(this, [this, written, ir](const VXOperateEvent& e) {
        if (e.operationId != written)
            return;
        const std::shared_ptr<ImportTask> task = ImportTaskRegistry::of(m_context).head();
        if (!task || task->kind() != m_kind || !task->takesAcknowledgement(e.payload)) {
            consoleLine(QStringLiteral("%1 an acknowledgement that no write waits for.")
                            .arg(ir ? QStringLiteral("[IR]") : QStringLiteral("[CLONE]")));
            return;
        }
        const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        consoleLine(ir ? QStringLiteral("[IR]%1 Recieve IR write finish rsp.").arg(time)
                       : QStringLiteral("[CLONE]%1 Recieve CLONE write finish rsp.").arg(time));
        // This must come before the input: it clears the waiting flag, so a duplicate
        // acknowledgement is turned down until the next file is sent.
        task->acknowledged();
        VXTaskMangager::instance(m_context).InputEvent(ImportTask::kFileDone);
    });
    context.bus().on<VXMessageNoticeEvent>(this, [this, names](const VXMessageNoticeEvent& e) {
        if (e.address != names)
            return;
        const std::shared_ptr<ImportTask> task = ImportTaskRegistry::of(m_context).head();
        // A names notice can also arrive while files are still being written; without the
        // awaitingNames() check it would feed an input meant for state 2.
        if (task && task->kind() == m_kind && task->awaitingNames())
            VXTaskMangager::instance(m_context).InputEvent(ImportTask::kNamesReceived);
    });
}

} // namespace velantro
