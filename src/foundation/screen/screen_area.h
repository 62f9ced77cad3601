#pragma once

#include "engine/math/rect.h"
#include "foundation/math/point2.h"
#include "foundation/namespaces.h"

// Fitting a design size, the "base", to the screen.
namespace Extension::Lumo3D::LumoExtension {

/// In pixels of the current resolution.
Vector2 ScreenSize();
Point2 ScreenSizeI();
/// The same for what no notch covers, rounded down.
Rect ScreenSafeAreaRect();

/// What stretches `size` to the screen's aspect ratio along one axis; the other is 1.
Vector2 CalcExpandAspectScale(Vector2 size);
Vector2 CalcExpandAspectSize(Vector2 size);

/// The scale at which the base just fits inside the area.
float GetScaleOfAreaSize(Vector2 areaSize, Vector2 baseSize);
/// The area, and the screen, in design units.
Vector2 ActualCalculatedAreaSize(Vector2 areaSize, Vector2 baseSize);
Vector2 GetScaledScreenAreaSize(Vector2 baseSize);

/// A safe area in whole design units. Its x and y are no corner: they lead from the screen's centre to its centre.
Rect GetCalculatedSafeAreaRect(Rect originSafeAreaRect, Vector2 baseSize);
Rect GetCalculatedSafeAreaRect(Vector2 baseSize);

}
