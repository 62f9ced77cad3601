/*
 * Collects the nodes whose layout is out of date and arranges them in the Layout phase. MarkDirty
 * climbs from a changed node to the topmost group that it can affect and queues that root once;
 * Flush rebuilds the queued roots in rounds, as a rebuild may mark others. RebuildNow does one
 * tree at once, without the queue. Measure merges what a node's components ask for into one
 * answer.
 */
#include "engine/ui/layout/layout.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/ui/layout/layout_group.h"
#include "runtime/scoped_value.h"

namespace Engine::Layout {

namespace {

/// Layouts that keep marking each other go on in the next frame instead of stalling this one.
constexpr int MostRounds = 8;

std::vector<Handle<Node>> marked;
// MarkDirty turns this root away, or the resizing done by its own rebuild would queue it again.
Handle<Node> rebuilding;

LayoutController* AsController(const Ref<Component>& component) {
    return component && component->IsEnabled() ? ComponentCast<LayoutController>(component.Get()) : nullptr;
}

bool HasController(const Node& node) { return std::ranges::any_of(node.ComponentSpan(), AsController); }

bool HasGroup(const Node& node) {
    return std::ranges::any_of(node.ComponentSpan(), [](const Ref<Component>& component) {
        const LayoutController* controller = AsController(component);
        return controller && controller->ArrangesChildren();
    });
}

/// Walks by index, because a resized node's hooks may change the tree.
void ArrangeTree(Node& node, int axis, bool pastPlainNodes) {
    // Controllers that do not arrange children go first, so that a group on the same node finds
    // the node's size settled.
    for (const bool children : {false, true}) {
        for (size_t index = 0; index < node.ComponentSpan().size(); ++index) {
            LayoutController* controller = AsController(node.ComponentSpan()[index]);
            if (controller && controller->ArrangesChildren() == children) controller->Arrange(axis);
        }
    }
    // Flush stops below a node without a group, just where MarkDirty stops climbing, so what lies
    // deeper is a root of its own.
    if (!pastPlainNodes && !HasGroup(node)) return;
    for (size_t index = 0; index < node.ChildSpan().size(); ++index) {
        // Held by a Ref, so the child outlives a hook that removes it from the tree.
        const Ref<Node> child = node.ChildSpan()[index];
        if (child->IsActiveSelf()) ArrangeTree(*child, axis, pastPlainNodes);
    }
}

void Rebuild(Node& root, bool pastPlainNodes) {
    const ScopedValue<Handle<Node>> inside(rebuilding, &root);
    // The whole tree is done across before any of it is done down, so heights can follow from
    // final widths.
    for (const int axis : {0, 1}) ArrangeTree(root, axis, pastPlainNodes);
}

const PhaseHook flush(Phase::Layout, &Flush);
const PhaseHook forget(Phase::Close, [] { marked.clear(); });

}

void MarkDirty(Node& node) {
    Handle<Node> root = &node;
    // A label in a row in a list marks the list, if both parents are groups; a plain node between
    // them ends the climb.
    for (Handle<Node> parent = node.Parent(); parent && HasGroup(*parent); parent = parent->Parent()) root = parent;
    if (!root || root == rebuilding || !root->IsActiveInHierarchy() || !HasController(*root)) return;
    if (std::ranges::find(marked, root) == marked.end()) marked.push_back(root);
}

void RebuildNow(Node& node) { Rebuild(node, true); }

void Flush() {
    for (int round = 0; round < MostRounds; ++round) {
        // Asked again in each round, since a rebuild can change children too.
        LayoutGroup::MarkThoseWithChangedChildren();
        if (marked.empty()) return;
        // The list is taken away first, so marks made during the rebuilds go to the next round and
        // do not disturb this loop.
        for (const Handle<Node>& root : std::exchange(marked, {})) {
            if (root && root->IsActiveInHierarchy()) Rebuild(*root, false);
        }
    }
}

LayoutSizes Measure(Node& node, int axis) {
    struct Figure {
        float value = 0;
        int priority = INT32_MIN;

        void Offer(float offered, int offeredPriority) {
            // A negative figure is no offer. A higher priority replaces the value and an equal one
            // keeps the larger: 50 and 80 at priority 0 give 80, then 30 at priority 1 gives 30.
            if (offered < 0 || offeredPriority < priority) return;
            value = offeredPriority > priority ? offered : std::max(value, offered);
            priority = offeredPriority;
        }
    } least, preferred, flexible;

    for (const Ref<Component>& component : node.ComponentSpan()) {
        auto* source = ComponentCast<LayoutSource>(component.Get());
        if (!source || !component->IsEnabled()) continue;
        const LayoutSizes sizes = source->Measure(axis);
        const int priority = source->LayoutPriority();
        least.Offer(sizes.least, priority);
        preferred.Offer(sizes.preferred, priority);
        flexible.Offer(sizes.flexible, priority);
    }
    // The preferred size is raised to the least, as the two may come from different components.
    return {least.value, std::max(least.value, preferred.value), flexible.value};
}

}
