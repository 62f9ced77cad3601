/*
 * Drives coroutine tasks through a TaskRunner frame by frame and reads the order of events from
 * the letters that an Actor appends to its trace. Start runs a task up to its first wait, and
 * RunFrames then resumes it in later frames. The tests cover nesting, stopping, exceptions,
 * stepping by hand and waiting for callbacks. Expected strings therefore depend on both the order
 * in which tasks are started and the number of frames run.
 */
#include "runtime/task.h"

#include <gtest/gtest.h>

#include "runtime/log.h"
#include "runtime/pending.h"
#include "runtime/task_runner.h"

namespace {

/// Writes a letter for each thing that its routines do.
struct Actor : Object {
    Task Count(int steps) {
        for (int step = 0; step < steps; ++step) {
            trace += std::to_string(step);
            co_await NextFrame();
        }
    }
    Task Sleep(float seconds) {
        co_await Seconds(seconds);
        trace += "w";
    }
    // Only a FormatException is caught. If the task is stopped while inner waits, the closing
    // bracket is never written.
    Task Around(Task inner) {
        trace += "(";
        try {
            co_await std::move(inner);
        } catch (const FormatException&) {
            trace += "!";
        }
        trace += ")";
    }
    Task StopRunning() {
        co_await NextFrame();
        // Stopping does not cut the current step short: "s" is still written, and the routine ends
        // at the next co_await.
        running.Stop();
        trace += "s";
        co_await NextFrame();
        trace += "never";
    }
    Task Await(Pending<std::string> answer) { trace += co_await answer; }
    // Steps inner by hand and passes each of its waits to whoever runs this task, so inner resumes
    // no earlier than it would by itself.
    Task Relay(Task inner) {
        while (inner.Step()) co_await inner.CurrentWait();
    }

    std::string trace;
    TaskHandle running;
};

Task Fail() {
    co_await NextFrame();
    throw FormatException("bad");
}

class TaskTest : public testing::Test {
protected:
    void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            // Each frame lasts a quarter of a second, so a wait of one second ends in the fourth.
            runner.BeginFrame(0.25f, 0.25f);
            runner.Run(TaskRunner::Phase::Frame);
        }
    }

    TaskRunner runner;
    Ref<Actor> actor = MakeRef<Actor>();
};

TEST_F(TaskTest, TakesItsFirstStepInTheStartCallAndTheNextInALaterFrame) {
    TaskHandle task = runner.Start(actor->Count(2));
    // Without a BeginFrame no new frame has come, so the task stays at its first wait. The next
    // frame writes "1", and the one after lets the loop end, which turns the handle false.
    runner.Run(TaskRunner::Phase::Frame);
    EXPECT_EQ(actor->trace, "0");
    RunFrames(1);
    EXPECT_TRUE(task);
    RunFrames(1);
    EXPECT_EQ(actor->trace, "01");
    EXPECT_FALSE(task);
}

TEST_F(TaskTest, OneThatEndsInsideItsStartCallGivesAFalseHandle) { EXPECT_FALSE(runner.Start(actor->Count(0))); }

TEST_F(TaskTest, KeepsItsOwnerAliveUntilItEnds) {
    Handle<Actor> watched = actor;
    TaskHandle task = runner.Start(actor->Count(2));
    actor = nullptr;
    RunFrames(1);
    EXPECT_EQ(watched->trace, "01");
    RunFrames(1);
    EXPECT_FALSE(watched);
}

TEST_F(TaskTest, MayStopItselfEvenFromANestedTask) {
    // The first step runs before Start returns, when running is still unset. StopRunning waits a
    // frame before using the handle, so the assignment has happened by then.
    actor->running = runner.Start(actor->Around(actor->StopRunning()));
    RunFrames(3);
    EXPECT_EQ(actor->trace, "(s");
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(TaskTest, ANestedTaskRunsInItsPlaceAndThrowsIntoIt) {
    // The first task finishes inside Start and writes "(())". The second writes "(" there, and
    // "!)" a frame later when Fail throws.
    runner.Start(actor->Around(actor->Around(actor->Count(0))));
    runner.Start(actor->Around(Fail()));
    RunFrames(1);
    EXPECT_EQ(actor->trace, "(())(!)");
}

TEST_F(TaskTest, AnUncaughtExceptionIsLoggedAndTheOtherTasksGoOn) {
    Log::Hook hook = {actor, [actor = actor](const Log::Entry& entry) { actor->trace += entry.message; }};
    Log::AddHook(hook);
    TaskHandle failing = runner.Start(Fail());
    runner.Start(actor->Count(2));
    RunFrames(1);
    Log::RemoveHook(hook);
    // "0" comes from the Start call. In the frame the failing task runs first, having been started
    // first, so its message precedes "1".
    EXPECT_EQ(actor->trace, "0FormatException: bad1");
    EXPECT_FALSE(failing);
}

TEST_F(TaskTest, AHandSteppedTaskHandsOnItsWait) {
    runner.Start(actor->Relay(actor->Around(actor->Sleep(1))));
    RunFrames(3);
    EXPECT_EQ(actor->trace, "(");
    RunFrames(1);
    EXPECT_EQ(actor->trace, "(w)");
}

TEST_F(TaskTest, WaitsForTheFirstAnswerOfACallback) {
    Pending<std::string> answer;
    Task task = actor->Await(answer);
    EXPECT_TRUE(task.Step());
    EXPECT_TRUE(task.Step());
    // Both callbacks answer the same Pending, and only the first value is kept: the trace gets "a"
    // from each of the two awaits, never "b".
    answer.Callback()("a");
    answer.Callback()("b");
    EXPECT_FALSE(task.Step());
    EXPECT_FALSE(runner.Start(actor->Await(answer))) << "an answer that is already there costs no frame";
    EXPECT_EQ(actor->trace, "aa");
}

TEST_F(TaskTest, ACallbackAfterTheStopIsHarmless) {
    // Declared outside the block so that it outlives both the Pending and the stopped task.
    // Calling it must not resume the routine.
    Delegate<void(const std::string&)> callback;
    {
        Pending<std::string> answer;
        callback = answer.Callback();
        runner.Start(actor->Await(answer)).Stop();
    }
    callback("late");
    RunFrames(1);
    EXPECT_EQ(actor->trace, "");
}

}
