/*
 * Carries changes of the node tree through to the hooks of components. A change first updates
 * links and activity flags and queues the components it touches; SyncFrom then runs their hooks,
 * so that none of them meets a half-updated subtree. Sync compares what a component should be with
 * what it is, and Schedule puts it into the lists that RunFirstFrames and Run walk, or takes it
 * out. Hooks may call back into this code, so loops that run them go by index or over a snapshot,
 * objects are pinned with Ref, and flags are set before the hook they guard.
 */
#include "engine/scene/lifecycle.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/guarded.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

constexpr RunOrder Orders[] = {RunOrder::Early, RunOrder::Normal, RunOrder::Late};
// Indexed by RepeatingHook, so the order must match that enum and the hasHook array in Schedule.
constexpr void (Component::* RepeatingHooks[])() = {&Component::OnFixedStep, &Component::OnFrame,
                                                    &Component::OnLateFrame};

// An entry of DestroyDue's list. An empty target marks it as finished, and the sweep at the end of
// the pass removes it.
struct Doomed {
    Handle<Object> target;
    double secondsLeft;
};

struct State {
    /// By hook and order. A component that stops running leaves a hole, which the next pass closes.
    std::vector<Component*> repeating[3][3];
    // Handles, since a component may be destroyed while it waits. One that is disabled and enabled
    // again before its first frame is listed twice; isStarted makes the second entry harmless.
    std::vector<Handle<Component>> unstarted[3];
    /// A stack shared by nested activations, so that toggling a node allocates nothing.
    std::vector<Ref<Component>> toSync;
    std::vector<Doomed> doomed;
    uint64_t structureVersion = 1;
};

State& Shared() {
    // Never freed, so it can still be used while other statics are being destroyed at exit.
    static State& state = *new State;
    return state;
}

// Under a parent scaled to 0 no local scale can restore the world scale, so the wanted value is
// kept instead of dividing by zero.
float Ratio(float wanted, float given) { return given == 0 ? wanted : wanted / given; }

}

uint64_t Node::StructureVersion() { return Shared().structureVersion; }

void Lifecycle::MarkStructureChanged() { ++Shared().structureVersion; }

// The caller must hold a Ref: erasing the node from its siblings may drop the last owner before
// the lines below write to it.
void Lifecycle::Unlink(Node& node) {
    if (auto* siblings = node.Siblings()) std::erase(*siblings, &node);
    node.parent = nullptr;
    node.scene = nullptr;
    MarkStructureChanged();
}

// The world placement is read before the node is unlinked, because afterwards the old parent no
// longer takes part in it.
void Lifecycle::Move(Node& node, Node* parent, Scene* scene, bool keepWorldPlace) {
    const Ref<Node> pinned = &node, oldParent = node.parent, newParent = parent;
    RectTransform& placement = node.Placement();
    const Vector2 size = placement.Size();
    const Vector3 position = keepWorldPlace ? placement.Position() : Vector3();
    const Vector3 scale = keepWorldPlace ? placement.WorldScale() : Vector3();
    const Quaternion rotation = keepWorldPlace ? placement.Rotation() : Quaternion();

    Unlink(node);
    node.parent = parent;
    node.scene = parent ? nullptr : scene;
    if (auto* siblings = node.Siblings()) siblings->push_back(pinned);
    placement.MarkMoved();

    if (keepWorldPlace) {
        // World scale 2 under a parent of world scale 4 becomes local scale 0.5. The size is kept
        // likewise: 100 wide where the new anchors span 300 gives a sizeDelta of -200.
        const Vector3 above = parent ? parent->Placement().WorldScale() : Vector3::One();
        placement.SetLocalScale({Ratio(scale.x, above.x), Ratio(scale.y, above.y), Ratio(scale.z, above.z)});
        placement.SetRotation(rotation);
        placement.sizeDelta = size - placement.AnchorSpan();
    }
    placement.Resolve();
    // Stops if the node was destroyed while it was being resolved. The position is set last, once
    // scale, rotation and size are settled.
    if (!pinned) return;
    if (keepWorldPlace) placement.SetPosition(position);

    // Comes before RefreshActive, so activeInHierarchy still tells of the old place: a newly
    // created node gets no parent hook, while one that moves out of an active tree does.
    NotifyParentChanged(node);
    RefreshActive(node);
    if (oldParent) Notify(*oldParent, &Component::OnChildrenChanged);
    if (newParent) Notify(*newParent, &Component::OnChildrenChanged);
}

