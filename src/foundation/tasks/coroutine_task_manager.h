#pragma once

#include "engine/scene/component.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

/// Hosts the tasks of code that has no component of its own, or that must outlive the one that started the work. The
/// newest host serves everyone, and survives scene changes.
class CoroutineTaskManager : public Component {
    COMPONENT(CoroutineTaskManager, Component);

public:
    /// For owners that keep track of their tasks; the host itself has no use for it.
    enum class STATE { Sleep, Wait, Run };

    /// Runs the first step at once; its exception is logged. Without an active host the routine never runs, and
    /// nothing says so but the empty handle.
    static TaskHandle AddTask(Task routine);
    /// Harmless for an empty handle or a task that has ended. The handle tests false afterwards.
    static void RemoveTask(const TaskHandle& task);
    static void ClearTasks();

    void OnCreate() override;
    void OnDestroy() override;
};

}
