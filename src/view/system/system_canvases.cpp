/*
 * Wakes the nodes of every view and ForceAwakeComponent below a ForceAwakeView, inactive ones
 * included, and calls OnAwake last, so a system canvas sets itself as the instance after its
 * children have been woken.
 */
#include "view/system/system_canvases.h"

#include "core/scene/force_awake_component.h"
#include "foundation/scene/object_life.h"

namespace Program::View {

REGISTER_COMPONENT(ForceAwakeView);
REGISTER_COMPONENT(ForegroundSystemCanvas);
REGISTER_COMPONENT(ForemostGroundSystemCanvas);

namespace {

template <class T>
void WakeAll(const Component& below) {
    for (const Handle<T>& component : below.GetComponentsInChildren<T>(true)) {
        if (component) LumoExtension::ForceAwake(component->GetNode());
    }
}

}

void ForceAwakeView::OnCreate() {
    Base::OnCreate();
    WakeAll<BaseView>(*this);
    WakeAll<ForceAwakeComponent>(*this);
    OnAwake();
}

}
