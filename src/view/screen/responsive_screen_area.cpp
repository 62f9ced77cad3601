/*
 * Fits a rectangle to the canvas area on resize and converts safe areas for the viewport.
 */
#include "view/screen/responsive_screen_area.h"

#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ResponsiveScreenArea);

Rect ResponsiveScreenArea::CalcWithScreen(Rect safeAreaRect) {
    return LumoExtension::GetCalculatedSafeAreaRect(safeAreaRect, GetAreaSizeByMode(AreaMode::Viewport));
}

void ResponsiveScreenArea::OnResize() {
    const Handle<RectTransform> rect = CachedRectTransform();
    // Clears any offset, which would shift the area off the canvas.
    rect->SetAnchoredPosition({});
    rect->SetSizeDelta(GetAreaSizeByMode(AreaMode::Canvas));
    rect->SetLocalScale(Vector3::One());
}

}
