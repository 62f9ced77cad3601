/*
 * Applies a factor to alpha, rectangles or further lerpers, which lets one drag drive a whole tree
 * of effects. Each curve maps the factor to a value through Span::At and writes it to its own
 * target. Missing targets are skipped, so the rest still move.
 */
#include "widgets/common/drag/lerpers.h"

#include "engine/ui/canvas_group.h"

namespace Program::View::Extensions {

void LerperCanvasGroup::Lerp(float factor) {
    for (const Curve& curve : curves) {
        if (curve.target) curve.target->SetAlpha(curve.At(factor));
    }
}

void LerperRectTransform::Lerp(float factor) {
    using Formula = Curve::Formula;
    for (const Curve& curve : curves) {
        const Handle<RectTransform>& target = curve.target;
        if (!target) continue;
        const float value = curve.At(factor);
        // Read afresh for each curve, so that an X curve and a Y curve on the same target add up
        // instead of undoing each other.
        const Vector2 position = target->AnchoredPosition();
        const Vector2 size = target->SizeDelta();
        switch (curve.formula) {
            case Formula::AnchoredPosition_XY: target->SetAnchoredPosition({value, value}); break;
            case Formula::AnchoredPosition_X: target->SetAnchoredPosition({value, position.y}); break;
            case Formula::AnchoredPosition_Y: target->SetAnchoredPosition({position.x, value}); break;
            case Formula::Width: target->SetSizeDelta({value, size.y}); break;
            case Formula::Height: target->SetSizeDelta({size.x, value}); break;
            case Formula::Scale_XYZ: target->SetLocalScale({value, value, value}); break;
            // Negated so that a positive value is an inset from the top, as it is from the bottom
            // below: 30 writes an upper offset of -30.
            case Formula::Stretch_Top: target->SetOffsetMax({target->OffsetMax().x, -value}); break;
            case Formula::Stretch_Bottom: target->SetOffsetMin({target->OffsetMin().x, value}); break;
        }
    }
}

void LerperCombiner::Lerp(float factor) {
    // With nothing to drive, lastFactor keeps its old value.
    if (lerperList.IsEmpty()) return;
    for (const Handle<LerperObject>& lerper : lerperList) {
        if (lerper) lerper->Lerp(factor);
    }
    lastFactor = factor;
}

void LerperCombiner::OnDestroy() {
    lerperList.Clear();
    Base::OnDestroy();
}

REGISTER_COMPONENT(LerperObject);
REGISTER_COMPONENT(LerperCanvasGroup, Named("curve", curves));
REGISTER_COMPONENT(LerperRectTransform, Named("curve", curves));
REGISTER_COMPONENT(LerperCombiner, lerperList);

}