void Lifecycle::NotifyParentChanged(Node& node) {
    if (!node.activeInHierarchy) return;
    Notify(node, &Component::OnParentChanged);
    for (size_t i = 0; i < node.children.size(); ++i) NotifyParentChanged(*Ref(node.children[i]));
}

// Only sets flags and queues components; no hook runs, so the child lists cannot change during the
// walk. It stops at a node whose flag stays the same, since nothing below it can change either.
// Children are queued before the node's own components, and index 0, the transform, is left out.
void Lifecycle::SpreadActive(Node& node) {
    const bool isPlaced = node.parent ? node.parent->activeInHierarchy : node.scene != nullptr;
    const bool active = isPlaced && node.activeSelf && !node.isDying;
    if (active == node.activeInHierarchy) return;
    node.activeInHierarchy = active;
    MarkStructureChanged();
    for (const Ref<Node>& child : node.children) SpreadActive(*child);
    for (size_t i = 1; i < node.components.size(); ++i) Shared().toSync.push_back(node.components[i]);
}

// All roots are linked and marked active before the first hook runs, so a hook in one root already
// finds the others in place.
void Lifecycle::Adopt(Scene& scene, Node& holder) {
    const size_t first = Shared().toSync.size();
    for (const Ref<Node>& root : std::exchange(holder.children, {})) {
        root->parent = nullptr;
        root->scene = &scene;
        scene.roots.push_back(root);
        SpreadActive(*root);
    }
    SyncFrom(first);
}

void Lifecycle::RefreshActive(Node& node) {
    const size_t first = Shared().toSync.size();
    SpreadActive(node);
    SyncFrom(first);
}

// Handles the part of the stack from `first` up, one run order after another. A hook that toggles
// a node pushes above `end` and cuts the stack back before it returns: with entries 0 to 2 in
// work, the nested call uses 3 onward. The storage may move meanwhile, so entries are reached by
// index.
void Lifecycle::SyncFrom(size_t first) {
    auto& toSync = Shared().toSync;
    const size_t end = toSync.size();
    for (RunOrder order : Orders) {
        for (size_t i = first; i < end; ++i) {
            Component* component = toSync[i].Get();
            if (component && component->life.type->order == order) Sync(*component);
        }
    }
    toSync.resize(first);
}

void Lifecycle::Sync(Component& component) {
    const Ref<Component> pinned = &component;
    Component::Life& life = component.life;
    // Any hook may change the state again, so it is read afresh for each decision.
    const auto isActive = [&] { return component.node && component.node->activeInHierarchy && !life.isDying; };

    // Creation needs an active node but not an enabled component, so a disabled one is created
    // too.
    if (isActive() && !life.isCreated) {
        life.isCreated = true;
        Guarded([&] { component.OnCreate(); });
    }
    if (const bool shouldRun = isActive() && component.isEnabled; shouldRun != life.isRunning) {
        // Records the new state before the hook runs, so a Sync from inside the hook does not run
        // the same hook again.
        Schedule(component, shouldRun);
        Guarded([&] { shouldRun ? component.OnEnable() : component.OnDisable(); });
    }
    // Disabling a component alone leaves its tasks running; they stop when its node goes inactive
    // or it is dying.
    if (!isActive()) component.StopAllTasks();
}

