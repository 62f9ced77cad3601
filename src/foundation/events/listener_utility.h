#pragma once

#include "foundation/collections/cached_list.h"
#include "runtime/delegate.h"

/// Listener lists that are walked live: one that is added during a call still hears that call, and one that is removed
/// no longer does. Where that is not needed, use the runtime's Listeners, which calls a snapshot.
namespace Extension::ListenerUtility {

template <class Signature>
using ListenerList = AntiGC::CachedList<Delegate<Signature>>;

/// A listener registered twice is called twice.
template <class Func>
void Regist(AntiGC::CachedList<Func>& listeners, std::type_identity_t<Func> listener) {
    listeners.AddLast(std::move(listener));
}

/// Removes the newest registration of the listener.
template <class Func>
bool Unregist(AntiGC::CachedList<Func>& listeners, const std::type_identity_t<Func>& listener) {
    const auto node = listeners.FindLast(listener);
    if (!node) return false;
    listeners.Remove(node);
    // The free node would keep the listener's owner alive.
    node->Value() = nullptr;
    return true;
}

template <class Func>
void Clear(AntiGC::CachedList<Func>& listeners) {
    listeners.Purge();
}

template <class Func, class... Args>
void Calls(AntiGC::CachedList<Func>& listeners, const Args&... args) {
    for (auto node = listeners.First(); node;) {
        const auto next = node->Next();
        node->Value().CallIfSet(args...);
        node = !next || next->IsInUse() ? next : node->Next();
    }
}

}
