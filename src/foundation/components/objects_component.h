#pragma once

#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D {

/// A list of nodes for other components to pick from.
class ObjectsComponent : public ManagedComponent {
    COMPONENT(ObjectsComponent, ManagedComponent);

public:
    const List<Handle<Node>>& Objects() const { return objects; }
    /// Empty outside the list.
    Handle<Node> operator[](int index) const { return objects.GetOrDefault(index); }
    void Rebuild(List<Handle<Node>> newArray) { objects = std::move(newArray); }

    bool IsValid() const { return !objects.IsEmpty(); }
    int Count() const { return objects.Count(); }
    int Last() const { return std::max(Count() - 1, 0); }

private:
    List<Handle<Node>> objects;
};

}
