#pragma once

#include <chrono>

/// Held while work that the game waits for goes on outside the main thread: a worker's job, a request on loopback.
/// The journey driver lets no virtual time pass while any is held, so such work takes the same frames in every run.
///
/// Take it on the main thread before the work is handed over, and release it only after the result can be seen.
/// Never hold one across something that needs frames or virtual time in order to end.
class Busy {
public:
    Busy();
    /// A copy is a hold of its own, so that a std::function can carry one.
    Busy(const Busy& other);
    Busy(Busy&& other) noexcept;
    Busy& operator=(Busy other) noexcept;
    ~Busy() { Release(); }

    void Release();

    /// The holds in the whole process.
    static int Count();
    /// False when some were still held after that much real time.
    static bool WaitUntilIdle(std::chrono::milliseconds timeout);

private:
    bool held = false;
};
