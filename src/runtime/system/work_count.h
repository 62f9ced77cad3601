#pragma once

#include <condition_variable>
#include <mutex>

/// How many pieces of work are under way, for a thread that waits until none is: the jobs of a group, the files that
/// are still being written.
class WorkCount {
public:
    void Add(int count = 1) {
        const std::lock_guard lock(mutex);
        this->count += count;
    }

    void Done(int count = 1) {
        if (count == 0) return;
        {
            const std::lock_guard lock(mutex);
            this->count -= count;
        }
        none.notify_all();
    }

    void WaitUntilNone() {
        std::unique_lock lock(mutex);
        none.wait(lock, [this] { return count == 0; });
    }

    int Count() const {
        const std::lock_guard lock(mutex);
        return count;
    }

private:
    mutable std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};