// Keeps the slot numbers that let a component leave its lists without a search. Leaving only
// blanks the slot, because erasing it would shift the entries under a pass that is going on.
void Lifecycle::Schedule(Component& component, bool isRunning) {
    Component::Life& life = component.life;
    life.isRunning = isRunning;
    const int order = static_cast<int>(life.type->order);
    if (isRunning && !life.isStarted) Shared().unstarted[order].push_back(&component);

    const bool hasHook[] = {life.type->hasFixedStep, life.type->hasFrame, life.type->hasLateFrame};
    for (int hook = 0; hook < 3; ++hook) {
        if (!hasHook[hook]) continue;
        auto& list = Shared().repeating[hook][order];
        if (isRunning) {
            life.slots[hook] = static_cast<int>(list.size());
            list.push_back(&component);
        } else {
            list[life.slots[hook]] = nullptr;
        }
    }
}

// The size is read afresh, so a component enabled by one of these hooks gets its own first frame
// in this pass, unless its order has already been handled; then it waits for the next call. An
// entry that is not running is dropped, and Schedule queues it again when it is enabled.
void Lifecycle::RunFirstFrames() {
    for (auto& list : Shared().unstarted) {
        for (size_t i = 0; i < list.size(); ++i) {
            Component* component = list[i].Get();
            if (!component || !component->life.isRunning || component->life.isStarted) continue;
            component->life.isStarted = true;
            Guarded([&] { component->OnFirstFrame(); });
        }
        list.clear();
    }
}

void Lifecycle::Run(RepeatingHook hook) {
    for (auto& list : Shared().repeating[hook]) {
        // Closes the holes in place before any hook runs: A, hole, B becomes A, B, and B's slot
        // changes from 2 to 1.
        int kept = 0;
        for (Component* component : list) {
            if (!component) continue;
            component->life.slots[hook] = kept;
            list[kept++] = component;
        }
        list.resize(kept);

        // By index, because a hook may enable more components; those wait for the next pass.
        for (int i = 0; i < kept; ++i) {
            Component* component = list[i];
            // The slot may have been blanked by an earlier hook in this pass, and a component that
            // has not had its first frame is passed over.
            if (component && component->life.isStarted) Guarded([&] { (component->*RepeatingHooks[hook])(); });
        }
    }
}

// Disabled components are called too, as long as they were created. The walk ends as soon as a
// hook makes the node inactive.
void Lifecycle::Notify(Node& node, void (Component::*hook)()) {
    const Ref<Node> pinned = &node;
    for (size_t i = 1; i < node.components.size() && node.activeInHierarchy; ++i) {
        const Ref<Component> component = node.components[i];
        if (component->life.isCreated) Guarded([&] { ((*component).*hook)(); });
    }
}

// Works from a list taken beforehand, so components added by a call are not reached; the handles
// of destroyed ones test empty.
void Lifecycle::Broadcast(const std::function<void(Component&)>& call) {
    const FrameScope scope;
    const List<Handle<Component>> components = Scenes::FindComponents<Component>();
    for (RunOrder order : Orders) {
        for (const Handle<Component>& component : components) {
            if (!component || !component->life.isCreated || component->life.type->order != order) continue;
            if (component->node->activeInHierarchy) Guarded([&] { call(*component); });
        }
    }
}

// Collects only components not yet marked, so a repeated call returns just what was added since
// the last one.
void Lifecycle::Condemn(Node& node, std::vector<Ref<Component>>& condemned) {
    node.isDying = true;
    for (const Ref<Component>& component : node.components) {
        if (!std::exchange(component->life.isDying, true)) condemned.push_back(component);
    }
    for (const Ref<Node>& child : node.children) Condemn(*child, condemned);
}

