#pragma once

#include <deque>
#include <string>

#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Extension {

/// Process-wide announcements: one registry for each pair of a key type and a value type. Receivers register under a
/// key inside a named group, so that an owner can drop or move all of its own at once. Main thread.
template <class K, class V>
class BroadcastTunnel {
public:
    using Receiver = Delegate<void(V)>;

    /// The receivers of one key in one group.
    struct Manager : Object {
        List<Receiver> container;
        /// Those that the running broadcast has still to call.
        std::deque<Receiver> queue;
        /// Values that were posted meanwhile, oldest first.
        std::deque<V> nextCall;
    };
    using Group = OrderedMap<K, Ref<Manager>>;

    static Ref<Group> GetGroup(const std::string& groupId) { return Groups().GetOrDefault(groupId); }
    static List<std::string> GetGroupIds() { return Groups().Keys(); }

    static Ref<Group> AddGroup(const std::string& groupId) {
        if (!Groups().ContainsKey(groupId)) Groups().Add(groupId, MakeRef<Group>());
        return GetGroup(groupId);
    }

    static void RemoveGroup(const std::string& groupId) {
        const Ref<Group> group = GetGroup(groupId);
        if (!group) return;
        Groups().Remove(groupId);
        for (const Ref<Manager>& manager : group->Values()) manager->container.Clear();
        group->Clear();
    }

    /// Whatever was registered under `newGroupId` is dropped.
    static void ChangeGroup(const std::string& groupId, const std::string& newGroupId) {
        const Ref<Group> group = GetGroup(groupId);
        if (!group) return;
        Groups().Remove(groupId);
        Groups().Set(newGroupId, group);
    }

    /// A receiver is kept once for each key and group.
    static void Add(const K& key, const Receiver& receiver, const std::string& groupId = "") {
        Adds(key, {receiver}, groupId);
    }

    static void Adds(const K& key, const List<Receiver>& receivers, const std::string& groupId = "") {
        Ref<Manager>& manager = AddGroup(groupId)->GetOrAdd(key);
        if (!manager) manager = MakeRef<Manager>();
        for (const Receiver& receiver : receivers) {
            if (!manager->container.Contains(receiver)) manager->container.Add(receiver);
        }
    }

    static bool Remove(const K& key, const Receiver& receiver, const std::string& groupId = "") {
        const Ref<Manager> manager = FindManager(key, groupId);
        if (!manager) return false;
        const bool removed = manager->container.Remove(receiver);
        if (manager->container.IsEmpty()) RemoveAllByKey(key, groupId);
        return removed;
    }

    static bool RemoveAllByKey(const K& key, const std::string& groupId = "") {
        const Ref<Group> group = GetGroup(groupId);
        if (!group) return false;
        const bool removed = group->Remove(key);
        if (group->IsEmpty()) RemoveGroup(groupId);
        return removed;
    }

    static void RemoveAllByGroup(const std::string& groupId = "") { RemoveGroup(groupId); }

    static void RemoveAll() {
        for (const std::string& groupId : GetGroupIds()) RemoveGroup(groupId);
    }

    /// Calls a snapshot of the key's receivers. A value that one of them posts for the same key waits until the others
    /// have had this one. An exception from a receiver reaches the caller and ends the broadcast, waiting values too.
    static void Notify(const K& key, V arg, const std::string& groupId = "") {
        if (const Ref<Manager> manager = FindManager(key, groupId)) DoNotify(*manager, std::move(arg));
    }

private:
    static OrderedMap<std::string, Ref<Group>>& Groups() {
        static OrderedMap<std::string, Ref<Group>> groups;
        return groups;
    }

    static Ref<Manager> FindManager(const K& key, const std::string& groupId) {
        const Ref<Group> group = GetGroup(groupId);
        return group ? group->GetOrDefault(key) : nullptr;
    }

    template <class T>
    static T TakeFirst(std::deque<T>& waiting) {
        T first = std::move(waiting.front());
        waiting.pop_front();
        return first;
    }

    static void DoNotify(Manager& manager, V arg) {
        if (!manager.queue.empty()) return manager.nextCall.push_back(std::move(arg));
        try {
            while (true) {
                for (const Receiver& receiver : manager.container) manager.queue.push_back(receiver);
                while (!manager.queue.empty()) TakeFirst(manager.queue).CallIfSet(arg);
                if (manager.nextCall.empty()) return;
                arg = TakeFirst(manager.nextCall);
            }
        } catch (...) {
            manager.queue.clear();
            manager.nextCall.clear();
            throw;
        }
    }
};

}
