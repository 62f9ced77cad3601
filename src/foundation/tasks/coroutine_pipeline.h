#pragma once

#include "foundation/cancellable_signal.h"
#include "foundation/tasks/coroutine_task_manager.h"

namespace Extension::Lumo3D {

/// Runs a list of steps in order as one hosted task. A step may move the pipeline to any other.
template <class TArgument>
class CoroutinePipeline {
public:
    class Handler;
    using Task = Delegate<::Task(Ref<Handler>)>;
    using Callback = Delegate<void(Ref<Handler>)>;

    /// It keeps the owners of its steps alive, so one of them that stores it must drop it when it closes.
    class Handler : public Object {
    public:
        Handler(List<Task> tasks, TArgument arg, Callback doneCallback, Ref<CancellableSignal> signal)
            : tasks(std::move(tasks)),
              arg(std::move(arg)),
              signal(std::move(signal)),
              doneCallback(std::move(doneCallback)) {}

        int Count() const { return tasks.Count(); }
        const List<Task>& Tasks() const { return tasks; }
        Task GetTask(int index) const { return tasks.GetOrDefault(index); }
        Task CurrentTask() const { return GetTask(step); }
        TArgument& Argument() { return arg; }
        int Step() const { return step; }

        void Cancel() { CancellableSignal::Cancel(signal); }
        bool IsCancelled() const { return CancellableSignal::IsCancelled(signal); }
        bool IsSucceed() const { return step == Count(); }
        bool IsDone() const { return IsSucceed() || IsCancelled(); }

        const Callback& DoneCallback() const { return doneCallback; }
        void SetDoneCallback(Callback value) { doneCallback = std::move(value); }

        bool GoTo(const Task& task) {
            const int index = tasks.IndexOf(task);
            if (index >= 0) step = index;
            return index >= 0;
        }
        void MoveNext(int amount) { step = Clamp(SaturatingAdd(step, amount), 0, Count()); }
        void Complete() { step = Count(); }

    private:
        List<Task> tasks;
        TArgument arg;
        int step = 0;
        Ref<CancellableSignal> signal;
        Callback doneCallback;
    };

    /// A cancellation between two steps calls `doneCallback`; one while a step waits ends the run silently.
    static Ref<Handler> Start(List<Task> tasks, TArgument argument, Callback doneCallback = nullptr,
                              Ref<CancellableSignal> overrideSignal = nullptr) {
        auto handler = MakeRef<Handler>(std::move(tasks), std::move(argument), std::move(doneCallback),
                                        overrideSignal ? overrideSignal : MakeRef<CancellableSignal>());
        CoroutineTaskManager::AddTask(Run(handler));
        return handler;
    }

private:
    static ::Task Run(Ref<Handler> handler) {
        while (!handler->IsDone()) {
            const int startedAt = handler->Step();
            if (const Task task = handler->CurrentTask()) {
                ::Task routine = task(handler);
                while (handler->Step() == startedAt && routine.Step()) {
                    co_await routine.CurrentWait();
                    if (handler->IsCancelled()) co_return;
                }
            }
            if (handler->Step() == startedAt) handler->MoveNext(1);
        }
        handler->DoneCallback().CallIfSet(handler);
    }
};

}
