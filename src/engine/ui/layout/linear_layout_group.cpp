/*
 * Lines children up in two stages: Wishes turns the members into figures, and Together joins
 * these, as a sum along the main axis and a maximum across it. Measure reports the total with the
 * padding, and PlaceChildren uses the same figures to share out the room that the node really got.
 * The horizontal and vertical groups differ in MainAxis alone.
 */
#include "engine/ui/layout/linear_layout_group.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/size_fitter.h"

namespace Engine {

namespace {

/// The size that the child has, or is about to give itself.
float OwnSize(Node& child, int axis) {
    const float size = child.Placement().Size()[axis];
    const auto fitter = child.GetComponent<SizeFitter>();
    return fitter && fitter->IsEnabled() ? fitter->FittedSize(axis).value_or(size) : size;
}

}

REGISTER_COMPONENT(LinearLayoutGroup, spacing, controlWidth, controlHeight, expandWidth, expandHeight);
REGISTER_COMPONENT(HorizontalLayoutGroup);
REGISTER_COMPONENT(VerticalLayoutGroup);

std::vector<LayoutSizes> LinearLayoutGroup::Wishes(const std::vector<Ref<Node>>& members, int axis) const {
    std::vector<LayoutSizes> wishes;
    wishes.reserve(members.size());
    for (const Ref<Node>& child : members) {
        LayoutSizes wish;
        if (Controls(axis)) {
            wish = Layout::Measure(*child, axis);
        } else {
            // Least and preferred are equal, so a lack of room does not squeeze the slot.
            const float size = OwnSize(*child, axis);
            wish = {size, size, 0};
        }
        if (axis == 0 ? expandWidth : expandHeight) wish.flexible = std::max(wish.flexible, 1.0f);
        wishes.push_back(wish);
    }
    return wishes;
}

LayoutSizes LinearLayoutGroup::Together(const std::vector<LayoutSizes>& wishes, int axis) const {
    const bool isMain = axis == MainAxis();
    const auto join = [isMain](float total, float next) { return isMain ? total + next : std::max(total, next); };
    // The count is unsigned, so an empty list must not reach the subtraction. Three children with
    // spacing 10 have gaps of 20.
    const float gaps = isMain && !wishes.empty() ? spacing * (wishes.size() - 1) : 0;
    LayoutSizes total{gaps, gaps, 0};
    for (const LayoutSizes& wish : wishes) {
        total = {join(total.least, wish.least), join(total.preferred, wish.preferred),
                 join(total.flexible, wish.flexible)};
    }
    return total;
}

LayoutSizes LinearLayoutGroup::Measure(int axis) {
    const LayoutSizes total = Together(Wishes(Members(), axis), axis);
    const float edges = GetPadding().Total(axis);
    return {total.least + edges, total.preferred + edges, total.flexible};
}

void LinearLayoutGroup::PlaceChildren(int axis) {
    const std::vector<Ref<Node>> members = Members();
    const std::vector<LayoutSizes> wishes = Wishes(members, axis);
    const float room = InnerSize(axis);

    if (axis != MainAxis()) {
        for (size_t index = 0; index < members.size(); ++index) {
            const LayoutSizes& wish = wishes[index];
            // Without a flexible share the slot stops at the preferred size: for least 20 and
            // preferred 60, a room of 100 gives 60 and a room of 40 gives 40.
            const float slot = Math::Clamp(room, wish.least, wish.flexible > 0 ? room : wish.preferred);
            PlaceInSlot(*members[index], wish, axis, AlignedStart(axis, slot), slot);
        }
        return;
    }

    const LayoutSizes total = Together(wishes, axis);
    const float spare = std::max(room - total.preferred, 0.0f);
    // When room is short, the children give way by the same fraction: totals of 100 and 200 in a
    // room of 150 give 0.5, so a child of 20 to 60 gets 40.
    const float towardPreferred = Math::InverseLerp(total.least, total.preferred, room);
    const float perFlexible = total.flexible > 0 ? spare / total.flexible : 0;
    // Flexible children use up the spare room, so alignment shifts the line when there are none.
    float start = GetPadding().Leading(axis) + (total.flexible > 0 ? 0 : spare * AlignmentAlong(axis));
    for (size_t index = 0; index < members.size(); ++index) {
        const LayoutSizes& wish = wishes[index];
        const float slot = Math::Lerp(wish.least, wish.preferred, towardPreferred) + wish.flexible * perFlexible;
        PlaceInSlot(*members[index], wish, axis, start, slot);
        start += slot + spacing;
    }
}

void LinearLayoutGroup::PlaceInSlot(Node& child, const LayoutSizes& wish, int axis, float start, float slot) const {
    // A child that is not controlled keeps its size and is aligned in its slot: 50 in a slot of
    // 90, centred, starts 20 further on.
    const float size = Controls(axis) ? slot : wish.preferred;
    Place(child, axis, start + (slot - size) * AlignmentAlong(axis), size);
}

}
