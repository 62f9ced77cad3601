#include "foundation/tasks/coroutine_task_manager.h"

#include "engine/scene/scene.h"
#include "runtime/log.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(CoroutineTaskManager);

namespace {

Handle<CoroutineTaskManager> singleton;
/// Above zero while some task takes its first step.
int startDepth = 0;

/// A failure in a later step is left to the engine, which reports it as an uncaught exception.
Task ReportingFailedStart(Task routine) {
    try {
        co_await std::move(routine);
    } catch (const std::exception& exception) {
        if (startDepth == 0) throw;
        // Only our own exceptions keep where they were thrown; an empty line would say nothing.
        if (const std::string origin = OriginOf(exception); !origin.empty()) Log::Warning(origin);
        Log::Error(Describe(exception));
    }
}

}

TaskHandle CoroutineTaskManager::AddTask(Task routine) {
    // Also while the host is on its way out, as when a reset destroys it and a leaving view still reports its end.
    if (!routine || !singleton || !singleton->IsActiveAndEnabled()) return {};
    ++startDepth;
    TaskHandle task = singleton->StartTask(ReportingFailedStart(std::move(routine)));
    --startDepth;
    return task;
}

void CoroutineTaskManager::RemoveTask(const TaskHandle& task) {
    // A copy, because stopping may free whoever holds the handle.
    if (singleton) TaskHandle(task).Stop();
}

void CoroutineTaskManager::ClearTasks() {
    if (singleton) singleton->StopAllTasks();
}

void CoroutineTaskManager::OnCreate() {
    Scenes::KeepAlive(GetNode());
    singleton = this;
}

void CoroutineTaskManager::OnDestroy() {
    if (singleton != this) return;
    ClearTasks();
    singleton = nullptr;
}

}
