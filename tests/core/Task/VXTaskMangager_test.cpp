#include "core/Task/VXTaskMangager.h"

#include "support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace velantro;

namespace {

// A task whose start row records its name and moves to `afterStart`.
std::shared_ptr<VXTask> makeTask(const QString& name, QStringList& log, int afterStart = 1)
{
    auto task = std::make_shared<VXTask>();
    task->payload = name;
    // The name is read from the payload handed in, not captured, so a replaced payload shows up in
    // the log. any_cast throws unless the payload holds a QString. The log is held by reference
    // and must outlive the task.
    task->AddRunCallBack(
        0, VXTask::kStartInput,
        [&log](const TaskPayload& p) { log << std::any_cast<QString>(p) + ":start"; }, afterStart);
    task->AddRunCallBack(
        1, 1, [&log](const TaskPayload& p) { log << std::any_cast<QString>(p) + ":1"; },
        VXTask::kFinalState);
    return task;
}

} // namespace

TEST(VXTaskMangager, EmptyQueueSaysSoAndDoesNothing)
{
    test::ConsoleCapture console;
    VXTaskMangager queue;
    queue.InputEvent(1);
    EXPECT_TRUE(console.contains("[FSM] No task now."));
    EXPECT_TRUE(queue.taskList().empty());
}

TEST(VXTaskMangager, MissingTransitionFailsAndChangesNothing)
{
    test::ConsoleCapture console;
    QStringList log;
    auto task = makeTask("a", log);
    EXPECT_EQ(task->FsmRun(7, task->payload), TASK_RET::FAILED);
    EXPECT_EQ(task->state, 0);
    EXPECT_TRUE(console.contains("[FSM] Error, undefine state input"));
    EXPECT_TRUE(log.isEmpty());
}

TEST(VXTaskMangager, StartProtocolQueuesReplacesAndAutoStarts)
{
    struct Case {
        const char* name;
        int tasksAdded;
        QStringList expectedAfterFirstFinishes;
        std::vector<bool> addResults;
    };
    const Case cases[] = {
        {"one task", 1, {"a:start", "a:1"}, {false}},
        {"second waits", 2, {"a:start", "a:1", "b:start"}, {false, false}},
        {"third replaces second", 3, {"a:start", "a:1", "c:start"}, {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList log;
        // Declared after the log, so the tasks left in the queue are destroyed before the log they
        // refer to.
        VXTaskMangager queue;
        const QString names[] = {"a", "b", "c"};
        for (int i = 0; i < c.tasksAdded; ++i) {
            // With three tasks, a starts, b waits and c takes b's place, which returns true. Input
            // 1 then ends a and starts c, so b never logs. The start input sent after adding b
            // reaches a in state 1, where no row matches it, and changes nothing.
            const bool replaced = queue.AddNewTask(makeTask(names[i], log));
            EXPECT_EQ(replaced, c.addResults[size_t(i)]);
            // The callers' protocol: start unless a waiting task was replaced.
            if (!replaced)
                queue.InputEvent(VXTask::kStartInput);
        }
        EXPECT_LE(queue.taskList().size(), 2u);
        queue.InputEvent(1); // finishes the head
        EXPECT_EQ(log, c.expectedAfterFirstFinishes);
    }
}

TEST(VXTaskMangager, AddRunCallBackReplacesACell)
{
    VXTask task;
    int which = 0;
    task.AddRunCallBack(
        0, 5, [&](const TaskPayload&) { which = 1; }, 2);
    task.AddRunCallBack(
        0, 5, [&](const TaskPayload&) { which = 2; }, 3);
    // The second registration for state 0 and input 5 must win as a whole: its callback sets 2 and
    // its target state is 3, with nothing left of the first.
    EXPECT_EQ(task.FsmRun(5, {}), TASK_RET::RUNNING);
    EXPECT_EQ(which, 2);
    EXPECT_EQ(task.state, 3);
}

TEST(VXTaskMangager, NestedInputThatFinishesTheTaskStartsTheNextOnce)
{
    VXTaskMangager queue;
    QStringList log;
    auto first = std::make_shared<VXTask>();
    first->payload = QString("a");
    // The start step feeds an input that finishes this very task.
    first->AddRunCallBack(
        0, VXTask::kStartInput, [&](const TaskPayload&) { queue.InputEvent(9); }, 1);
    // Input 9 has a row only in state 1, although it is sent from the callback of the row that
    // leaves state 0. The move to state 1 must therefore count before the input is looked up.
    first->AddRunCallBack(
        1, 9, [&](const TaskPayload&) { log << "a:done"; }, VXTask::kFinalState);
    queue.AddNewTask(first);
    queue.AddNewTask(makeTask("b", log));
    queue.InputEvent(VXTask::kStartInput);
    EXPECT_EQ(log, (QStringList{"a:done", "b:start"}));
    // If both the inner and the outer InputEvent removed a head, b would be lost and the list
    // empty.
    ASSERT_EQ(queue.taskList().size(), 1u);
    EXPECT_EQ(queue.taskList().front()->state, 1);
}

TEST(VXTaskMangager, PayloadGivenWithAnInputIsKeptByTheHead)
{
    VXTaskMangager queue;
    QStringList log;
    queue.AddNewTask(makeTask("a", log));
    queue.InputEvent(VXTask::kStartInput, QString("z"));
    EXPECT_EQ(log, QStringList{"z:start"});
    EXPECT_EQ(std::any_cast<QString>(queue.taskList().front()->payload), "z");
    queue.cancelalltask();
    EXPECT_TRUE(queue.taskList().empty());
}
