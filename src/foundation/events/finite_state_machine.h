#pragma once

#include <string>
#include <type_traits>

#include "runtime/delegate.h"
#include "runtime/list.h"

namespace Extension {

/// One integer state, the tasks that belong to it, events that run when it is left, and tasks that outlast it. The
/// owner runs the tasks from its own frame step. Each run walks a snapshot, and must not start the same run again.
class FiniteStateMachine : public Object {
public:
    using Action = Delegate<void()>;
    static constexpr int32_t NoState = -1;

    /// Leaves the present state first, even for the same one. If a close event throws, the state stays.
    void SetState(int32_t value);
    template <class T>
        requires std::is_enum_v<T>
    void SetState(T value) {
        SetState(static_cast<int32_t>(value));
    }
    int32_t GetState() const { return state; }
    bool CompareState(auto value) const { return static_cast<int32_t>(value) == state; }
    void ClearState();
    virtual void Dispose();

    void AddStateTask(Action task) { stateTasks.live.Add(std::move(task)); }
    void RemoveStateTask(const Action& task) { stateTasks.live.Remove(task); }
    void ResetStateTask(Action task) { stateTasks.Reset(std::move(task)); }
    void ClearStateTask() { stateTasks.live.Clear(); }
    bool HasStateTasks() const { return !stateTasks.live.IsEmpty(); }
    void RunStateTasks() { stateTasks.ExecuteEvents(); }

    void AddStateCloseEvent(Action event) { stateCloseEvents.live.Add(std::move(event)); }
    void RemoveStateCloseEvent(const Action& event) { stateCloseEvents.live.Remove(event); }
    void ResetStateCloseEvent(Action event) { stateCloseEvents.Reset(std::move(event)); }
    void ClearStateCloseEvent() { stateCloseEvents.live.Clear(); }
    bool HasStateCloseEvents() const { return !stateCloseEvents.live.IsEmpty(); }

    void AddTask(Action task) { tasks.live.Add(std::move(task)); }
    void RemoveTask(const Action& task) { tasks.live.Remove(task); }
    void ResetTask(Action task) { tasks.Reset(std::move(task)); }
    void ClearTask() { tasks.live.Clear(); }
    bool HasTasks() const { return !tasks.live.IsEmpty(); }
    void RunTasks() { tasks.ExecuteEvents(); }

    /// Names each action by the class of its owner.
    std::string ToString() const override;

private:
    /// Both lists keep their memory, so a frame allocates nothing.
    struct Actions {
        void Reset(Action action);
        void ExecuteEvents();
        std::string ToString() const;

        List<Action> live;
        List<Action> buffer;
    };

    int32_t state = NoState;
    Actions stateTasks;
    Actions stateCloseEvents;
    Actions tasks;
};

}
