/*
 * Extends a rectangle toward the canvas edges by the blank room around the scaled content,
 * weighted per side, and can then recentre it. UpdateSize computes the four blanks, converts and
 * optionally limits them, applies them edge by edge and finishes with the chosen calibration.
 * Every edge is set against the recorded origin offsets and position, so these must be taken
 * before the first change to the rectangle. OnResize runs the whole pass and then calls the
 * listener, which therefore sees the finished layout.
 */
#include "widgets/toolkit/responsive/responsive_area_resizer.h"

#include "foundation/scene/rect_transform_extension.h"
#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ResponsiveAreaResizer, normalizedOffset, calibrateCenter, calibrateOverfit, originPosition,
                   originSize, originScale, ignoreContentTrasnformLeft, ignoreContentTrasnformRight,
                   ignoreContentTrasnformTop, ignoreContentTrasnformBottom, useSizeLimit, minSize, maxSize);

using Edge = RectTransform::Edge;

float ResponsiveAreaResizer::GetContentScale() {
    return LumoExtension::GetScaleOfAreaSize(GetAreaSizeByMode(AreaMode::Safe), GetAreaSizeByMode(AreaMode::Viewport));
}

// Makes the present rectangle the basis for later passes. After UpdateSize has run, that is the
// already extended rectangle, not the one first laid out.
void ResponsiveAreaResizer::ResetOriginValues() {
    const RectTransform& rect = Placement();
    originPosition = rect.AnchoredPosition();
    originSize = rect.Size();
    originScale = {rect.LocalScale().x, rect.LocalScale().y};
    ResetOriginOffsets();
}

void ResponsiveAreaResizer::ResetOriginOffsets() {
    RectTransformExtension::GetOffsetWithPivot(GetTransform(), originOffsetMax, originOffsetMin);
}

void ResponsiveAreaResizer::SetSizeWithEdge(const Handle<RectTransform>& target, Edge edge, float size) {
    // A NaN arises when a zero scale makes the inverse infinite and it meets a zero offset or
    // blank; such a side is treated as having no extension.
    RectTransformExtension::SetSizeWithEdge(target, edge, std::isnan(size) ? 0 : size, originOffsetMax, originOffsetMin,
                                            originPosition);
}

void ResponsiveAreaResizer::UpdateSize() {
    // The origin offsets are not among the registered fields, so the first pass reads them from
    // the rectangle while it is still untouched.
    if (std::exchange(isFirst, false)) ResetOriginOffsets();
    const Vector2 canvas = GetAreaSizeByMode(AreaMode::Canvas);
    const Rect safe = GetAreaRectByMode(AreaMode::Safe);
    const Vector2 viewport = GetAreaSizeByMode(AreaMode::Viewport);

    const float scale = LumoExtension::GetScaleOfAreaSize(safe.Size(), viewport);
    const Vector2 halfCanvas = canvas / 2, halfContent = viewport * scale / 2, halfSafe = safe.Size() / 2;
    // A side that ignores the content transform is measured from the safe area's half size instead
    // of the scaled content's.
    const float right = ignoreContentTrasnformRight ? halfSafe.x : halfContent.x;
    const float left = ignoreContentTrasnformLeft ? halfSafe.x : halfContent.x;
    const float top = ignoreContentTrasnformTop ? halfSafe.y : halfContent.y;
    const float bottom = ignoreContentTrasnformBottom ? halfSafe.y : halfContent.y;
    // With a canvas 2000 wide, scaled content 1600 wide and safe.x = 0, both sides get 200. A
    // safe.x of 40 shifts the balance to 160 at the right and 240 at the left. Fractions are
    // rounded up to whole units.
    rightBlankValue = std::ceil(canvas.x - (halfCanvas.x + right) - safe.x);
    leftBlankValue = std::ceil(safe.x + (halfCanvas.x - left));
    topBlankValue = std::ceil(canvas.y - (halfCanvas.y + top) - safe.y);
    bottomBlankValue = std::ceil(safe.y + (halfCanvas.y - bottom));

    // The blanks are in canvas units, and the inverse converts them to units of the scaled
    // content: 200 at a scale of 0.5 becomes 400. A side whose normalized offset is 0 then gets no
    // extension.
    const float inverse = 1 / scale;
    resultLeft = inverse * static_cast<float>(normalizedOffset.left) * leftBlankValue;
    resultRight = inverse * static_cast<float>(normalizedOffset.right) * rightBlankValue;
    resultTop = inverse * static_cast<float>(normalizedOffset.top) * topBlankValue;
    resultBottom = inverse * static_cast<float>(normalizedOffset.bottom) * bottomBlankValue;
    if (useSizeLimit) {
        // Each side may take half of the permitted change: an origin of 1000 with limits 800 and
        // 1400 allows -100 to 200 per side. A minimum above the origin size pushes out even a side
        // with offset 0. On both axes minSize must not exceed maxSize, since std::clamp requires
        // ordered bounds.
        const Vector2 low = (minSize - originSize) * 0.5f, high = (maxSize - originSize) * 0.5f;
        resultLeft = std::clamp(resultLeft, low.x, high.x);
        resultRight = std::clamp(resultRight, low.x, high.x);
        resultTop = std::clamp(resultTop, low.y, high.y);
        resultBottom = std::clamp(resultBottom, low.y, high.y);
    }

    const Handle<RectTransform> own = GetTransform();
    SetSizeWithEdge(own, Edge::Left, resultLeft);
    SetSizeWithEdge(own, Edge::Right, resultRight);
    SetSizeWithEdge(own, Edge::Top, resultTop);
    SetSizeWithEdge(own, Edge::Bottom, resultBottom);

    const Vector2 anchorMax = own->AnchorMax(), anchorMin = own->AnchorMin();
    // Calibration comes last because it overrides the position or the edges just set. Differing
    // anchors mark an axis as stretched, which decides the sign of the shift.
    switch (calibrateCenter) {
        case CalibrateCenter::Horizontal: CalibratePositionX(safe.Min(), anchorMax, anchorMin, inverse); break;
        case CalibrateCenter::Vertical: CalibratePositionY(safe.Min(), anchorMax, anchorMin, inverse); break;
        case CalibrateCenter::Both: CalibratePositionXY(safe.Min(), anchorMax, anchorMin, inverse); break;
        case CalibrateCenter::None: break;
    }
}

