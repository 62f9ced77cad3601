#pragma once

#include "engine/ui/canvas_group.h"
#include "foundation/curves/interpolator.h"
#include "widgets/managed_ui_component.h"

namespace Program::View::Extensions {

/// Turns a factor from 0 (at rest) to 1 (pulled all the way) into a look.
class LerperObject : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(LerperObject, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    virtual void Lerp(float factor) = 0;

protected:
    /// From the start value to the end value along the curve, never past either.
    struct Span {
        ::Extension::Lumo3D::Interpolator interpolator;
        float startValue = 0;
        float endValue = 0;
        float At(float factor) const {
            return startValue + (endValue - startValue) * std::clamp(interpolator.Interpolate(factor), 0.0f, 1.0f);
        }
    };
};

/// Fades canvas groups.
class LerperCanvasGroup : public LerperObject {
    COMPONENT(LerperCanvasGroup, LerperObject);

public:
    struct Curve : Span {
        Handle<Engine::CanvasGroup> target;
        STRUCT_FIELDS(target, interpolator, startValue, endValue);
    };

    void Lerp(float factor) override;

private:
    List<Curve> curves;
};

/// Moves, sizes, scales or stretches rectangles.
class LerperRectTransform : public LerperObject {
    COMPONENT(LerperRectTransform, LerperObject);

public:
    struct Curve : Span {
        enum class Formula {
            AnchoredPosition_XY = 0,
            AnchoredPosition_X = 1,
            AnchoredPosition_Y = 2,
            Width = 3,
            Height = 4,
            Scale_XYZ = 5,
            Stretch_Top = 6,
            Stretch_Bottom = 7,
        };
        Formula formula = Formula::AnchoredPosition_XY;
        Handle<RectTransform> target;
        STRUCT_FIELDS(formula, target, interpolator, startValue, endValue);
    };

    void Lerp(float factor) override;

private:
    List<Curve> curves;
};

/// Hands the factor on to other lerpers and remembers it.
class LerperCombiner : public LerperObject {
    COMPONENT(LerperCombiner, LerperObject);

public:
    void Lerp(float factor) override;
    float LastFactor() const { return lastFactor; }
    void OnDestroy() override;

private:
    List<Handle<LerperObject>> lerperList;
    float lastFactor = 0;
};

}
