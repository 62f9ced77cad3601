#pragma once

#include "engine/render/text/text_layout.h"
#include "engine/ui/layout/layout_component.h"
#include "engine/ui/layout/padding.h"

namespace Engine {

/// The base of the components that place their node's active children.
class LayoutGroup : public LayoutComponent, public LayoutSource, public LayoutController {
    COMPONENT(LayoutGroup, LayoutComponent);

public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { Change(padding, value); }
    TextAnchor ChildAlignment() const { return align; }
    void SetChildAlignment(TextAnchor value) { Change(align, value); }

    void Arrange(int axis) final;
    bool ArrangesChildren() const final { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { MarkDirty(); }

    /// A plain child tells nobody that it was resized or switched off, so the layout pass asks each group to look.
    static void MarkThoseWithChangedChildren();

protected:
    virtual void PlaceChildren(int axis) = 0;

    /// The children that take part, in their order.
    std::vector<Ref<Node>> Members() const;
    /// The room inside the padding.
    float InnerSize(int axis) const;
    /// How far from the leading edge something of this size starts when it is aligned inside the padding.
    float AlignedStart(int axis, float size) const;
    /// 0 for the left or top, 1 for the right or bottom.
    float AlignmentAlong(int axis) const;
    static void Place(Node& child, int axis, float start, float size);

private:
    uint64_t ChildrenFingerprint() const;

    Padding padding;
    TextAnchor align = TextAnchor::UpperLeft;
    uint64_t arrangedChildren = 0;
};

}
