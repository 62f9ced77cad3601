/*
 * Holds what the layout groups share: which children take part, where alignment puts them, and
 * when to arrange again. Enabled groups sit in one list; MarkThoseWithChangedChildren walks it and
 * marks those whose children no longer match the fingerprint that Arrange stored last.
 */
#include "engine/ui/layout/layout_group.h"

#include <bit>

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout_element.h"

namespace Engine {

namespace {

std::vector<Handle<LayoutGroup>> enabledGroups;
uint64_t seenStructure = 0;
uint64_t seenMotion = 0;

}

REGISTER_COMPONENT(LayoutGroup, padding, align);

void LayoutGroup::OnEnable() {
    Base::OnEnable();
    enabledGroups.emplace_back(this);
}

void LayoutGroup::OnDisable() {
    Base::OnDisable();
    std::erase(enabledGroups, this);
}

void LayoutGroup::MarkThoseWithChangedChildren() {
    // Equal versions spare the hashing of every group's children.
    if (seenStructure == Node::StructureVersion() && seenMotion == Transform::MotionVersion()) return;
    seenStructure = Node::StructureVersion();
    seenMotion = Transform::MotionVersion();
    for (const Handle<LayoutGroup>& group : enabledGroups) {
        if (group && group->arrangedChildren != group->ChildrenFingerprint()) group->MarkDirty();
    }
}

// Covers the active children and their sizes, not their positions. The rotation makes order count,
// so swapping two different children changes the result.
uint64_t LayoutGroup::ChildrenFingerprint() const {
    uint64_t fingerprint = 0;
    const auto mix = [&](uint64_t value) { fingerprint = (std::rotl(fingerprint, 23) ^ value) * 0x9E3779B97F4A7C15; };
    for (const Ref<Node>& child : GetNode()->ChildSpan()) {
        if (!child->IsActiveSelf()) continue;
        mix(reinterpret_cast<uintptr_t>(child.Identity()));
        mix(std::bit_cast<uint64_t>(child->Placement().Size()));
    }
    return fingerprint;
}

void LayoutGroup::Arrange(int axis) {
    PlaceChildren(axis);
    // Taken after placing, so that the sizes this group has just set do not count as a change and
    // mark it again.
    arrangedChildren = ChildrenFingerprint();
}

std::vector<Ref<Node>> LayoutGroup::Members() const {
    std::vector<Ref<Node>> members;
    for (const Ref<Node>& child : GetNode()->ChildSpan()) {
        if (!child->IsActiveSelf()) continue;
        const auto element = child->GetComponent<LayoutElement>();
        if (!element || !element->IsEnabled() || !element->IgnoresLayout()) members.push_back(child);
    }
    return members;
}

float LayoutGroup::InnerSize(int axis) const { return Placement().Size()[axis] - padding.Total(axis); }

float LayoutGroup::AlignedStart(int axis, float size) const {
    return padding.Leading(axis) + (InnerSize(axis) - size) * AlignmentAlong(axis);
}

// Reads the anchor as a grid of three by three, row by row: index 5 is column 2 and row 1, which
// gives 1 across and 0.5 down.
float LayoutGroup::AlignmentAlong(int axis) const {
    const int index = static_cast<int>(align);
    return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

void LayoutGroup::Place(Node& child, int axis, float start, float size) {
    using Edge = RectTransform::Edge;
    child.Placement().SetInsetAndSize(axis == 0 ? Edge::Left : Edge::Top, start, size);
}

}
