#pragma once

#include "engine/engine.h"
#include "foundation/namespaces.h"

namespace Extension::Lumo3D {

/// The root of the framework's components.
class SetupableComponent : public Component {};

/// The base of most of the game's components.
class ManagedComponent : public SetupableComponent {
    COMPONENT(ManagedComponent, SetupableComponent);

public:
    /// Empty once the component is destroyed.
    Handle<RectTransform> CachedTransform() const { return GetTransform(); }

    /// The node's own flag, whatever its parents say.
    bool IsActivated() const;
    void SetActive(bool active);

    /// A hidden node is moved far off the screen; it stays active and keeps running.
    bool IsShown() const;
    void SetShow(bool show);
};

/// The base of components that step through a sequence.
class SequentialComponent : public ManagedComponent {};

}
