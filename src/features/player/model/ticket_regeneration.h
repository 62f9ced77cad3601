#pragma once

#include <cstdint>

/// How free tickets come back: one each period, counted from the last charge, up to a maximum. Times are in any one
/// unit. The client takes one step a frame; the stand-in catches up at once, to the same result.
namespace Program::Model::Rules::TicketRegeneration {

struct State {
    int32_t count = 0;
    /// The start of the running period.
    int64_t lastCharge = 0;
};

/// Adds at most one ticket. At the maximum the period follows `now`, so that it starts afresh once a ticket is spent.
/// Gives the end of the period that was running.
inline int64_t Step(State& state, int64_t now, int64_t period, int32_t max) {
    const int64_t next = state.lastCharge + period;
    if (state.count < max && next <= now) {
        ++state.count;
        state.lastCharge = next;
    }
    if (state.count >= max) state.lastCharge = now;
    return next;
}

/// Every ticket that is due by `now`. Each period is counted from the end of the one before, so none is lost.
inline State CatchUp(State state, int64_t now, int64_t period, int32_t max) {
    if (period <= 0) return state;
    while (state.count < max && state.lastCharge + period <= now) Step(state, now, period, max);
    if (state.count >= max) state.lastCharge = now;
    return state;
}

}
