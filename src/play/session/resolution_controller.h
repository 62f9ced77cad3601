#pragma once

#include "runtime/task.h"

namespace Program::InGame {

/// Plays at a reduced resolution when the player's settings ask for it, and gives the full one back afterwards.
class ResolutionController : public Object {
public:
    /// Phase 0 is the full resolution; 1 and 2 the first and second reduced one, applied behind a black screen.
    Task CoroutineOpen(int screenReducePhase);
    void Close();
};

}
