#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Engine {

/// Something drawn on a worker ahead of the frame that needs it, shared between the two: whoever comes first draws it,
/// and the frame that takes it waits for a worker that has begun. Holds no Object, since a worker shares it.
template <class Drawn>
class DrawnAhead {
public:
    /// Draws it with `draw` unless someone has begun on it. Tells whether this call drew it.
    template <class Draw>
    bool DrawUnlessTaken(Draw&& draw) {
        if (taken.exchange(true)) return false;
        Drawn made = draw();
        {
            const std::lock_guard lock(mutex);
            drawn = std::move(made);
            isDrawn = true;
        }
        drawnSignal.notify_all();
        return true;
    }

    /// Done, with nothing drawn, unless someone has begun on it: a worker that comes to it later passes it by.
    void GiveUp() {
        if (taken.exchange(true)) return;
        {
            const std::lock_guard lock(mutex);
            isDrawn = true;
        }
        drawnSignal.notify_all();
    }

    bool IsDrawn() const {
        const std::lock_guard lock(mutex);
        return isDrawn;
    }

    /// Once: what was drawn, after waiting for a worker that has begun on it. Empty when it was given up.
    Drawn Wait() {
        std::unique_lock lock(mutex);
        drawnSignal.wait(lock, [this] { return isDrawn; });
        return std::move(drawn);
    }

private:
    std::atomic<bool> taken = false;
    mutable std::mutex mutex;
    std::condition_variable drawnSignal;
    bool isDrawn = false;
    Drawn drawn{};
};

}
