#pragma once

#include "VXTask.h"

#include <QObject>

#include <deque>
#include <memory>

namespace velantro {

class WindowContext;

// The window's queue of state machines: the head runs, at most one waits.
class VXTaskMangager : public QObject {
    Q_OBJECT
public:
    explicit VXTaskMangager(QObject* parent = nullptr);
    explicit VXTaskMangager(WindowContext& context);

    static VXTaskMangager& instance(WindowContext& context);

    // Appends the task; true when a waiting task had to be dropped first.
    bool AddNewTask(std::shared_ptr<VXTask> task);
    // Feeds one input to the running task; an empty payload uses the task's own.
    void InputEvent(int input, const TaskPayload& payload = {});
    void cancelalltask();

    const std::deque<std::shared_ptr<VXTask>>& taskList() const { return m_taskList; }

private:
    std::deque<std::shared_ptr<VXTask>> m_taskList;
};

} // namespace velantro
