/*
 * Places and sizes UI elements through their pivot, anchors and offsets. The setters for corners
 * and edges work out where the pivot has to be and move only that, so the size stays as it is.
 * Presets become anchor rectangles or pivot points through one shared grid. The size getters and
 * the position setters accept a missing element, while the functions from GetOffsetWithPivot on
 * use theirs unchecked.
 */
#include "foundation/scene/rect_transform_extension.h"

#include <optional>

namespace Extension::Lumo3D::RectTransformExtension {

namespace {

/// Both kinds of preset begin with the same nine points, row by row from the top left.
std::optional<Vector2> GridPoint(int preset) {
    if (preset < 0 || preset > 8) return std::nullopt;
    // The division by 3 is a whole-number one and gives the row. Preset 5 has column 2 and row 1,
    // hence (1, 0.5), the middle of the right side. This depends on the order of the enumerators.
    return Vector2(preset % 3 * 0.5f, 1 - preset / 3 * 0.5f);
}

// The rectangles are x, y, width and height in fractions of the parent. A width or height of 0
// puts both anchors at one place on that axis, so the element stretches only along the other.
// VertStretchRight runs from (1, 0) to (1, 1).
std::optional<Rect> AnchorsOf(AnchorPresets preset) {
    switch (preset) {
        case AnchorPresets::VertStretchLeft: return Rect(0, 0, 0, 1);
        case AnchorPresets::VertStretchRight: return Rect(1, 0, 0, 1);
        case AnchorPresets::VertStretchCenter: return Rect(0.5f, 0, 0, 1);
        case AnchorPresets::HorStretchTop: return Rect(0, 1, 1, 0);
        case AnchorPresets::HorStretchMiddle: return Rect(0, 0.5f, 1, 0);
        case AnchorPresets::HorStretchBottom: return Rect(0, 0, 1, 0);
        case AnchorPresets::StretchAll: return Rect(0, 0, 1, 1);
        default: break;
    }
    const std::optional<Vector2> point = GridPoint(static_cast<int>(preset));
    if (!point) return std::nullopt;
    return Rect(*point, Vector2::Zero());
}

/// `point` is in fractions of the element.
void PlacePoint(Element trans, Vector2 point, Vector2 newPos) {
    // Moves the pivot by its distance from the point. For a 100 by 50 element with a central
    // pivot, placing the top left at (10, 20) adds (50, -25) and puts the pivot at (60, -5).
    if (trans) SetPositionOfPivot(trans, newPos + (trans->Pivot() - point) * trans->Size());
}

void PlaceEdge(Element trans, int axis, float edge, float coordinate) {
    if (!trans) return;
    Vector3 position = trans->LocalPosition();
    // Only this axis changes. With width 100 and pivot 0.5, a right edge at 200 puts the pivot at
    // 150.
    position[axis] = coordinate + (trans->Pivot()[axis] - edge) * trans->Size()[axis];
    trans->SetLocalPosition(position);
}

}

Vector2 GetSize(Element trans) { return trans ? trans->Size() : Vector2(); }
float GetWidth(Element trans) { return GetSize(trans).x; }
float GetHeight(Element trans) { return GetSize(trans).y; }

void SetSize(Element trans, Vector2 newSize) {
    if (trans) trans->SetSize(newSize);
}

// The other dimension is read back and written again, because SetSize takes both.
void SetWidth(Element trans, float newSize) { SetSize(trans, {newSize, GetHeight(trans)}); }
void SetHeight(Element trans, float newSize) { SetSize(trans, {GetWidth(trans), newSize}); }

void SetPositionOfPivot(Element trans, Vector2 newPos) {
    // Keeps the depth, which a two-dimensional position does not carry.
    if (trans) trans->SetLocalPosition({newPos, trans->LocalPosition().z});
}

void SetLeftBottomPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {0, 0}, newPos); }
void SetLeftTopPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {0, 1}, newPos); }
void SetRightBottomPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {1, 0}, newPos); }
void SetRightTopPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {1, 1}, newPos); }
void SetLeftPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {0, 0.5f}, newPos); }
void SetRightPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {1, 0.5f}, newPos); }
void SetTopPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {0.5f, 1}, newPos); }
void SetBottomPosition(Element trans, Vector2 newPos) { PlacePoint(trans, {0.5f, 0}, newPos); }
// The overloads with a single coordinate leave the other axis alone, whereas those with a Vector2
// place the middle of the side.
void SetLeftPosition(Element trans, float x) { PlaceEdge(trans, 0, 0, x); }
void SetRightPosition(Element trans, float x) { PlaceEdge(trans, 0, 1, x); }
void SetTopPosition(Element trans, float y) { PlaceEdge(trans, 1, 1, y); }
void SetBottomPosition(Element trans, float y) { PlaceEdge(trans, 1, 0, y); }

