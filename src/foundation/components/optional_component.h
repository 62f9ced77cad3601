#pragma once

#include "engine/scene/component.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

/// Marks a node with free words that searches can look for.
class OptionalComponent : public Component {
    COMPONENT(OptionalComponent, Component);

public:
    const std::string& Options() const { return options; }
    void SetOptions(std::string value) { options = std::move(value); }
    /// The components of the node that the words are about; all of them when it is empty.
    const List<Handle<Component>>& SpecificComponents() const { return specificComponents; }
    void SetSpecificComponents(List<Handle<Component>> value) { specificComponents = std::move(value); }

    bool HasOption(std::string_view keyword) const;

private:
    std::string options;
    List<Handle<Component>> specificComponents;
};

}
