#pragma once

#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D::UI {

/// The base of nearly every widget and view.
class ManagedUIComponent : public ManagedComponent {
    COMPONENT(ManagedUIComponent, ManagedComponent);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
};

}
