#pragma once

#include <atomic>
#include <cstdint>

#include "runtime/time/time_span.h"

namespace Program::Server {

/// The stand-in's idea of the time: the program's clock, moved by whatever a test has added. Any thread.
class ServerClock {
public:
    /// Milliseconds since the Unix epoch.
    int64_t NowMs() const;
    /// Moves the server's date, as a day passing would, while no real time passes.
    void Advance(TimeSpan span) { offsetMs += span.Ticks() / TimeSpan::TicksPerMillisecond; }
    /// Back to the program's clock.
    void Reset() { offsetMs = 0; }

private:
    std::atomic<int64_t> offsetMs = 0;
};

}
