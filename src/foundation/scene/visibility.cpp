#include "foundation/scene/visibility.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

constexpr float HiddenFrom = 1'000'000;
/// More than the threshold, so that a node at a negative place reads as hidden too.
constexpr float Shift = 1'100'000;
constexpr int X = 0, Y = 1;

bool IsHidden(const Handle<Transform>& transform, int axis) {
    return !transform || transform->LocalPosition()[axis] >= HiddenFrom;
}

void SetHidden(const Handle<Transform>& transform, int axis, bool hidden) {
    if (!transform || IsHidden(transform, axis) == hidden) return;
    Vector3 position = transform->LocalPosition();
    position[axis] += hidden ? Shift : -Shift;
    transform->SetLocalPosition(position);
}

}

void HideTransform(const Handle<Transform>& transform) { SetHidden(transform, Y, true); }
void ShowTransform(const Handle<Transform>& transform) { SetHidden(transform, Y, false); }
bool IsHideTransform(const Handle<Transform>& transform) { return IsHidden(transform, Y); }

void HideTransformVer2(const Handle<Transform>& transform) { SetHidden(transform, X, true); }
void ShowTransformVer2(const Handle<Transform>& transform) { SetHidden(transform, X, false); }
bool IsHideTransformVer2(const Handle<Transform>& transform) { return IsHidden(transform, X); }

}
