#pragma once

#include "engine/ui/graphic.h"

/// What lies where on the screen. It needs no GL, and sees the scene as it is now, not as it was last drawn.
namespace Engine::HitTest {

/// The raycast targets under a screen point, foremost first.
List<Handle<Graphic>> All(Vector2 screenPoint);
Handle<Graphic> Foremost(Vector2 screenPoint);

/// Makes the node's graphic a raycast target, after giving it an invisible one if it has none.
void MakeTouchable(Node& node);

/// The graphics of which something would be seen, rearmost first: not transparent, off the screen or masked away.
List<Handle<Graphic>> Visible();

/// These look through the camera of the rectangle's canvas.
Vector2 LocalToScreen(const RectTransform& rectangle, Vector2 localPoint);
Vector2 ScreenToLocal(const RectTransform& rectangle, Vector2 screenPoint);
/// The upright rectangle around it.
Rect ScreenRect(const RectTransform& rectangle);
bool Contains(const RectTransform& rectangle, Vector2 screenPoint);

}
