#pragma once

#include "widgets/toolkit/images/optimized_filled_image.h"

namespace Extension::Lumo3D::UI {

/// A progress bar over a filled image whose value 0 to 1 runs between two margins, so that the caps at its ends stay
/// outside the moving part; the ends themselves are exact. A tail can mark the edge of the fill.
///
///     <SimpleGauge image="bar" paddingStart="0.05" paddingLast="0.05" tail="knob"/>
class SimpleGauge : public ManagedUIComponent {
    COMPONENT(SimpleGauge, ManagedUIComponent);

public:
    const Handle<OptimizedFilledImage>& OptImage() const { return image; }
    float PaddingStart() const { return paddingStart; }
    float PaddingLast() const { return paddingLast; }
    const Handle<RectTransform>& Tail() const { return tail; }
    float Range() const { return 1 - (paddingStart + paddingLast); }

    float Value() const { return value; }
    /// Clamped; an equal value changes nothing, except the first after activation.
    void SetValue(float v);
    /// Always applies.
    void ApplyValue(float v);
    float FillAmount() const { return image ? image->FillAmount() : 0; }
    FillMethod GetFillMethod() const { return image ? image->GetFillMethod() : FillMethod::Horizontal; }
    int GetOriginHorizontal() const { return image ? image->FillOrigin() : 0; }
    int GetOriginVertical() const { return image ? image->FillOrigin() : 0; }
    Vector2 Size() const { return CachedRectTransform()->Size(); }
    bool AlwaysShowTail() const { return alwaysShowTail; }
    void SetAlwaysShowTail(bool value);

    void UpdateFillAmount();
    void UpdateTail();

    void OnEnable() override;

private:
    Handle<OptimizedFilledImage> image;
    float paddingStart = 0;
    float paddingLast = 0;
    bool inited = true;
    float value = 0;
    Handle<RectTransform> tail;
    bool alwaysShowTail = false;
};

}
