/*
 * Keeps listeners and passes values on to them, either in one list or in a list per key. The keyed
 * form creates a key's list at its first registration, drops it when its last listener is
 * unregistered, and leaves the delivery itself to the plain form.
 */
#pragma once

#include "runtime/delegate.h"
#include "runtime/log.h"
#include "runtime/ordered_map.h"

namespace Program::Core::Web::Util {

/// The transport's kind of listener list: what one listener throws is logged, and the others still hear the value.
template <class V>
class HttpClientObserverSimple {
public:
    using Listener = Delegate<void(V)>;

    void regist(Listener listener) { list.Add(std::move(listener)); }
    bool unregist(const Listener& listener) { return list.Remove(listener); }
    void unregistAll() { list.Clear(); }
    bool hasObserver() const { return !list.IsEmpty(); }

    void notifyAll(V value) const {
        // The loop runs over a copy, so a listener may register or unregister while it is being
        // told. Such a change counts from the next notification on.
        for (const Listener& listener : List(list)) {
            try {
                listener.CallIfSet(value);
            } catch (const std::exception& exception) {
                Log::Exception(exception);
            }
        }
    }

private:
    List<Listener> list;
};

/// One such list for each key.
template <class K, class V>
class HttpClientObserver {
public:
    using Listener = Delegate<void(V)>;

    void regist(const K& key, Listener listener) { table.GetOrAdd(key).regist(std::move(listener)); }
    bool unregist(const K& key, const Listener& listener) {
        auto* listeners = table.Find(key);
        if (!listeners || !listeners->unregist(listener)) return false;
        // Dropping the empty list keeps notifyAll from visiting a key that nobody listens to.
        if (!listeners->hasObserver()) table.Remove(key);
        return true;
    }
    bool unregistAllByKey(const K& key) { return table.Remove(key); }
    void unregistAll() { table.Clear(); }

    void notify(const K& key, V value) const { table.GetOrDefault(key).notifyAll(value); }
    void notifyAll(V value) const {
        for (const K& key : table.Keys()) notify(key, value);
    }

private:
    OrderedMap<K, HttpClientObserverSimple<V>> table;
};

}
