#pragma once

#include "runtime/log.h"

namespace Engine {

/// Runs game code on the engine's behalf: a failure is logged and the frame goes on.
template <class Call>
void Guarded(const Call& call) {
    try {
        call();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
}

}
