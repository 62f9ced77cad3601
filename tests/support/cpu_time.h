#pragma once

#include <chrono>
#include <ctime>

/// The processor time this test's process has used so far. A bound on it, unlike one on the wall clock, holds however
/// busy the machine is with other work.
inline std::chrono::nanoseconds ProcessCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
