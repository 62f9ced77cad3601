#pragma once

#include "engine/ui/layout/layout_component.h"

namespace Engine {

/// States the room that its node wants, over what a text or an image on it would ask for. A negative figure is unset.
class LayoutElement : public LayoutComponent, public LayoutSource {
    COMPONENT(LayoutElement, LayoutComponent);

public:
    Vector2 LeastSize() const { return least; }
    void SetLeastSize(Vector2 value) { Change(least, value); }
    void SetLeastSizeAlong(int axis, float value) { Change(least[axis], value); }
    Vector2 PreferredSize() const { return preferred; }
    void SetPreferredSize(Vector2 value) { Change(preferred, value); }
    Vector2 FlexibleSize() const { return flexible; }
    void SetFlexibleSize(Vector2 value) { Change(flexible, value); }

    /// The parent's group leaves the node where it is.
    bool IgnoresLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout, value); }

    LayoutSizes Measure(int axis) override { return {least[axis], preferred[axis], flexible[axis]}; }
    int LayoutPriority() const override { return 1; }

private:
    Vector2 least{-1, -1};
    Vector2 preferred{-1, -1};
    Vector2 flexible{-1, -1};
    bool ignoreLayout = false;
};

}
