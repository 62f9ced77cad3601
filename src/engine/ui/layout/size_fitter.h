#pragma once

#include <optional>

#include "engine/ui/layout/layout_component.h"

namespace Engine {

/// Gives its node the size that the text, image or group on it asks for. The node grows around its pivot.
class SizeFitter : public LayoutComponent, public LayoutController {
    COMPONENT(SizeFitter, LayoutComponent);

public:
    enum class Fit { Unconstrained, Least, Preferred };

    Fit HorizontalFit() const { return horizontal; }
    void SetHorizontalFit(Fit value) { Change(horizontal, value); }
    Fit VerticalFit() const { return vertical; }
    void SetVerticalFit(Fit value) { Change(vertical, value); }

    /// Fits both axes without waiting for the layout pass.
    void FitNow();
    /// Nothing for an axis that is left alone.
    std::optional<float> FittedSize(int axis) const;

    void Arrange(int axis) override;
    bool ArrangesChildren() const override { return false; }
    void OnRectChanged() override { MarkDirty(); }

private:
    Fit horizontal = Fit::Unconstrained;
    Fit vertical = Fit::Unconstrained;
};

}
