#pragma once

#include "foundation/components/managed_component.h"

namespace Extension::Lumo3D {

/// Switches a whole subtree on and back again, so that all of it is created at a moment of the owner's choosing
/// instead of when each node is first shown.
class ActiveOptimizer : public ManagedComponent {
    COMPONENT(ActiveOptimizer, ManagedComponent);

public:
    struct ActiveInfo {
        /// Makes the node's present flag the default.
        void Update();
        /// False only switches off a node that is inactive by default.
        void Optimize(bool active) const;

        Handle<Node> go;
        bool defaultActiveState = false;
        STRUCT_FIELDS(go, defaultActiveState);
    };

    /// Whether it runs both passes when it is created: over the file's list, or without one over its subtree.
    bool Automatic() const { return automatic; }
    const List<ActiveInfo>& GetList() const { return list; }
    void SetList(List<ActiveInfo> value) { list = std::move(value); }
    /// What Optimize was last called with.
    bool IsActivated() const { return activated; }

    /// Records the own node and all below it, parents first.
    void Rebuild();
    void Collect(const Handle<Node>& go);
    void Optimize(bool active);
    void UpdateAll();

    void OnCreate() override;

private:
    bool automatic = false;
    List<ActiveInfo> list;
    bool activated = false;
};

}
