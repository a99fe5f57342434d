#include "VXTaskMangager.h"

#include "core/common/Console.h"
#include "core/common/WindowContext.h"

#include <algorithm>

namespace velantro {

VXTaskMangager::VXTaskMangager(QObject* parent) : QObject(parent)
{
    consoleLine(QStringLiteral("[FSM] VXTaskManager init."));
}

VXTaskMangager::VXTaskMangager(WindowContext&) : VXTaskMangager(static_cast<QObject*>(nullptr)) {}

VXTaskMangager& VXTaskMangager::instance(WindowContext& context)
{
    return context.service<VXTaskMangager>();
}

bool VXTaskMangager::AddNewTask(std::shared_ptr<VXTask> task)
{
    bool replaced = false;
    // The back one of two is the waiting task, so the running head stays: [A, B] plus C becomes
    // [A, C] and returns true.
    if (m_taskList.size() >= 2) {
        consoleLine(QStringLiteral("[FSM] task full, replace last."));
        m_taskList.pop_back();
        replaced = true;
    }
    consoleLine(QStringLiteral("[FSM] Add new task , ret:%1").arg(replaced ? "true" : "false"));
    m_taskList.push_back(std::move(task));
    return replaced;
}

void VXTaskMangager::InputEvent(int input, const TaskPayload& payload)
{
    if (m_taskList.empty()) {
        consoleLine(QStringLiteral("[FSM] No task now."));
        return;
    }
    // Hold the head by identity: a callback may feed nested inputs that finish
    // this task, start the next one or cancel everything.
    std::shared_ptr<VXTask> head = m_taskList.front();
    const bool ownPayload = !payload.has_value();
    const TASK_RET ret = head->FsmRun(input, ownPayload ? head->payload : payload);
    if (!ownPayload && !m_taskList.empty())
        m_taskList.front()->payload = payload;

    if (ret == TASK_RET::FINISH) {
        auto it = std::find(m_taskList.begin(), m_taskList.end(), head);
        // A nested input may already have removed it and started the next task.
        if (it != m_taskList.end()) {
            consoleLine(QStringLiteral("[FSM] Task finished."));
            m_taskList.erase(it);
            if (!m_taskList.empty()) {
                consoleLine(QStringLiteral("[FSM] Auto start next task."));
                std::shared_ptr<VXTask> next = m_taskList.front();
                // This recursion also handles a next task that finishes on its very first input.
                InputEvent(VXTask::kStartInput, next->payload);
            }
        }
    }
    consoleLine(QStringLiteral("[FSM]Input run finished."));
}

void VXTaskMangager::cancelalltask()
{
    // A callback may call this in the middle of a run: InputEvent's own shared_ptr keeps the head
    // alive until it returns.
    m_taskList.clear();
}

} // namespace velantro
