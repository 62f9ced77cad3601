#pragma once

#include "runtime/ordered_map.h"

namespace Program::Core {

/// A small cache of heavy objects, which it disposes when it drops them. When it is full, the oldest entry that nobody
/// holds makes room; when all are held, the oldest goes all the same.
template <class Key, class Value>
class LimitDictionary {
public:
    /// What RefCount answers for a key that is not cached.
    static constexpr int32_t NotCached = -100;

    class RefData {
    public:
        int32_t RefCount() const { return refCount; }
        const Ref<Value>& Data() const { return value; }

    private:
        friend LimitDictionary;

        explicit RefData(Ref<Value> value) : value(std::move(value)) {}

        /// True when no reference is left.
        bool ReleaseRef() {
            if (refCount > 0) --refCount;
            return refCount == 0;
        }

        int32_t refCount = 0;
        Ref<Value> value;
    };

    explicit LimitDictionary(int32_t capacity) : capacity(capacity) {}

    int32_t Capacity() const { return capacity; }
    bool CotainsKey(const Key& key) const { return entries.ContainsKey(key); }
    int32_t RefCount(const Key& key) const { return CotainsKey(key) ? entries[key].refCount : NotCached; }

    /// Takes no reference. Gives the cached value when the key is still there after making room; `force` evicts the
    /// oldest entry whoever holds it.
    Ref<Value> Add(const Key& key, Ref<Value> value, bool force = false) {
        if (entries.Count() >= capacity) Evict(force);
        entries.TryAdd(key, RefData(std::move(value)));
        return entries[key].value;
    }

    /// Takes a reference. Empty when the key is not cached.
    Ref<Value> operator[](const Key& key) {
        AddRef(key);
        return CotainsKey(key) ? entries[key].value : nullptr;
    }

    void AddRef(const Key& key) {
        if (RefData* entry = entries.Find(key)) ++entry->refCount;
    }

    /// True when no reference is left. The entry stays cached.
    bool Release(const Key& key) {
        RefData* entry = entries.Find(key);
        return entry && entry->ReleaseRef();
    }

    /// Releases, and drops the entry when no reference is left. False when it is still held or the cache is empty.
    bool Remove(const Key& key) {
        if (!CotainsKey(key)) return !entries.IsEmpty();
        if (!Release(key)) return false;
        Drop(key);
        return true;
    }

    void RemoveAll() {
        while (!entries.IsEmpty()) Evict(true);
    }

    void RemoveUnusedAll() {
        for (const Key& key : entries.Keys()) {
            if (RefCount(key) == 0) Drop(key);
        }
    }

    /// Pairs of key and RefData, oldest first.
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    void Evict(bool force) {
        if (entries.IsEmpty()) return;
        const auto victim =
            std::find_if(begin(), end(), [force](auto& entry) { return force || !entry.second.refCount; });
        Drop((victim == end() ? begin() : victim)->first);
    }

    void Drop(Key key) {
        const Ref<Value> value = entries[key].value;
        entries.Remove(key);
        if (value) value->Dispose();
    }

    OrderedMap<Key, RefData> entries;
    int32_t capacity;
};

}
