#include "VXTask.h"

#include "core/common/Console.h"

namespace velantro {

void VXTask::AddRunCallBack(int fromState, int input,
                            std::function<void(const TaskPayload&)> callback, int nextState)
{
    stateTable[fromState][input] = CallAndNextstate{std::move(callback), nextState};
}

TASK_RET VXTask::FsmRun(int input, const TaskPayload& stepPayload)
{
    consoleLine(QStringLiteral("[FSM] Now state %1, input:%2").arg(state).arg(input));
    auto row = stateTable.find(state);
    if (row == stateTable.end() || row->second.find(input) == row->second.end()) {
        consoleLine(QStringLiteral("[FSM] Error, undefine state input"));
        return TASK_RET::FAILED;
    }
    // Copy the cell: the callback may rewrite this very table.
    const CallAndNextstate cell = row->second.find(input)->second;
    // Advance before the callback, so that an input it feeds back in starts from the new state;
    // the final check below then reads whatever state that nested run left.
    state = cell.nextState;
    consoleLine(QStringLiteral("[FSM] state switch to %1").arg(state));
    if (cell.callback)
        cell.callback(stepPayload);
    if (state == kFinalState) {
        consoleLine(QStringLiteral("Task, finished."));
        return TASK_RET::FINISH;
    }
    return TASK_RET::RUNNING;
}

} // namespace velantro
