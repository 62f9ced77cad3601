#pragma once

#include "engine/scene/rect_transform.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

enum class AnchorPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottonCenter,
    BottomRight,
    /// Leaves the anchors as they are; HorStretchBottom is the one that stretches.
    BottomStretch,
    VertStretchLeft,
    VertStretchRight,
    VertStretchCenter,
    HorStretchTop,
    HorStretchMiddle,
    HorStretchBottom,
    StretchAll,
};

enum class PivotPresets {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

namespace RectTransformExtension {

using Element = const Handle<RectTransform>&;

// These give 0, or do nothing, for a missing element.

Vector2 GetSize(Element trans);
float GetWidth(Element trans);
float GetHeight(Element trans);
/// Around the pivot, whatever the anchors.
void SetSize(Element trans, Vector2 newSize);
void SetWidth(Element trans, float newSize);
void SetHeight(Element trans, float newSize);

/// Each moves the element so that the named point of it lies at a local position.
void SetPositionOfPivot(Element trans, Vector2 newPos);
void SetLeftBottomPosition(Element trans, Vector2 newPos);
void SetLeftTopPosition(Element trans, Vector2 newPos);
void SetRightBottomPosition(Element trans, Vector2 newPos);
void SetRightTopPosition(Element trans, Vector2 newPos);
/// The middle of that edge.
void SetLeftPosition(Element trans, Vector2 newPos);
void SetRightPosition(Element trans, Vector2 newPos);
void SetTopPosition(Element trans, Vector2 newPos);
void SetBottomPosition(Element trans, Vector2 newPos);
/// That edge; the other coordinate stays.
void SetLeftPosition(Element trans, float x);
void SetRightPosition(Element trans, float x);
void SetTopPosition(Element trans, float y);
void SetBottomPosition(Element trans, float y);

// These throw for a missing element.

/// The offsets that it would have if its anchors met in one point at its pivot.
void GetOffsetWithPivot(Element trans, Vector2& offsetMax, Vector2& offsetMin);
/// Moves one edge `size` outward from where the origin's offsets and position put it.
void SetSizeWithEdge(Element trans, RectTransform::Edge edge, float size, Vector2 originOffsetMax,
                     Vector2 originOffsetMin, Vector2 originPosition);

/// Of two elements that are centred side by side: where the left one ends and where the right one begins.
struct CenterPositionAB {
    float posA = 0;
    float posB = 0;
};
CenterPositionAB CalculateCenterLeftRight(Element left, Element right, float leftPadding);

/// Also sets the anchored position.
void SetAnchor(Element source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
void SetPivot(Element source, PivotPresets preset);
void SetPivotAndAnchors(Element trans, Vector2 aVec);
void SetDefaultScale(Element trans);
void CopyRectTransform(Element t, Element sample);

Handle<RectTransform> Create(std::string name, const Handle<Node>& parent, AnchorPresets anchor, PivotPresets pivot,
                             Vector2 size, Vector2 position);

}

}
