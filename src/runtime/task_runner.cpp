/*
 * Holds the started tasks and decides when each takes its next step. After a step that leaves more
 * to do, BeginWait notes the kind of wait, the frame and the due time, and Run steps the tasks
 * that IsDue accepts for its phase. Ended tasks stay listed until the next BeginFrame, so the
 * indices hold during a pass; BeginFrame must therefore not be called from inside a step.
 */
#include "runtime/task_runner.h"

#include <algorithm>

#include "runtime/log.h"

TaskHandle TaskRunner::Start(Task task) {
    TaskHandle handle(task);
    // Listed before its first step, so that a StopAll from inside that step reaches it.
    const size_t index = entries.size();
    entries.push_back({.task = std::move(task)});
    // Looked up again after the step, which may have started tasks and moved the vector's storage.
    if (entries[index].task.Step()) BeginWait(entries[index]);
    return handle;
}

void TaskRunner::BeginFrame(float seconds, float realSeconds) {
    std::erase_if(entries, [](const Entry& entry) { return !entry.task; });
    ++frame;
    time += seconds;
    realTime += realSeconds;
}

void TaskRunner::Run(Phase phase) {
    // By index, because a step may start more tasks; those wait for a later pass.
    for (size_t index = 0, count = entries.size(); index < count; ++index) {
        if (!IsDue(entries[index], phase)) continue;
        try {
            if (entries[index].task.Step()) BeginWait(entries[index]);
        } catch (const std::exception& exception) {
            entries[index].task.Stop();
            Log::Exception(exception);
        }
    }
}

void TaskRunner::StopAll() {
    // The size is read anew each time, so a task started while another stops is stopped too.
    for (size_t index = 0; index < entries.size(); ++index) entries[index].task.Stop();
}

int TaskRunner::Count() const {
    return static_cast<int>(std::ranges::count_if(entries, [](const Entry& entry) { return bool(entry.task); }));
}

void TaskRunner::BeginWait(Entry& entry) const {
    const Wait wait = entry.task.CurrentWait();
    entry.waitKind = wait.kind;
    entry.waitFrame = frame;
    // A wait of 0.5 seconds begun at time 10 is due at 10.5. The other kinds of wait ignore this
    // value.
    entry.dueAt = (wait.kind == Wait::Kind::RealSeconds ? realTime : time) + wait.seconds;
}

bool TaskRunner::IsDue(const Entry& entry, Phase phase) const {
    // Even a wait of zero seconds lasts until a later frame. Fixed steps skip this test, so a task
    // can run in several fixed passes of one frame.
    const bool isLaterFrame = phase == Phase::Frame && frame > entry.waitFrame;
    switch (entry.waitKind) {
        case Wait::Kind::FixedStep: return phase == Phase::FixedStep;
        case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
        case Wait::Kind::Seconds: return isLaterFrame && time >= entry.dueAt;
        case Wait::Kind::RealSeconds: return isLaterFrame && realTime >= entry.dueAt;
        case Wait::Kind::Frame:
        // Task::Step asks the condition itself.
        case Wait::Kind::Condition: break;
    }
    return isLaterFrame;
}