void GetOffsetWithPivot(Element trans, Vector2& offsetMax, Vector2& offsetMin) {
    // The distances from the pivot to the upper and lower sides. A size delta of 100 with pivot
    // 0.25 gives 75 and -25.
    offsetMax = trans->SizeDelta() * (Vector2::One() - trans->Pivot());
    offsetMin = -(trans->SizeDelta() * trans->Pivot());
}

void SetSizeWithEdge(Element trans, RectTransform::Edge edge, float size, Vector2 originOffsetMax,
                     Vector2 originOffsetMin, Vector2 originPosition) {
    // The current offsets are the starting point, so the three sides that are not named stay where
    // they are.
    Vector2 min = trans->OffsetMin(), max = trans->OffsetMax();
    switch (edge) {
        // `size` is how far the side moves outwards, not the new width. An origin offset of -25, a
        // size of 10 and an origin position of 5 give -30. Starting from the origin values keeps
        // repeated calls from adding up.
        case RectTransform::Edge::Left: min.x = originOffsetMin.x - size + originPosition.x; break;
        case RectTransform::Edge::Right: max.x = originOffsetMax.x + size + originPosition.x; break;
        case RectTransform::Edge::Top: max.y = originOffsetMax.y + size + originPosition.y; break;
        case RectTransform::Edge::Bottom: min.y = originOffsetMin.y - size + originPosition.y; break;
    }
    trans->SetOffsets(min, max);
}

CenterPositionAB CalculateCenterLeftRight(Element left, Element right, float leftPadding) {
    // Centres the pair and its padding around 0. Widths of 60 and 30 with padding 10 make 100,
    // from -50 to 50, so the left one ends at 10 and the right one begins at 20.
    const float leftEnd = left->Width() - (left->Width() + leftPadding + right->Width()) * 0.5f;
    return {leftEnd, leftEnd + leftPadding};
}

void SetAnchor(Element source, AnchorPresets allign, int offsetX, int offsetY) {
    source->SetAnchoredPosition(Vector2(offsetX, offsetY));
    // A preset without anchors leaves the old ones, but the offset above has been applied by then.
    if (const std::optional<Rect> anchors = AnchorsOf(allign)) source->SetAnchors(anchors->Min(), anchors->Max());
}

void SetPivot(Element source, PivotPresets preset) {
    // A preset outside the nine points keeps the present pivot.
    source->SetPivot(GridPoint(static_cast<int>(preset)).value_or(source->Pivot()));
}

void SetPivotAndAnchors(Element trans, Vector2 aVec) {
    trans->SetPivot(aVec);
    // Both anchors meet in one point, so the element no longer stretches with its parent.
    trans->SetAnchors(aVec, aVec);
}

void SetDefaultScale(Element trans) { trans->SetLocalScale(Vector3::One()); }

void CopyRectTransform(Element t, Element sample) {
    // Pivot and anchors go first, because the anchored position and the size delta are measured
    // against them.
    t->SetPivot(sample->Pivot());
    t->SetAnchors(sample->AnchorMin(), sample->AnchorMax());
    t->SetAnchoredPosition(sample->AnchoredPosition());
    t->SetSizeDelta(sample->SizeDelta());
    t->SetLocalRotation(sample->LocalRotation());
    t->SetLocalScale(sample->LocalScale());
}

Handle<RectTransform> Create(std::string name, const Handle<Node>& parent, AnchorPresets anchor, PivotPresets pivot,
                             Vector2 size, Vector2 position) {
    Handle<RectTransform> element = Node::Create(std::move(name), parent)->GetTransform();
    SetAnchor(element, anchor);
    SetPivot(element, pivot);
    // The size is added to the span between the anchors, so with StretchAll a size of zero fills
    // the parent.
    element->SetSizeDelta(size);
    // Replaces the position that SetAnchor wrote.
    element->SetAnchoredPosition(position);
    return element;
}

}
