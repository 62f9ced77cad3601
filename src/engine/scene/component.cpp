/*
 * Implements what a component does through its node: access that throws once the node is gone,
 * switching on and off, destruction and tasks. Lifecycle decides which hooks follow, and World
 * runs the tasks, while the component lists its own so that it can stop them.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "runtime/log.h"
#include "runtime/type_name.h"

namespace Engine {

Node& Component::Host() const {
    if (!node) throw NullReferenceException("The " + FullTypeName(typeid(*this)) + " is on no node, or destroyed.");
    return *node;
}

Handle<RectTransform> Component::GetTransform() const { return node ? node->GetTransform() : nullptr; }

std::string Component::ToString() const { return (node ? node->Name() : "") + " (" + Object::ToString() + ")"; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // On an inactive node only the flag changes, as nothing is running that would need a sync.
    if (!node || !node->IsActiveInHierarchy()) return;
    Lifecycle::MarkStructureChanged();
    Lifecycle::Sync(*this);
}

void Component::DestroyComponent() { Lifecycle::DestroyLater(this, 0); }
void Component::DestroyComponentNow() { Lifecycle::Destroy(*this); }

TaskHandle Component::StartTask(Task task) {
    if (!node || !node->IsActiveInHierarchy() || life.isDying) {
        Log::Error("A task cannot start on " + ToString() + ", whose node is inactive.");
        return {};
    }
    // Clears out null handles, so that the list does not grow with every start.
    std::erase(life.tasks, nullptr);
    // Listed before its first step, which may already deactivate the node.
    life.tasks.emplace_back(task);
    return World::StartTask(std::move(task));
}

// The caller's handle is emptied before the task is stopped.
void Component::StopTask(TaskHandle& task) { std::exchange(task, nullptr).Stop(); }

void Component::StopAllTasks() {
    // Stopping a task may let go of the last other reference to this component. Each handle leaves
    // the list before its Stop, so the loop holds up if that changes the list.
    const Ref<Component> pinned = this;
    while (!life.tasks.empty()) {
        const TaskHandle task = std::move(life.tasks.back());
        life.tasks.pop_back();
        task.Stop();
    }
}

}
