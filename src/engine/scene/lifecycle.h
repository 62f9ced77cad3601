#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace Engine {

/// Links nodes and runs their components' hooks. For the scene and asset code only.
class Lifecycle {
public:
    enum RepeatingHook { FixedStep, Frame, LateFrame };

    /// Makes `node` the last child of `parent` or, without one, a root of `scene`, and runs the hooks that follow.
    static void Move(Node& node, Node* parent, Scene* scene, bool keepWorldPlace = false);
    /// Makes the children of `holder` the roots of `scene`, and activates them together.
    static void Adopt(Scene& scene, Node& holder);
    static void RefreshActive(Node& node);
    /// Runs the creation, enable or disable hook that the component's present state calls for.
    static void Sync(Component& component);

    /// A copy of the subtree that is in no scene yet. `tracked` is replaced by its counterpart in the copy.
    static Ref<Node> Copy(const Node& original, Object*& tracked);

    /// Runs the hooks of the subtree's end, and then takes it out of its tree and frees it. It is taken out even when
    /// a hook's bookkeeping throws, as when memory runs out, and the failure then goes on to the caller.
    static void Destroy(Node& node);
    /// Takes the subtree out of its tree and frees it at once, without the hooks that lead up to that.
    static void Sever(Node& node);
    static void Destroy(Component& component);
    static void DestroyLater(Handle<Object> nodeOrComponent, float seconds);
    static void DestroyDue();

    static void RunFirstFrames();
    static void Run(RepeatingHook hook);

    /// Calls a hook of the created components of an active node.
    static void Notify(Node& node, void (Component::*hook)());
    /// The same for every active node.
    static void Broadcast(const std::function<void(Component&)>& call);

    static void MarkStructureChanged();
    static void Close();

private:
    static void Unlink(Node& node);
    static void SpreadActive(Node& node);
    static void SyncFrom(size_t first);
    static void NotifyParentChanged(Node& node);
    static void Schedule(Component& component, bool isRunning);
    static void Condemn(Node& node, std::vector<Ref<Component>>& condemned);
    static void Release(Node& node);
    static void Release(Component& component);
    static Ref<Node> CopyTree(const Node& original, std::vector<std::pair<Object*, Object*>>& pairs,
                              std::vector<std::pair<Component*, Component*>>& components);
};

}
