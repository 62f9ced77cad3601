#pragma once

#include "foundation/curves/interpolator.h"
#include "runtime/listeners.h"
#include "widgets/managed_ui_component.h"
#include "widgets/toolkit/responsive/responsive_ui.h"

namespace Program::View::Extensions {

/// Picks a value per axis between two ends by the area's aspect ratio (width over height), through optional curves.
class ResponsiveAspectLerp : public ::Extension::Lumo3D::UI::ResponsiveUI {
    COMPONENT(ResponsiveAspectLerp, ::Extension::Lumo3D::UI::ResponsiveUI);

public:
    int Order() const override { return 1; }
    /// Between `least` and `greatest` for the current area.
    Vector2 LerpByAspect(Vector2 least, Vector2 greatest) const;

protected:
    ::Extension::Lumo3D::Interpolator horzInterpolator;
    ::Extension::Lumo3D::Interpolator vertInterpolator;
    Vector2 minAspectRatio;
    Vector2 maxAspectRatio;
    bool horizontal = true;
    bool vertical = true;
};

/// Moves its rectangle between two anchored positions by the screen's shape.
class ResponsiveAnchorPosition : public ResponsiveAspectLerp {
    COMPONENT(ResponsiveAnchorPosition, ResponsiveAspectLerp);

protected:
    void OnResize() override;

private:
    Vector2 minAnchorPosition;
    Vector2 maxAnchorPosition;
};

/// Scales its node between two scales by the screen's shape.
class ResponsiveScaler : public ResponsiveAspectLerp {
    COMPONENT(ResponsiveScaler, ResponsiveAspectLerp);

protected:
    void OnResize() override;

private:
    Vector2 minScale;
    Vector2 maxScale;
};

/// Places its children one after another, from the first or from the last, with a spacing that follows the screen's
/// shape.
class ResponsiveSimpleLayout : public ::Extension::Lumo3D::UI::ResponsiveUI {
    COMPONENT(ResponsiveSimpleLayout, ::Extension::Lumo3D::UI::ResponsiveUI);

public:
    enum class LayoutType { Horizontal = 0, Vertical = 1 };
    enum class BaseType { First = 0, Last = 1 };

    int Order() const override { return additionalOrder + 100; }

protected:
    void OnResize() override;

private:
    int additionalOrder = 0;
    ::Extension::Lumo3D::Interpolator interpolator;
    float minAspectRatio = 0;
    float maxAspectRatio = 0;
    LayoutType layoutType = LayoutType::Horizontal;
    BaseType baseType = BaseType::First;
    float padding = 0;
    float minSpacing = 0;
    float maxSpacing = 0;
    List<Handle<RectTransform>> childList;
};

/// Keeps its rectangle beside one side of a target, `spacing` away, whenever the screen changes or its owner asks.
class AnchorStalker : public ::Extension::Lumo3D::UI::ResponsiveUI {
    COMPONENT(AnchorStalker, ::Extension::Lumo3D::UI::ResponsiveUI);

public:
    enum class StalkerType { Up = 0, Down = 1, Left = 2, Right = 3 };

    int Order() const override { return order + 9; }
    const Handle<RectTransform>& Target() const { return target; }
    void SetTarget(Handle<RectTransform> value) { target = std::move(value); }

    void FunctionStalking();
    void AddOnStalkListener(Delegate<void()> listener) { onStalkListener.Add(std::move(listener)); }
    void RemoveOnStalkListener(const Delegate<void()>& listener) { onStalkListener.Remove(listener); }
    void ClearOnStalkListener() { onStalkListener.Clear(); }

protected:
    void OnResize() override;
    void OnDestroyed() override;

private:
    StalkerType stalkerType = StalkerType::Down;
    float spacing = 0;
    Handle<RectTransform> target;
    int order = 0;
    bool useReactive = true;
    Listeners<void()> onStalkListener;
};

/// A uniform scale between reference screens, by the screen's height over its width.
class InterpolateScaleByScreenSize : public ::Extension::Lumo3D::Responsive {
    COMPONENT(InterpolateScaleByScreenSize, ::Extension::Lumo3D::Responsive);

public:
    struct ScreenScale {
        Vector2 screenSize{1080, 1920};
        float scale = 1;
        STRUCT_FIELDS(screenSize, scale);
    };
    struct RatioScale {
        float ratio = 0;
        float scale = 1;
    };

    int Order() const override { return 1; }
    /// Builds the table of ratios; it is built once, on first use, and later changes of the screens are not seen.
    void Convert();
    /// The scale for a height-over-width ratio.
    float ScaleFor(float ratio) const;

protected:
    void OnResize() override;

private:
    List<ScreenScale> screens;
    List<RatioScale> ratios;
};

/// Calls its callbacks when its rectangle changes size.
class RectTransformResizeDetector : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(RectTransformResizeDetector, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void Regiest(Delegate<void()> action) { this->action.Add(std::move(action)); }
    void Unregiest(const Delegate<void()>& action) { this->action.Remove(action); }
    void Clear() { action.Clear(); }

    void OnRectChanged() override { action(); }
    void OnRelease() override { action.Clear(); }

private:
    Listeners<void()> action;
};

}
