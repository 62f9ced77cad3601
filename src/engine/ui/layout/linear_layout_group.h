#pragma once

#include "engine/ui/layout/layout_group.h"

namespace Engine {

/// Lines its children up. They keep their own sizes unless the group is told to control them.
class LinearLayoutGroup : public LayoutGroup {
    COMPONENT(LinearLayoutGroup, LayoutGroup);

public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Change(spacing, value); }
    /// Whether the children get the size that they ask for along this axis.
    void SetControlsSize(int axis, bool value) { Change(axis == 0 ? controlWidth : controlHeight, value); }
    /// Whether the children share the spare room along this axis even when they ask for none.
    void SetExpands(int axis, bool value) { Change(axis == 0 ? expandWidth : expandHeight, value); }

    LayoutSizes Measure(int axis) override;

protected:
    virtual int MainAxis() const = 0;
    void PlaceChildren(int axis) override;

private:
    bool Controls(int axis) const { return axis == 0 ? controlWidth : controlHeight; }
    std::vector<LayoutSizes> Wishes(const std::vector<Ref<Node>>& members, int axis) const;
    /// Without the padding.
    LayoutSizes Together(const std::vector<LayoutSizes>& wishes, int axis) const;
    void PlaceInSlot(Node& child, const LayoutSizes& wish, int axis, float start, float slot) const;

    float spacing = 0;
    bool controlWidth = false;
    bool controlHeight = false;
    bool expandWidth = false;
    bool expandHeight = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    COMPONENT(HorizontalLayoutGroup, LinearLayoutGroup);

    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    COMPONENT(VerticalLayoutGroup, LinearLayoutGroup);

    int MainAxis() const override { return 1; }
};

}