// Marking the node first makes RefreshActive treat the subtree as inactive, so disable hooks run
// before destroy hooks. It also turns a nested call for the same node into a no-op.
void Lifecycle::Destroy(Node& node) {
    if (node.isDying) return;
    const FrameScope scope;
    const Ref<Node> pinned = &node;
    node.isDying = true;
    try {
        RefreshActive(node);
        // A destroy hook may add to the subtree, so go round until nothing is left.
        for (std::vector<Ref<Component>> condemned; Condemn(node, condemned), !condemned.empty(); condemned.clear()) {
            for (const Ref<Component>& component : condemned) {
                // Destroyed from inside a deactivation, it may still be owed its disable hook.
                if (component) Sync(*component);
                // A component that was never created gets no destroy hook.
                if (component && component->life.isCreated) Guarded([&] { component->OnDestroy(); });
            }
        }
    } catch (...) {
        // Memory that runs out on the way, as the lists of the hooks to run grow, ends the hooks here, but the node
        // goes all the same: left dying in its tree, every later destroy would pass it by, and the removal of its
        // scene would go round it for good.
        Sever(node);
        throw;
    }
    Sever(node);
}

// The parent is pinned before Unlink clears the link, as it is told of the change only after the
// subtree is released.
void Lifecycle::Sever(Node& node) {
    const Ref<Node> pinned = &node, parent = node.parent;
    node.isDying = true;
    Unlink(node);
    Release(node);
    if (parent) Notify(*parent, &Component::OnChildrenChanged);
}

void Lifecycle::Destroy(Component& component) {
    if (component.life.isDying || !component.node || &component == component.node->transform) return;
    const FrameScope scope;
    component.life.isDying = true;
    Sync(component);
    if (component.life.isCreated) Guarded([&] { component.OnDestroy(); });
    // The hook may have destroyed the whole node, which released this component as well.
    if (!component.node) return;
    std::erase(component.node->components, &component);
    Release(component);
    MarkStructureChanged();
}

// The lists are emptied along the way, so the node's destructor later finds nothing left to
// detach.
void Lifecycle::Release(Node& node) {
    for (const Ref<Node>& child : std::exchange(node.children, {})) Release(*child);
    // Backward, so that the transform goes last.
    for (; !node.components.empty(); node.components.pop_back()) Release(*node.components.back());
    node.parent = nullptr;
    node.MarkDestroyed();
}

void Lifecycle::Release(Component& component) {
    // The per-frame lists hold plain pointers, so the component must leave them before its memory
    // can go.
    if (component.life.isRunning) Schedule(component, false);
    component.StopAllTasks();
    Guarded([&] { component.OnRelease(); });
    component.node = nullptr;
    component.MarkDestroyed();
}

void Lifecycle::DestroyLater(Handle<Object> nodeOrComponent, float seconds) {
    // DestroyDue takes off this frame's delta too, so it is added here: 1 s at a delta of 0.02 is
    // stored as 1.02 and stands at 1 after this frame's pass. Zero or less is due at the next
    // pass, even while game time stands still.
    Shared().doomed.push_back({std::move(nodeOrComponent), seconds > 0 ? seconds + FrameTime::Delta() : 0});
}

// Entries that hooks append are reached in the same pass. The target is moved out before the
// destroy call, since the list may grow and move its entries during it.
void Lifecycle::DestroyDue() {
    auto& doomed = Shared().doomed;
    for (size_t i = 0; i < doomed.size(); ++i) {
        if ((doomed[i].secondsLeft -= FrameTime::Delta()) > 0) continue;
        const Handle<Object> target = std::exchange(doomed[i].target, nullptr);
        if (const Handle<Node> node = target.As<Node>()) {
            Destroy(*node);
        } else if (const Handle<Component> component = target.As<Component>()) {
            Destroy(*component);
        }
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.target; });
}

void Lifecycle::Close() {
    // Waiting targets are dropped, not destroyed. The repeating lists stay, because components
    // leave them on release.
    Shared().doomed.clear();
    for (auto& list : Shared().unstarted) list.clear();
}

}
