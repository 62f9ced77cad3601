#pragma once

#include <cstdint>
#include <vector>

#include "runtime/task.h"

/// Resumes started tasks, in the order of their start, when their waits are over.
class TaskRunner {
public:
    enum class Phase { FixedStep, Frame, EndOfFrame };

    /// Runs the first step at once; its exception reaches the caller.
    TaskHandle Start(Task task);

    /// Call it first in each frame, with the frame's scaled and real durations.
    void BeginFrame(float seconds, float realSeconds);

    /// Resumes each task that is due in this phase, once. A task that throws ends, and its exception is logged.
    void Run(Phase phase);

    void StopAll();
    int Count() const;

private:
    struct Entry {
        Task task;
        Wait::Kind waitKind = Wait::Kind::Frame;
        int64_t waitFrame = 0;
        double dueAt = 0;
    };

    void BeginWait(Entry& entry) const;
    bool IsDue(const Entry& entry, Phase phase) const;

    std::vector<Entry> entries;
    int64_t frame = 0;
    double time = 0;
    double realTime = 0;
};
