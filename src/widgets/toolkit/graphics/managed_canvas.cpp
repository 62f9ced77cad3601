/*
 * Lets canvases find their cameras through one registered manager. Setup does nothing until that
 * manager has had its first frame, so a call made earlier must be repeated.
 */
#include "widgets/toolkit/graphics/managed_canvas.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ManagedCanvasManager, Optional(mainCamera), Optional(foremostCamera));
REGISTER_COMPONENT(ManagedCanvas, Optional(Own(canvas)), mode);

namespace {

Handle<ManagedCanvasManager> instance;

}

Handle<ManagedCanvasManager> ManagedCanvasManager::Instance() { return instance; }

void ManagedCanvasManager::OnFirstFrame() { instance = this; }

void ManagedCanvasManager::OnDestroy() {
    // A later manager may have taken the place; destroying the older one must not clear it.
    if (instance == this) instance = nullptr;
    Base::OnDestroy();
}

void ManagedCanvas::Setup() {
    const auto manager = ManagedCanvasManager::Instance();
    if (!canvas || !manager) return;
    if (canvas->GetRenderMode() != RenderMode::Camera) canvas->SetRenderMode(RenderMode::Camera);
    Handle<Camera> wanted;
    switch (mode) {
        case Mode::Default: wanted = manager->MainCamera(); break;
        case Mode::Foremost: wanted = manager->ForemostCamera(); break;
        // Another mode keeps the camera the canvas has.
        default: return;
    }
    if (canvas->WorldCamera() != wanted) canvas->SetWorldCamera(wanted);
}

}
