/*
 * Keeps a list of registrations beside the broadcast tunnel, which does the delivery. The list
 * finds a receiver again by key, type and equality, and supplies the wrapper that the tunnel knows
 * it by.
 */
#include "core/events/observer.h"

#include "foundation/events/broadcast_tunnel.h"

namespace Program::Core {

using Tunnel = Extension::BroadcastTunnel<std::string, Any>;

void Observer::SetGroup(const std::string& group) {
    // The tunnel moves first, while Group() still gives the old name.
    Tunnel::ChangeGroup(Group(), group);
    Singleton().group = group;
}

void Observer::Add(const std::string& key, const Delegate<void()>& receiver) {
    if (IndexOf(key, receiver) < 0) DoAdd({key, receiver, receiver});
}

void Observer::Remove(const std::string& key, const Delegate<void()>& receiver) {
    if (IsOpened()) DoRemove(IndexOf(key, receiver));
}

void Observer::Clear() {
    if (!IsOpened()) return;
    Singleton().registrations.Clear();
    Tunnel::RemoveAllByGroup(Group());
}

void Observer::Notify(const std::string& key, const Any& value) { Tunnel::Notify(key, value, Group()); }

void Observer::DoAdd(Registration registration) {
    Tunnel::Add(registration.key, registration.wrapper, Group());
    Singleton().registrations.Add(std::move(registration));
}

void Observer::DoRemove(int index) {
    if (index < 0) return;
    // The same wrapper that was added is needed to remove it from the tunnel.
    const Registration removed = Singleton().registrations.RemoveAt(index);
    Tunnel::Remove(removed.key, removed.wrapper, Group());
}

}
