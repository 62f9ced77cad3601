#include "view/system/system_canvases.h"

#include "core/scene/force_awake_component.h"
#include "foundation/scene/object_life.h"

namespace Program::View {

REGISTER_COMPONENT(ForceAwakeView);
REGISTER_COMPONENT(ForegroundSystemCanvas, Own(canvas));
REGISTER_COMPONENT(ForemostGroundSystemCanvas, Own(canvas));

namespace {

[[clang::no_destroy]] Handle<ForegroundSystemCanvas> foreground;
[[clang::no_destroy]] Handle<ForemostGroundSystemCanvas> foremost;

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

Handle<ForegroundSystemCanvas> ForegroundSystemCanvas::Instance() { return foreground; }

void ForegroundSystemCanvas::OnAwake() { foreground = this; }

void ForegroundSystemCanvas::OnDestroy() {
    Base::OnDestroy();
    if (foreground.Get() == this) foreground = nullptr;
}

Handle<ForemostGroundSystemCanvas> ForemostGroundSystemCanvas::Instance() { return foremost; }

void ForemostGroundSystemCanvas::OnAwake() { foremost = this; }

void ForemostGroundSystemCanvas::OnDestroy() {
    Base::OnDestroy();
    if (foremost.Get() == this) foremost = nullptr;
}

}