void ResponsiveAreaResizer::OverfitHorizontal() {
    // Giving both sides the larger extension covers the wider gap without moving the rectangle:
    // 240 and 160 become 240 and 240.
    const float most = std::max(resultLeft, resultRight);
    SetSizeWithEdge(GetTransform(), Edge::Left, most);
    SetSizeWithEdge(GetTransform(), Edge::Right, most);
}

void ResponsiveAreaResizer::OverfitVertical() {
    const float most = std::max(resultTop, resultBottom);
    SetSizeWithEdge(GetTransform(), Edge::Top, most);
    SetSizeWithEdge(GetTransform(), Edge::Bottom, most);
}

// The sign tests differ between the three on purpose: screens were laid out against them.

void ResponsiveAreaResizer::CalibratePositionX(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin,
                                               float inverseScale) {
    const Vector2 c = safePosition * inverseScale;
    calibratedValue = {c.x, originPosition.y};
    if (calibrateOverfit) return OverfitHorizontal();
    // With safe.x = 40 and a scale of 0.5 the shift is 80 for a point anchor and -80 for a
    // stretched one. The other axis returns to its origin position.
    Placement().SetAnchoredPosition({anchorMax.x != anchorMin.x ? -c.x : c.x, originPosition.y});
}

void ResponsiveAreaResizer::CalibratePositionY(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin,
                                               float inverseScale) {
    const Vector2 c = safePosition * inverseScale;
    calibratedValue = {originPosition.x, c.y};
    if (calibrateOverfit) return OverfitVertical();
    // Here a point anchor takes the negative shift and a stretched one the positive, the reverse
    // of the horizontal case.
    Placement().SetAnchoredPosition({originPosition.x, anchorMax.y == anchorMin.y ? -c.y : c.y});
}

void ResponsiveAreaResizer::CalibratePositionXY(Vector2 safePosition, Vector2 anchorMax, Vector2 anchorMin,
                                                float inverseScale) {
    const Vector2 c = safePosition * inverseScale;
    // The value is recorded even when overfit is on, although the position is then not shifted by
    // it.
    calibratedValue = c;
    if (calibrateOverfit) {
        OverfitHorizontal();
        OverfitVertical();
        return;
    }
    // Both axes follow the sign rule of the vertical case, so a point anchor moves the opposite
    // way in x from CalibratePositionX. The origin position plays no part in the result.
    Placement().SetAnchoredPosition({anchorMax.x == anchorMin.x ? -c.x : c.x, anchorMax.y == anchorMin.y ? -c.y : c.y});
}

void ResponsiveAreaResizer::OnResize() {
    UpdateSize();
    onResizePostProcessListener.CallIfSet();
}

void ResponsiveAreaResizer::OnRelease() {
    onResizePostProcessListener = nullptr;
    Base::OnRelease();
}

}
