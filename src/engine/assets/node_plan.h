#pragma once

#include "engine/assets/markup.h"
#include "engine/scene/component_type.h"

namespace Engine {

/// A node as its file describes it, with every used template expanded and every override applied.
struct NodePlan {
    struct Part {
        const ComponentType* type;
        /// The attributes and child elements that are its fields.
        Markup fields;
    };

    /// A `<Scene>` gives a node whose children are the scene's roots. Throws a LoadException.
    static NodePlan Expand(const Markup& root);

    Markup attributes;
    std::vector<Part> components;
    std::vector<NodePlan> children;
    /// The files that name this node: its own, and those that place it with `<Use>`.
    std::vector<std::string> files;
};

/// The one registered type of that name; fails when there is none or several.
const ComponentType& RequireComponentType(std::string_view name, const Origin& origin);

}
