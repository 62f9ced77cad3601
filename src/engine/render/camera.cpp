/*
 * Converts points between world, screen and viewport without perspective, and keeps the list of
 * enabled cameras that Main and Rearmost search. OnEnable appends to the list and OnDisable
 * removes from it, so it stays in the order of enabling. The viewport conversions go through the
 * screen ones.
 */
#include "engine/render/camera.h"

#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

REGISTER_COMPONENT(Camera, orthographicSize, depth, backgroundColor, isMain);

namespace {

std::vector<Handle<Camera>> enabledCameras;

}

Handle<Camera> Camera::Main() {
    for (const Handle<Camera>& camera : enabledCameras) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

Handle<Camera> Camera::Rearmost() {
    if (enabledCameras.empty()) return nullptr;
    // The minimum needs a list that is not empty; of equal depths, the camera enabled first wins.
    return std::ranges::min(enabledCameras, {}, [](const Handle<Camera>& camera) { return camera->depth; });
}

void Camera::OnEnable() { enabledCameras.push_back(this); }

void Camera::OnDisable() { std::erase(enabledCameras, this); }

// Size 5 on a screen 1000 high gives 1000 / 10 = 100. The lower bound keeps the divisor above
// zero.
float Camera::Zoom() const { return Screen::Height() / (2 * std::max(orthographicSize, 0.001f)); }

Affine Camera::WorldToScreen() const {
    const float zoom = Zoom();
    return {{zoom, 0}, {0, zoom}, Screen::Size() / 2 - Placement().Position().XY() * zoom};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return {WorldToScreen().Apply(world.XY()), world.z - Placement().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return Placement().Position() + Vector3((screen.XY() - Screen::Size() / 2) / Zoom(), screen.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 screen = WorldToScreenPoint(world);
    return {screen.x / Screen::Width(), screen.y / Screen::Height(), screen.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.XY() * Screen::Size(), viewport.z});
}

}
