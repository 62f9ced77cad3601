/*
 * Keeps root canvases outside world mode sized and placed over the screen or their camera's view.
 * Enabled canvases enter a shared list, and hooks in the input and layout phases walk it and refit
 * them, so a changed screen, zoom or camera position is picked up without a call. Mode, camera and
 * scale are looked up through the root, however deep the nesting.
 */
#include "engine/ui/canvas.h"

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_scaler.h"

namespace Engine {

REGISTER_COMPONENT(Canvas, renderMode, Optional(worldCamera), sortingOrder, overrideSorting, takesHits);

namespace {

/// A canvas that was moved this far up is being hidden, and is left there.
constexpr float ParkedFrom = 1'000'000;

std::vector<Handle<Canvas>> enabledCanvases;

void FitCanvases() {
    // Fitting one runs hooks, which may enable or disable others.
    for (size_t i = 0; i < enabledCanvases.size(); ++i) Ref(enabledCanvases[i])->FitToScreen();
}

const PhaseHook fitBeforeInput(Phase::Input, &FitCanvases, -100);
const PhaseHook fitBeforeLayout(Phase::Layout, &FitCanvases, -100);

}

std::span<const Handle<Canvas>> Canvas::Enabled() { return enabledCanvases; }

Handle<Canvas> Canvas::RootCanvas() const {
    const Handle<Node> parent = GetNode()->Parent();
    const Handle<Canvas> outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->RootCanvas() : const_cast<Canvas*>(this);
}

void Canvas::SetRenderMode(RenderMode value) {
    renderMode = value;
    FitToScreen();
}

void Canvas::SetWorldCamera(const Handle<Camera>& value) {
    worldCamera = value;
    FitToScreen();
}

Handle<Camera> Canvas::EffectiveCamera() const {
    const Handle<Canvas> root = RootCanvas();
    if (root->renderMode == RenderMode::Overlay) return nullptr;
    // World mode falls back on the main camera; camera mode without one yields an empty handle,
    // which FitToScreen treats like an overlay.
    return root->renderMode == RenderMode::World && !root->worldCamera ? Camera::Main() : root->worldCamera;
}

float Canvas::ScaleFactor() const {
    const Handle<CanvasScaler> scaler = RootCanvas()->GetComponent<CanvasScaler>();
    return scaler && scaler->IsEnabled() ? scaler->ScaleFactor() : CanvasScaler::DesignScaleFactor();
}

void Canvas::FitToScreen() {
    if (renderMode == RenderMode::World || !IsRootCanvas()) return;
    const Handle<Camera> camera = EffectiveCamera();
    const float factor = ScaleFactor();
    // Scale times size gives back the screen: at 1080 by 1920 points and a factor of 1.5 the
    // canvas is 720 by 1280 units, scaled by 1.5, or by 0.75 under a camera with zoom 2.
    const Vector3 scale = Vector3::One() * (camera ? factor / camera->Zoom() : factor);
    const Vector3 centre = camera ? camera->Placement().Position().XY() : Screen::Size() / 2;

    RectTransform& place = Placement();
    if (place.Pivot() != Vector2(0.5f, 0.5f)) place.SetPivot({0.5f, 0.5f});
    if (place.LocalScale() != scale) place.SetLocalScale(scale);
    // A parked canvas keeps its place but still gets its new scale and size.
    if (place.Position() != centre && place.LocalPosition().y < ParkedFrom) place.SetPosition(centre);
    if (place.Size() != Screen::Size() / factor) place.SetSize(Screen::Size() / factor);
}

void Canvas::OnEnable() {
    enabledCanvases.push_back(this);
    FitToScreen();
}

void Canvas::OnDisable() { std::erase(enabledCanvases, this); }

}
