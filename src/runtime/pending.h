#pragma once

#include <optional>
#include <tuple>

#include "runtime/delegate.h"
#include "runtime/task.h"

/// How a task waits for a callback:
///
///     Pending<bool> answer;
///     Ask(answer.Callback());
///     if (co_await answer) ...
///
/// `Pending<>` yields nothing, and one with several values a tuple. The first answer counts. Copies share their state,
/// so a late answer to a stopped task is harmless.
template <class... Values>
class Pending {
public:
    Delegate<void(Values...)> Callback() const { return {state, &State::Answer}; }
    bool IsDone() const { return state->IsDone(); }
    Ref<Waitable> Condition() const { return state; }

    /// Throws while there is no answer.
    auto Result() const {
        if (!state->values) throw InvalidOperationException("The callback has not been called yet.");
        if constexpr (sizeof...(Values) == 1) {
            return std::get<0>(*state->values);
        } else if constexpr (sizeof...(Values) > 1) {
            return *state->values;
        }
    }

private:
    struct State : Waitable {
        bool IsDone() const override { return values.has_value(); }
        void Answer(Values... answer) {
            if (!values) values.emplace(std::forward<Values>(answer)...);
        }

        std::optional<std::tuple<std::decay_t<Values>...>> values;
    };

    Ref<State> state = MakeRef<State>();
};
