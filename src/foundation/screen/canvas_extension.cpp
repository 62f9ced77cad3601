#include "foundation/screen/canvas_extension.h"

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"

namespace Extension::Lumo3D::CanvasExtension {

Rect GetScreenRect(const Handle<RectTransform>& element, Handle<Canvas> canvas, Handle<Camera> camera) {
    if (!canvas) canvas = element->GetComponentInParent<Canvas>();
    if (!camera || canvas->GetRenderMode() == RenderMode::Overlay) camera = canvas->EffectiveCamera();
    const auto fromCentre = [&](Vector3 world) {
        return (camera ? camera->WorldToScreenPoint(world) : world).XY() - Screen::Size() * 0.5f;
    };
    const std::array<Vector3, 4> corners = element->WorldCorners();
    return Rect::FromMinMax(fromCentre(corners[0]), fromCentre(corners[2]));
}

}
