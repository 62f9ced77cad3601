#include "foundation/screen/responsive_scale.h"

#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ResponsiveScale, horizontal, vertical, minScale, maxScale, originScale);

void ResponsiveScale::OnResize() {
    const float fit = LumoExtension::GetScaleOfAreaSize(GetAreaSizeByMode(AreaMode::Safe), ViewportAreaSize());
    Placement().SetLocalScale({Clamp(originScale.x / (horizontal ? fit : 1), minScale.x, maxScale.x),
                               Clamp(originScale.y / (vertical ? fit : 1), minScale.y, maxScale.y), 1});
}

}
