/*
 * Runs coroutines one step at a time. TaskState owns the coroutine's frame and is shared by the
 * Task and its handles. A co_await goes through TaskPromise, which notes in that state the wait or
 * the nested task, and Step resumes the frame once that is over. A nested task's exception is kept
 * in the state and thrown again at the co_await that started it.
 */
#include "runtime/task.h"

namespace RuntimeDetail {

struct TaskState {
    bool IsAlive() const { return frame && !isStopped; }

    bool Step() {
        if (!IsAlive()) return false;
        if (isStepping) throw InvalidOperationException("A task cannot be stepped from inside its own step.");
        if (wait.condition && !wait.condition->IsDone()) return true;

        isStepping = true;
        Advance();
        isStepping = false;

        if (!isStopped && !frame.done()) return true;
        // Taken out before Stop destroys the frame. A task that was stopped during its step has a
        // frame that is not done, so its failure is dropped.
        std::exception_ptr thrown = frame.done() ? std::exchange(failure, nullptr) : nullptr;
        Stop();
        if (thrown) std::rethrow_exception(thrown);
        return false;
    }

    void Stop() {
        isStopped = true;
        nested.Stop();
        // A frame cannot be destroyed while it runs. Step sees isStopped once the frame has
        // suspended, and calls Stop again.
        if (isStepping || !frame) return;
        // The handle is cleared first, so a destructor in the frame that stops this task again
        // finds nothing to destroy. The owner goes last, because the frame's locals may still use
        // it.
        std::exchange(frame, nullptr).destroy();
        wait = {};
        owner = nullptr;
    }

    std::coroutine_handle<> frame;
    Ref<Object> owner;
    Wait wait;
    Task nested;
    /// Thrown by the routine itself, or by the nested task and not yet passed on to the routine.
    std::exception_ptr failure;
    bool isStepping = false;
    bool isStopped = false;

private:
    void Advance() noexcept {
        // A nested task starts, and hands back when it ends, within the same step.
        do {
            // Returns while the nested task has more to do. When it fails, StepNested gives false,
            // so the routine is resumed and can catch the exception.
            if (StepNested() || isStopped) return;
            wait = {};
            frame.resume();
        } while (nested && !isStopped);
    }

    bool StepNested() noexcept {
        try {
            return nested.Step();
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    }
};

namespace {

class TaskEnd : public Waitable {
public:
    explicit TaskEnd(TaskHandle task) : task(std::move(task)) {}
    bool IsDone() const override { return !task; }

private:
    TaskHandle task;
};

}

Task TaskPromise::Begin(std::coroutine_handle<> frame, Ref<Object> owner) {
    Task task;
    task.state = std::make_shared<TaskState>();
    // A plain pointer, since a shared one would make a cycle: the state owns the frame, and the
    // frame holds this promise.
    state = task.state.get();
    state->frame = frame;
    state->owner = std::move(owner);
    return task;
}

void TaskPromise::unhandled_exception() noexcept { state->failure = std::current_exception(); }

TaskPromise::Pause TaskPromise::await_transform(Wait wait) {
    state->wait = std::move(wait);
    return {};
}

TaskPromise::Pause TaskPromise::await_transform(const Ref<Waitable>& condition) {
    // A null condition counts as over, and the routine goes on without suspending.
    if (!condition || condition->IsDone()) return {.isOver = true};
    return await_transform(Wait{.kind = Wait::Kind::Condition, .condition = condition});
}

TaskPromise::Pause TaskPromise::await_transform(const TaskHandle& task) {
    return await_transform(Ref<Waitable>(MakeRef<TaskEnd>(task)));
}

TaskPromise::NestedPause TaskPromise::await_transform(Task nested) {
    // Asked before the move, which leaves nested empty.
    const bool isOver = !nested;
    state->nested = std::move(nested);
    return {{isOver}, *this};
}

void TaskPromise::RethrowNestedFailure() {
    // Cleared as it is thrown; otherwise an exception that the routine catches would come out of
    // Step when the routine ends.
    if (state->failure) std::rethrow_exception(std::exchange(state->failure, nullptr));
}

}

Task& Task::operator=(Task&& other) noexcept {
    // The old task is stopped when previous goes, after the new state is in place, so code run by
    // its destruction already sees the new task.
    Task previous(std::move(*this));
    state = std::move(other.state);
    return *this;
}

Task::operator bool() const { return state && state->IsAlive(); }

bool Task::Step() {
    // The step may overwrite or free this very Task.
    const auto pinned = state;
    return pinned && pinned->Step();
}

Wait Task::CurrentWait() const {
    if (!state) return {};
    return state->nested ? state->nested.CurrentWait() : state->wait;
}

void Task::Stop() {
    if (const auto pinned = state) pinned->Stop();
}

TaskHandle::operator bool() const { return state && state->IsAlive(); }

void TaskHandle::Stop() const {
    if (const auto pinned = state) pinned->Stop();
}
