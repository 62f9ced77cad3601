/*
 * Keeps a list of actions under each event number and calls that list in order when the event is
 * raised.
 */
#include "foundation/components/listener_component.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(ListenerComponent);

void ListenerComponent::Add(int eventId, Action action) { listeners.GetOrAdd(eventId).Add(std::move(action)); }

bool ListenerComponent::Remove(int eventId, const Action& action) {
    List<Action>* actions = listeners.Find(eventId);
    if (!actions || !actions->Remove(action)) return false;
    // The last action takes the whole entry with it, so `actions` must not be used after this
    // line.
    if (actions->IsEmpty()) RemoveEvent(eventId);
    return true;
}

bool ListenerComponent::RemoveEvent(int eventId) { return listeners.Remove(eventId); }

void ListenerComponent::Clear() { listeners.Clear(); }

void ListenerComponent::OnEvent(int eventId) {
    for (const Action& action : listeners.GetOrDefault(eventId)) action.CallIfSet();
}

}
