/*
 * Switches its node on or off by testing the area's width over height against a range whose two
 * ends both count as inside.
 */
#include "foundation/screen/responsive_visible.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ResponsiveVisible, startAspectRatio, endAspectRatio);

bool ResponsiveVisible::ContainsAspectRatio(float aspectRatio) const {
    return startAspectRatio <= aspectRatio && aspectRatio <= endAspectRatio;
}

void ResponsiveVisible::ResetState() {
    const Vector2 size = GetAreaSizeByCurrent();
    SetActive(ContainsAspectRatio(size.x / size.y));
}

}
