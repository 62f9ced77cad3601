#include "core/scene/area_component.h"

#include "foundation/screen/responsive.h"

namespace Program {

REGISTER_COMPONENT(AreaComponent, viewportAreaSize);

void AreaComponent::OnCreate() { Responsive::SetViewportAreaSize(viewportAreaSize); }

}
