#pragma once

#include "engine/scene/component.h"
#include "foundation/namespaces.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Extension::Lumo3D {

/// Actions by event number, for whatever raises numbered events on a node.
class ListenerComponent : public Component {
    COMPONENT(ListenerComponent, Component);

public:
    using Action = Delegate<void()>;

    void Add(Action action) { Add(0, std::move(action)); }
    void Add(int eventId, Action action);
    bool Remove(const Action& action) { return Remove(0, action); }
    /// Removes its first occurrence.
    bool Remove(int eventId, const Action& action);
    bool RemoveEvent(int eventId);
    void Clear();

    /// Calls the actions that the event had when this call began.
    void OnEvent(int eventId);

    void OnRelease() override { Clear(); }

private:
    OrderedMap<int, List<Action>> listeners;
};

}
