#pragma once

#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Extension {

/// The plain sibling of BroadcastTunnel: one receiver for each key, called directly. Main thread.
template <class K, class V>
class EventTunnel {
public:
    using Receiver = Delegate<void(V)>;

    /// Throws when the key already has a receiver.
    static void Regist(const K& key, Receiver receiver) { Map().Add(key, std::move(receiver)); }
    static bool Unregist(const K& key) { return Map().Remove(key); }
    static void UnregistAll() { Map().Clear(); }
    static void Send(const K& key, V param) { Map().GetOrDefault(key).CallIfSet(std::move(param)); }

private:
    static OrderedMap<K, Receiver>& Map() {
        static OrderedMap<K, Receiver> map;
        return map;
    }
};

}
