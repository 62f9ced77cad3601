#pragma once

#include <array>

#include "engine/math/rect.h"
#include "engine/scene/transform.h"

namespace Engine {

/// A transform with a rectangle, placed by anchors in its parent's rectangle. All its values, and those of its
/// descendants, are consistent right after any write. Anchors and pivot start at the centre and the size at zero.
class RectTransform final : public Transform {
public:
    enum class Edge { Left, Right, Top, Bottom };

    /// In the node's own space, where the pivot is the origin.
    const Rect& LocalRect() const { return rect; }
    Vector2 Size() const { return rect.Size(); }
    float Width() const { return rect.width; }
    float Height() const { return rect.height; }
    /// Grows or shrinks around the pivot, whatever the anchors.
    void SetSize(Vector2 size);
    /// Axis 0 is the width, 1 the height.
    void SetSizeAlong(int axis, float size);

    /// Writing the pivot or an anchor keeps the anchored position and the size delta.
    Vector2 Pivot() const { return pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { SetAnchors(value, anchorMax); }
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { SetAnchors(anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);

    /// The pivot's place, counted from the anchors.
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    /// The size beyond the span of the anchors.
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value);

    /// The lower left and the upper right corner, each counted from its anchor. Writing one keeps the other.
    Vector2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }
    Vector2 OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2::One() - pivot); }
    void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);

    /// Anchors the rectangle to one edge of its parent, `inset` away from it and `size` across. The other axis stays.
    void SetInsetAndSize(Edge edge, float inset, float size);

    /// Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> WorldCorners() const;

private:
    friend class Lifecycle;
    friend class Node;

    Vector2 AnchorSpan() const;
    void CopyPlacement(const RectTransform& source);
    /// Derives the rectangle and the local position from the anchored values, here and below.
    void Resolve();
    void ResolveTree(std::vector<Ref<Node>>& resized);

    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta;
    Rect rect;
};

}
