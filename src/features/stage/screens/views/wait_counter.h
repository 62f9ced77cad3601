#pragma once

#include "runtime/object.h"

namespace Program::View::Content {

/// What a stepped presentation waits on: each animation, popup or call it starts lowers it once at its end. It is
/// shared with those callbacks, so a late one of a stopped presentation only lowers a counter nobody reads.
struct WaitCounter : Object {
    explicit WaitCounter(int value = 0) : value(value) {}
    void Lower() { --value; }
    bool Waiting() const { return value > 0; }
    int value;
};

}
