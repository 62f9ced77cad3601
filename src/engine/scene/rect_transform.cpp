/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle in the node's own space
 * and a local position in its parent's. A setter stores its value and ends in Resolve, which works
 * from this node downwards because a child's rectangle is derived from its parent's. Rect-changed
 * hooks run only after that walk. A move alone skips it, as no rectangle depends on a position.
 */
#include "engine/scene/rect_transform.h"

#include "engine/scene/lifecycle.h"

namespace Engine {

void RectTransform::SetSize(Vector2 size) { SetSizeDelta(size - AnchorSpan()); }

void RectTransform::SetSizeAlong(int axis, float size) {
    Vector2 delta = sizeDelta;
    delta[axis] = size - AnchorSpan()[axis];
    SetSizeDelta(delta);
}

void RectTransform::SetPivot(Vector2 value) {
    pivot = value;
    Resolve();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    Resolve();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (anchoredPosition == value) return;
    anchoredPosition = value;
    localPosition = {anchorOrigin + value, localPosition.z};
    MarkMoved();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta = value;
    Resolve();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
    // The position goes first because writing it runs no hooks, while SetSizeDelta may, and they
    // then see both values. Offsets 10 and 110 with pivot 0.5 give position 60 and size delta 100.
    SetAnchoredPosition(min + (max - min) * pivot);
    SetSizeDelta(max - min);
}

void RectTransform::SetInsetAndSize(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Top || edge == Edge::Bottom;
    const bool isFar = edge == Edge::Top || edge == Edge::Right;
    anchorMin[axis] = anchorMax[axis] = isFar;
    sizeDelta[axis] = size;
    Vector2 position = anchoredPosition;
    // For the right edge, inset 10, size 100 and pivot 0.5 give -10 - 50 = -60, so the far side
    // lies at -10 from the anchor.
    position[axis] = isFar ? -inset - size * (1 - pivot[axis]) : inset + size * pivot[axis];
    SetAnchoredPosition(position);
    Resolve();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    return {TransformPoint(rect.Min()), TransformPoint({rect.XMin(), rect.YMax()}), TransformPoint(rect.Max()),
            TransformPoint({rect.XMax(), rect.YMin()})};
}

Vector2 RectTransform::AnchorSpan() const {
    const RectTransform* above = ParentPlacement();
    return above ? above->Size() * (anchorMax - anchorMin) : Vector2();
}

void RectTransform::CopyPlacement(const RectTransform& source) {
    localPosition = source.localPosition;
    localRotation = source.localRotation;
    localScale = source.localScale;
    anchoredPosition = source.anchoredPosition;
    anchorOrigin = source.anchorOrigin;
    pivot = source.pivot;
    anchorMin = source.anchorMin;
    anchorMax = source.anchorMax;
    sizeDelta = source.sizeDelta;
    rect = source.rect;
}

void RectTransform::Resolve() {
    // The hooks wait until the whole subtree is consistent. They may resize more, so the list is a stack.
    static auto& resized = *new std::vector<Ref<Node>>;
    const size_t first = resized.size();
    ResolveTree(resized);
    // A hook may resolve again and grow the list, so entries are reached by index, up to the end
    // taken here; the nested call trims back to that end.
    for (size_t i = first, end = resized.size(); i < end; ++i) {
        if (resized[i]) Lifecycle::Notify(*resized[i], &Component::OnRectChanged);
    }
    resized.resize(first);
}

void RectTransform::ResolveTree(std::vector<Ref<Node>>& resized) {
    const RectTransform* above = ParentPlacement();
    const Vector2 origin = above ? above->rect.PointAt(anchorMin + (anchorMax - anchorMin) * pivot) : Vector2();
    if (origin != anchorOrigin) {
        anchorOrigin = origin;
        localPosition = {origin + anchoredPosition, localPosition.z};
        MarkMoved();
    }

    const Vector2 size = AnchorSpan() + sizeDelta;
    const Rect resolved(-size * pivot, size);
    // From above, children take only this rectangle, so an unchanged one ends the walk.
    if (resolved == rect || !node) return;
    rect = resolved;
    MarkMoved();
    if (node->activeInHierarchy) resized.push_back(node);
    for (const Ref<Node>& child : node->children) child->transform->ResolveTree(resized);
}

}
