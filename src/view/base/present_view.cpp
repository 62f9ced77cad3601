#include "view/base/present_view.h"

namespace Program::View {

using namespace Engine;

REGISTER_COMPONENT(PresentView, Own(baseCanvas), Optional(canvases), Own(group));

void PresentView::SetGroupAlpha(float value) {
    if (!isDiscarded) group->SetAlpha(value);
}

void PresentView::UpdateCamera() {
    // TODO(canvas manager): take ManagedCanvasManager's MainCamera, and do nothing without a manager
    const Handle<Camera> camera = Camera::Main();
    if (!camera || !baseCanvas) return;
    baseCanvas->SetWorldCamera(camera);
    baseCanvas->SetRenderMode(RenderMode::Camera);
}

void PresentView::Discard() {
    isDiscarded = true;
    group->SetAlpha(0);
    HideCanvases();
}

void PresentView::OnFirstFrame() {
    isStarted = true;
    OnStart();
}

void PresentView::EnableCanvases(bool isEnabled) {
    for (const Handle<Canvas>& canvas : canvases) {
        if (canvas) canvas->SetEnabled(isEnabled);
    }
}

}
