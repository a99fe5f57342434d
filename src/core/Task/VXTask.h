#pragma once

#include <any>
#include <functional>
#include <map>

namespace velantro {

// Payload of a task: the import tasks keep their input record here (usually a
// std::shared_ptr to it, so callbacks can change it). An empty std::any is the
// "null payload".
using TaskPayload = std::any;

enum class TASK_RET { FAILED, FINISH, RUNNING };

struct CallAndNextstate {
    std::function<void(const TaskPayload&)> callback;
    int nextState = 0;
};

// A table-driven state machine: state x input -> callback and next state.
class VXTask {
public:
    static constexpr int kFinalState = 1000;
    static constexpr int kStartInput = 128;

    int state = 0;
    TaskPayload payload;
    std::map<int, std::map<int, CallAndNextstate>> stateTable;

    void AddRunCallBack(int state, int input, std::function<void(const TaskPayload&)> callback,
                        int nextState);
    TASK_RET FsmRun(int input, const TaskPayload& payload);
};

} // namespace velantro
