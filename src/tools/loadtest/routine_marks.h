#pragma once

#include "runtime/object.h"

namespace Program::Test {

/// What a routine and the callbacks of its calls share. The callbacks hold it, so that a reply that comes after its
/// routine was stopped still lands somewhere harmless.
struct RoutineMarks : Object {
    bool done = false;
    /// AccountCreate: the nickname was taken, draw another.
    bool duplicate = false;
    /// The walking routines: a page came back without a row.
    bool empty = false;
};

}
