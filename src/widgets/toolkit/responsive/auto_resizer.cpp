#include "widgets/toolkit/responsive/auto_resizer.h"

#include "foundation/screen/screen_area.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(AutoResizer, type, Optional(target), Optional(collider));

void AutoResizer::UpdateScreenSize() {
    if (!target || type != TYPE::Expand) return;
    const Vector2 s = LumoExtension::CalcExpandAspectScale(target->SizeDelta());
    // The depth scale becomes 0: a flat picture needs none.
    target->SetLocalScale({s.x, s.y, 0});
}

}
