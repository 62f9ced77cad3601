#include "foundation/scene/transform_values.h"

#include <optional>

namespace Extension::Lumo3D::LumoExtension {

namespace {

constexpr std::nullopt_t Keep = std::nullopt;

struct SomeAxes {
    Vector3 Over(Vector3 old) const { return {x.value_or(old.x), y.value_or(old.y), z.value_or(old.z)}; }

    std::optional<float> x, y, z;
};

void MoveWorld(const Handle<Transform>& transform, SomeAxes axes) {
    transform->SetPosition(axes.Over(transform->Position()));
}

void MoveLocal(const Handle<Transform>& transform, SomeAxes axes) {
    transform->SetLocalPosition(axes.Over(transform->LocalPosition()));
}

}

void MultiplyLocalScale(const Handle<Transform>& transform, Vector3 v3d) {
    transform->SetLocalScale(transform->LocalScale() * v3d);
}
void MultiplyLocalScale(const Handle<Transform>& transform, float scalar) {
    MultiplyLocalScale(transform, Vector3::One() * scalar);
}
void MultiplyLocalScale(const Handle<Transform>& transform, float x, float y, float z) {
    MultiplyLocalScale(transform, {x, y, z});
}
void MultiplyLocalScaleX(const Handle<Transform>& transform, float x) { MultiplyLocalScale(transform, {x, 1, 1}); }
void MultiplyLocalScaleY(const Handle<Transform>& transform, float y) { MultiplyLocalScale(transform, {1, y, 1}); }
void MultiplyLocalScaleZ(const Handle<Transform>& transform, float z) { MultiplyLocalScale(transform, {1, 1, z}); }
void MultiplyLocalScaleXY(const Handle<Transform>& transform, float x, float y) {
    MultiplyLocalScale(transform, {x, y, 1});
}
void MultiplyLocalScaleYZ(const Handle<Transform>& transform, float y, float z) {
    MultiplyLocalScale(transform, {1, y, z});
}
void MultiplyLocalScaleXZ(const Handle<Transform>& transform, float x, float z) {
    MultiplyLocalScale(transform, {x, 1, z});
}

void MultiplyLocalPosition(const Handle<Transform>& transform, Vector3 v3d) {
    transform->SetLocalPosition(transform->LocalPosition() * v3d);
}
void MultiplyLocalPosition(const Handle<Transform>& transform, float scalar) {
    MultiplyLocalPosition(transform, Vector3::One() * scalar);
}
void MultiplyLocalPosition(const Handle<Transform>& transform, float x, float y, float z) {
    MultiplyLocalPosition(transform, {x, y, z});
}
void MultiplyLocalPositionX(const Handle<Transform>& transform, float x) {
    MultiplyLocalPosition(transform, {x, 1, 1});
}
void MultiplyLocalPositionY(const Handle<Transform>& transform, float y) {
    MultiplyLocalPosition(transform, {1, y, 1});
}
void MultiplyLocalPositionZ(const Handle<Transform>& transform, float z) {
    MultiplyLocalPosition(transform, {1, 1, z});
}
void MultiplyLocalPositionXY(const Handle<Transform>& transform, float x, float y) {
    MultiplyLocalPosition(transform, {x, y, 1});
}
void MultiplyLocalPositionYZ(const Handle<Transform>& transform, float y, float z) {
    MultiplyLocalPosition(transform, {1, y, z});
}
void MultiplyLocalPositionXZ(const Handle<Transform>& transform, float x, float z) {
    MultiplyLocalPosition(transform, {x, 1, z});
}

void MultiplyWorldPosition(const Handle<Transform>& transform, Vector3 v3d) {
    transform->SetPosition(transform->Position() * v3d);
}
void MultiplyWorldPosition(const Handle<Transform>& transform, float scalar) {
    MultiplyWorldPosition(transform, Vector3::One() * scalar);
}
void MultiplyWorldPosition(const Handle<Transform>& transform, float x, float y, float z) {
    MultiplyWorldPosition(transform, {x, y, z});
}
void MultiplyWorldPositionX(const Handle<Transform>& transform, float x) {
    MultiplyWorldPosition(transform, {x, 1, 1});
}
void MultiplyWorldPositionY(const Handle<Transform>& transform, float y) {
    MultiplyWorldPosition(transform, {1, y, 1});
}
void MultiplyWorldPositionZ(const Handle<Transform>& transform, float z) {
    MultiplyWorldPosition(transform, {1, 1, z});
}
void MultiplyWorldPositionXY(const Handle<Transform>& transform, float x, float y) {
    MultiplyWorldPosition(transform, {x, y, 1});
}
void MultiplyWorldPositionYZ(const Handle<Transform>& transform, float y, float z) {
    MultiplyWorldPosition(transform, {1, y, z});
}
void MultiplyWorldPositionXZ(const Handle<Transform>& transform, float x, float z) {
    MultiplyWorldPosition(transform, {x, 1, z});
}

void SetWorldPositionX(const Handle<Transform>& transform, float x) { MoveWorld(transform, {x, Keep, Keep}); }
void SetWorldPositionY(const Handle<Transform>& transform, float y) { MoveWorld(transform, {Keep, y, Keep}); }
void SetWorldPositionZ(const Handle<Transform>& transform, float z) { MoveWorld(transform, {Keep, Keep, z}); }
void SetWorldPositionXY(const Handle<Transform>& transform, float x, float y) { MoveWorld(transform, {x, y, Keep}); }
void SetWorldPositionYZ(const Handle<Transform>& transform, float y, float z) { MoveWorld(transform, {Keep, y, z}); }
void SetWorldPositionXZ(const Handle<Transform>& transform, float x, float z) { MoveWorld(transform, {x, Keep, z}); }

void SetLocalPositionX(const Handle<Transform>& transform, float x) { MoveLocal(transform, {x, Keep, Keep}); }
void SetLocalPositionY(const Handle<Transform>& transform, float y) { MoveLocal(transform, {Keep, y, Keep}); }
void SetLocalPositionZ(const Handle<Transform>& transform, float z) { MoveLocal(transform, {Keep, Keep, z}); }
void SetLocalPositionXY(const Handle<Transform>& transform, float x, float y) { MoveLocal(transform, {x, y, Keep}); }
void SetLocalPositionYZ(const Handle<Transform>& transform, float y, float z) { MoveLocal(transform, {Keep, y, z}); }
void SetLocalPositionXZ(const Handle<Transform>& transform, float x, float z) { MoveLocal(transform, {x, Keep, z}); }

void SetAnchoredPositionX(const Handle<RectTransform>& transform, float x) {
    transform->SetAnchoredPosition({x, transform->AnchoredPosition().y});
}
void SetAnchoredPositionY(const Handle<RectTransform>& transform, float y) {
    transform->SetAnchoredPosition({transform->AnchoredPosition().x, y});
}
void SetAnchoredPositionXY(const Handle<RectTransform>& transform, float x, float y) {
    transform->SetAnchoredPosition({x, y});
}

void SetSize(const Handle<Transform>& transform, Vector2 newSize) {
    if (transform) transform->SetLocalScale({newSize, 0});
}
void SetWidth(const Handle<Transform>& transform, float newSize) {
    if (transform) SetSize(transform, {newSize, transform->LocalScale().y});
}
void SetHeight(const Handle<Transform>& transform, float newSize) {
    if (transform) SetSize(transform, {transform->LocalScale().x, newSize});
}

}
