/*
 * Turns a value into the fill of an image and places a tail at the edge of that fill. SetValue and
 * OnEnable both end in UpdateFillAmount, which sets the fill before UpdateTail reads it back from
 * the image.
 */
#include "widgets/toolkit/images/simple_gauge.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(SimpleGauge, Optional(image), paddingStart, paddingLast, value, Optional(tail), alwaysShowTail);

void SimpleGauge::SetValue(float v) {
    const float k = Math::Clamp01(v);
    if (k == value && !inited) return;
    inited = false;
    ApplyValue(k);
}

void SimpleGauge::ApplyValue(float v) {
    value = Math::Clamp01(v);
    UpdateFillAmount();
}

void SimpleGauge::SetAlwaysShowTail(bool show) {
    if (show == alwaysShowTail) return;
    alwaysShowTail = show;
    UpdateTail();
}

void SimpleGauge::UpdateFillAmount() {
    // The ends are exact, so that an empty bar shows no cap and a full one no gap.
    const float fill = value == 0 ? 0 : value == 1 ? 1 : paddingStart + value * Range();
    // With margins 0.05 and 0.15 the range is 0.8, so value 0.5 fills 0.45.
    if (image && fill != image->FillAmount()) image->SetFillAmount(fill);
    UpdateTail();
}

void SimpleGauge::UpdateTail() {
    if (!tail) return;
    const bool visible = alwaysShowTail || (value > 0 && value < 1);
    if (visible && image) {
        const Vector2 size = Size();
        const float f = image->FillAmount();
        const int origin = image->FillOrigin();
        Vector2 p = tail->AnchoredPosition();
        if (image->GetFillMethod() == FillMethod::Horizontal) {
            // On a gauge 200 wide, a fill of 0.45 puts the tail at 90, or at 110 from origin 1.
            // The other axis keeps its position.
            if (origin == 0) p.x = size.x * f;
            if (origin == 1) p.x = size.x * (1 - f);
        } else if (image->GetFillMethod() == FillMethod::Vertical) {
            if (origin == 0) p.y = size.y * f;
            if (origin == 1) p.y = size.y * (1 - f);
        }
        tail->SetAnchoredPosition(p);
    }
    if (tail->GetNode()->IsActiveSelf() != visible) tail->GetNode()->SetActive(visible);
}

void SimpleGauge::OnEnable() {
    inited = true;
    UpdateFillAmount();
}

}
