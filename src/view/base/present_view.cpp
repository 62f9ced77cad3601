/*
 * Controls how a page's root view is shown: its group's alpha, its extra canvases and the camera
 * of its base canvas.
 */
#include "view/base/present_view.h"

#include "widgets/toolkit/graphics/managed_canvas.h"

namespace Program::View {

using namespace Engine;

REGISTER_COMPONENT(PresentView, Own(baseCanvas), Optional(canvases), Own(group));

void PresentView::SetGroupAlpha(float value) {
    if (!isDiscarded) group->SetAlpha(value);
}

void PresentView::UpdateCamera() {
    const auto manager = Extension::Lumo3D::UI::ManagedCanvasManager::Instance();
    // Without a manager or a camera the canvas keeps its present render mode.
    const Handle<Camera> camera = manager ? manager->MainCamera() : nullptr;
    if (!camera || !baseCanvas) return;
    baseCanvas->SetWorldCamera(camera);
    baseCanvas->SetRenderMode(RenderMode::Camera);
}

void PresentView::Discard() {
    isDiscarded = true;
    // Written straight to the group, because SetGroupAlpha ignores calls once isDiscarded is set.
    group->SetAlpha(0);
    HideCanvases();
}

void PresentView::OnFirstFrame() {
    // Set first, so that OnStart already sees IsStarted as true.
    isStarted = true;
    OnStart();
}

void PresentView::EnableCanvases(bool isEnabled) {
    for (const Handle<Canvas>& canvas : canvases) {
        if (canvas) canvas->SetEnabled(isEnabled);
    }
}

}
