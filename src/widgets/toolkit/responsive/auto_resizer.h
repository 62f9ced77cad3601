#pragma once

#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Scales a rectangle so that it covers the screen and keeps its aspect: a backdrop that must leave no bars.
///
///     <AutoResizer target="sky"/>
class AutoResizer : public ManagedUIComponent {
    COMPONENT(AutoResizer, ManagedUIComponent);

public:
    enum class TYPE { Expand };

    TYPE Type() const { return type; }
    void SetType(TYPE value) { type = value; }
    const Handle<RectTransform>& Target() const { return target; }
    void SetTarget(const Handle<RectTransform>& value) { target = value; }
    /// Kept for whoever shapes a touch area with it.
    const Handle<Node>& Collider() const { return collider; }
    void SetCollider(const Handle<Node>& value) { collider = value; }

    void UpdateScreenSize();

    void OnEnable() override { UpdateScreenSize(); }

private:
    TYPE type = TYPE::Expand;
    Handle<RectTransform> target;
    Handle<Node> collider;
};

}
