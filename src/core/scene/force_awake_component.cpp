#include "core/scene/force_awake_component.h"

#include "foundation/scene/object_life.h"

namespace Program {

REGISTER_COMPONENT(ForceAwakeComponent);

void ForceAwakeComponent::OnCreate() {
    for (const Handle<Component>& component : GetComponentsInChildren<Component>(true)) {
        if (component) LumoExtension::ForceAwake(component->GetNode());
    }
    OnAwake();
}

}
