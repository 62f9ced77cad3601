/*
 * Recomputes positions and scales from the shape of an area each time OnResize runs. Most of the
 * components turn an aspect ratio into a fraction between two limits, pass it through a curve and
 * blend two configured values with it. AnchorStalker instead works from the edges of another
 * rectangle, and InterpolateScaleByScreenSize from a sorted table of reference screens. The
 * results go straight to the rectangle, or to the listed children, and only the table is kept
 * between calls.
 */
#include "widgets/common/responsive/responsive_layout.h"

#include "engine/math/scalar.h"

namespace Program::View::Extensions {

namespace Math = Engine::Math;

namespace {

// A missing node or rectangle counts as zero size, which lets AnchorStalker ask for a parent that
// may not exist.
Vector2 SizeOf(const Handle<Node>& node) {
    const Handle<RectTransform> rect = node ? node->GetTransform() : nullptr;
    return rect ? rect->Size() : Vector2();
}

}

// ResponsiveAspectLerp

Vector2 ResponsiveAspectLerp::LerpByAspect(Vector2 least, Vector2 greatest) const {
    const Vector2 area = GetAreaSizeByCurrent();
    // An area without height gives ratio 0 instead of a division by zero.
    const float ratio = area.y != 0 ? area.x / area.y : 0;
    // Each axis has its own limits and curve. With limits 1 and 3, an area of 1000 by 500 has
    // ratio 2 and enters the curve at 0.5.
    const float x = horzInterpolator.Interpolate(Math::InverseLerp(minAspectRatio.x, maxAspectRatio.x, ratio));
    const float y = vertInterpolator.Interpolate(Math::InverseLerp(minAspectRatio.y, maxAspectRatio.y, ratio));
    return {Math::Lerp(least.x, greatest.x, x), Math::Lerp(least.y, greatest.y, y)};
}

void ResponsiveAnchorPosition::OnResize() {
    const Vector2 value = LerpByAspect(minAnchorPosition, maxAnchorPosition);
    RectTransform& rect = Placement();
    const Vector2 current = rect.AnchoredPosition();
    // Both axes are computed, but an axis that is switched off writes back its present value.
    rect.SetAnchoredPosition({horizontal ? value.x : current.x, vertical ? value.y : current.y});
}

void ResponsiveScaler::OnResize() {
    const Vector2 value = LerpByAspect(minScale, maxScale);
    RectTransform& rect = Placement();
    const Vector3 current = rect.LocalScale();
    rect.SetLocalScale({horizontal ? value.x : current.x, vertical ? value.y : current.y, current.z});
}

// ResponsiveSimpleLayout

void ResponsiveSimpleLayout::OnResize() {
    const Vector2 area = GetAreaSizeByCurrent();
    const float ratio = area.y != 0 ? area.x / area.y : 0;
    const float spacing =
        Math::Lerp(minSpacing, maxSpacing, interpolator.Interpolate(Math::InverseLerp(minAspectRatio, maxAspectRatio, ratio)));
    const Vector2 own = Placement().SizeDelta();
    // The running edge, which starts at the padding and moves on by one child and one spacing per
    // step. In a vertical layout from the first child it is the child's top, measured from the
    // parent's top with down as negative: padding -10, heights of 50 and spacing 5 put the tops at
    // -10 and -65. From the last child it is the bottom edge, measured upwards from the parent's
    // bottom.
    float q = padding;
    const int count = childList.Count();
    for (int n = 0; n < count; ++n) {
        const Handle<RectTransform>& child = childList[baseType == BaseType::First ? n : count - 1 - n];
        // An empty entry is passed over before the edge moves, so it leaves no gap.
        if (!child) continue;
        const Vector2 size = child->SizeDelta(), pivot = child->Pivot(), anchor = child->AnchorMin();
        Vector2 position = child->AnchoredPosition();
        const bool first = baseType == BaseType::First;
        if (layoutType == LayoutType::Horizontal) {
            position.x = first ? q + size.x * (1 - pivot.x) - own.x * (1 - anchor.x) : q + own.x * anchor.x - size.x * pivot.x;
            q = first ? q + size.x + spacing : q - size.x - spacing;
        } else {
            position.y = first ? q + own.y * (1 - anchor.y) - size.y * (1 - pivot.y) : q + size.y * pivot.y - own.y * anchor.y;
            q = first ? q - size.y - spacing : q + size.y + spacing;
        }
        child->SetAnchoredPosition(position);
    }
}

// AnchorStalker

void AnchorStalker::OnResize() {
    if (useReactive) FunctionStalking();
}

void AnchorStalker::FunctionStalking() {
    if (!target) return;
    RectTransform& self = Placement();
    const Vector2 t = target->Size(), p = SizeOf(target->GetNode()->Parent());
    const Vector2 s = self.Size(), q = SizeOf(GetNode()->Parent());
    const Vector2 d = target->AnchoredPosition(), e = target->Pivot(), f = target->AnchorMax();
    const Vector2 g = self.Pivot(), a = self.AnchorMax();
    Vector2 position = self.AnchoredPosition();
    switch (stalkerType) {
        case StalkerType::Up:
            // Puts the own bottom edge `spacing` above the target's top. Both edges are measured
            // from the bottom of their own parent, and only the parents' sizes are read, so the
            // result holds where those bottoms coincide.
            position.y = d.y + t.y * (1 - e.y) + p.y * f.y + spacing + s.y * g.y - q.y * a.y;
            break;
        case StalkerType::Down:
            // The same from the parents' tops. With parents 400 high, anchors and pivots at 0.5, a
            // target 100 high at 0, an own height of 40 and spacing 10, the result is -80: the own
            // top lies at -60, 10 below the target's bottom at -50.
            position.y = d.y - t.y * e.y - p.y * (1 - f.y) - spacing - s.y * (1 - g.y) + q.y * (1 - a.y);
            break;
        case StalkerType::Left:
            position.x = d.x - t.x * e.x + p.x * (1 - f.x) - spacing - s.x * (1 - g.x) + q.x * (1 - a.x);
            break;
        case StalkerType::Right:
            position.x = d.x + t.x * (1 - e.x) + p.x * f.x + spacing + s.x * g.x - q.x * a.x;
            break;
    }
    self.SetAnchoredPosition(position);
    // Called after the move, so that listeners read the new position. Without a target they are
    // not called.
    onStalkListener();
}

void AnchorStalker::OnDestroyed() {
    target = nullptr;
    onStalkListener.Clear();
}

// InterpolateScaleByScreenSize

void InterpolateScaleByScreenSize::Convert() {
    ratios.Clear();
    for (const ScreenScale& screen : screens) {
        // Height over width, the inverse of the ratio used by the aspect classes above. A screen
        // without width gets 0.
        ratios.Add({screen.screenSize.x != 0 ? screen.screenSize.y / screen.screenSize.x : 0, screen.scale});
    }
    // ScaleFor compares neighbours only, so the table must rise.
    ratios.Sort([](const RatioScale& a, const RatioScale& b) { return a.ratio < b.ratio; });
}

// Blends between the two neighbours that enclose the ratio, and holds the end scales outside the
// table. With 1.5 at scale 1 and 2.0 at scale 0.8, a ratio of 1.75 gives 0.9. The table must not
// be empty, because the last line reads its ends.
float InterpolateScaleByScreenSize::ScaleFor(float ratio) const {
    for (int i = 1; i < ratios.Count(); ++i) {
        const RatioScale &low = ratios[i - 1], &high = ratios[i];
        if (low.ratio <= ratio && ratio <= high.ratio) {
            // Two screens of one ratio: the first of them.
            if (high.ratio == low.ratio) return low.scale;
            return Math::Lerp(low.scale, high.scale, (ratio - low.ratio) / (high.ratio - low.ratio));
        }
    }
    return ratio < ratios[0].ratio ? ratios[0].scale : ratios.Last().scale;
}

void InterpolateScaleByScreenSize::OnResize() {
    // With fewer than two screens there is nothing to blend, and the node keeps its scale.
    if (screens.Count() < 2) return;
    if (ratios.IsEmpty()) Convert();
    const Vector2 area = GetAreaSizeByMode(AreaMode::Canvas);
    const float scale = ScaleFor(area.x != 0 ? area.y / area.x : 0);
    Placement().SetLocalScale({scale, scale, scale});
}

// The shared fields are listed here once; the two derived classes below list only what they add.
REGISTER_COMPONENT(ResponsiveAspectLerp, horzInterpolator, vertInterpolator, minAspectRatio, maxAspectRatio, horizontal,
                   vertical);
REGISTER_COMPONENT(ResponsiveAnchorPosition, minAnchorPosition, maxAnchorPosition);
REGISTER_COMPONENT(ResponsiveScaler, minScale, maxScale);
REGISTER_COMPONENT(ResponsiveSimpleLayout, additionalOrder, Named("Interpolator", interpolator), minAspectRatio,
                   maxAspectRatio, layoutType, baseType, padding, minSpacing, maxSpacing, childList);
REGISTER_COMPONENT(AnchorStalker, stalkerType, spacing, Optional(target), order, useReactive);
REGISTER_COMPONENT(InterpolateScaleByScreenSize, Named("screen", screens));
REGISTER_COMPONENT(RectTransformResizeDetector);

}
