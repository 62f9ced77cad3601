/*
 * Runs three lists of actions around one integer state. Leaving a state runs its close events,
 * then drops them together with its tasks. The general tasks outlive that, until Dispose clears
 * them too.
 */
#include "foundation/events/finite_state_machine.h"

#include "runtime/format.h"
#include "runtime/type_name.h"

namespace Extension {
namespace {

std::string QuotedName(const FiniteStateMachine::Action& action) {
    const Object* owner = action.Owner().Get();
    return Format("\"{0}\"", !action ? "null" : owner ? ShortTypeName(typeid(*owner)) : "function");
}

}

void FiniteStateMachine::SetState(int32_t value) {
    ClearState();
    state = value;
}

void FiniteStateMachine::ClearState() {
    // Runs while state still holds the old value, so a close event can read it. A state task or
    // close event that it adds is cleared right after.
    stateCloseEvents.ExecuteEvents();
    ClearStateCloseEvent();
    ClearStateTask();
    state = NoState;
}

void FiniteStateMachine::Dispose() {
    ClearState();
    ClearTask();
}

std::string FiniteStateMachine::ToString() const {
    return Format(R"({{"state": {0}, "stateTasks": {1}, "stateCloseEvents": {2}, "tasks": {3}}})", state, stateTasks,
                  stateCloseEvents, tasks);
}

void FiniteStateMachine::Actions::Reset(Action action) {
    live.Clear();
    live.Add(std::move(action));
}

void FiniteStateMachine::Actions::ExecuteEvents() {
    for (const Action& action : live) buffer.Add(action);
    try {
        for (const Action& action : buffer) action.CallIfSet();
    } catch (...) {
        // Leftover entries would run again in the next call.
        buffer.Clear();
        throw;
    }
    buffer.Clear();
}

std::string FiniteStateMachine::Actions::ToString() const { return "[" + JoinValues(", ", live.Map(QuotedName)) + "]"; }

}
