/*
 * Gives index-driven components their node's transform as a rectangle handle, so that subclasses
 * need not convert it themselves.
 */
#pragma once

#include "foundation/components/indexable_component.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// An index-driven component in a rectangle.
class IndexableUIComponent : public IndexableComponent {
    COMPONENT(IndexableUIComponent, IndexableComponent);

public:
    Handle<RectTransform> CachedRectTransform() const { return GetTransform(); }
};

}
