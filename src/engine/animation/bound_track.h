#pragma once

#include <unordered_map>

#include "engine/animation/clip.h"
#include "engine/scene/component.h"

namespace Engine {

/// Where each node stood when a clip first met it. A `move` track counts from there.
using RestPositions = std::unordered_map<Handle<Node>, Vector2>;

/// A clip's track, joined to the field that it drives.
class BoundTrack {
public:
    /// Nothing when an optional track finds no target. Throws a LoadException for any other misfit.
    static std::optional<BoundTrack> Bind(const Clip::Track& track, Node& root, RestPositions& rest);

    /// Does nothing once the target is destroyed.
    void Apply(float time) const;

    /// The component whose field is written directly, and which must then be told; otherwise empty.
    const Handle<Component>& Written() const { return written; }

private:
    struct Property;

    bool FindTarget(const Clip::Track& track, Node& root);
    bool FindField(Component& candidate, std::span<const std::string> path);
    void Write(void* field, float time) const;

    std::shared_ptr<const Clip::Track::Values> values;
    Handle<Node> node;
    Handle<Component> component;
    Handle<Component> written;
    /// Either a property with a setter or a field of the component. A field inside a list or struct may move, so it is
    /// looked up by its path each time.
    const Property* property = nullptr;
    void* member = nullptr;
    std::vector<std::string> nestedPath;
    const FieldType* type = nullptr;
    /// Which of the value's floats is driven; -1 for all.
    int channel = -1;
    Vector2 restPosition;
};

}
