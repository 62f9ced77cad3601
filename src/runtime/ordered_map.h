#pragma once

#include <list>
#include <unordered_map>

#include "runtime/list.h"

/// A hash map that is walked in insertion order. A missing key, or adding or removing during a walk, throws. A value
/// stays at its address until its key is removed.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap : public Object {
    using Storage = std::list<std::pair<const Key, Value>>;

public:
    using value_type = std::pair<const Key, Value>;
    using iterator = RuntimeDetail::CheckedIterator<typename Storage::iterator>;
    using const_iterator = RuntimeDetail::CheckedIterator<typename Storage::const_iterator>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> pairs) {
        for (const auto& [key, value] : pairs) Add(key, value);
    }
    OrderedMap(const OrderedMap& other) : Object() {
        for (const auto& [key, value] : other) Add(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        changes.Bump();
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    int Count() const { return static_cast<int>(entries.size()); }
    bool IsEmpty() const { return entries.empty(); }
    bool ContainsKey(const Key& key) const { return index.contains(key); }

    /// Null when the key is missing. Never keep the pointer.
    Value* Find(const Key& key) {
        auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    /// Never adds a key: use Set or GetOrAdd for that.
    Value& operator[](const Key& key) {
        Value* value = Find(key);
        if (!value) RuntimeDetail::ThrowMissingKey();
        return *value;
    }
    const Value& operator[](const Key& key) const { return const_cast<OrderedMap&>(*this)[key]; }
    Value GetOrDefault(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }
    Value& GetOrAdd(const Key& key) {
        Value* value = Find(key);
        return value ? *value : Append(key, Value{});
    }

    /// Throws when the key is already there.
    void Add(const Key& key, Value value) {
        if (!TryAdd(key, std::move(value))) RuntimeDetail::ThrowDuplicateKey();
    }
    bool TryAdd(const Key& key, Value value) {
        if (ContainsKey(key)) return false;
        Append(key, std::move(value));
        return true;
    }
    /// A key that is already there keeps its place in the order.
    void Set(const Key& key, Value value) {
        if (Value* present = Find(key)) {
            *present = std::move(value);
        } else {
            Append(key, std::move(value));
        }
    }

    bool Remove(const Key& key) {
        auto found = index.find(key);
        if (found == index.end()) return false;
        changes.Bump();
        Storage removed;
        removed.splice(removed.end(), entries, found->second);
        index.erase(found);
        return true;
    }
    void Clear() { *this = {}; }

    /// Copies, which can be walked while the map changes.
    List<Key> Keys() const {
        List<Key> keys;
        for (const auto& entry : entries) keys.Add(entry.first);
        return keys;
    }
    List<Value> Values() const {
        List<Value> values;
        for (const auto& entry : entries) values.Add(entry.second);
        return values;
    }

    iterator begin() { return {entries.begin(), changes}; }
    iterator end() { return {entries.end(), changes}; }
    const_iterator begin() const { return {entries.begin(), changes}; }
    const_iterator end() const { return {entries.end(), changes}; }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    Value& Append(const Key& key, Value value) {
        changes.Bump();
        entries.emplace_back(key, std::move(value));
        index.emplace(key, std::prev(entries.end()));
        return entries.back().second;
    }

    Storage entries;
    std::unordered_map<Key, typename Storage::iterator, Hash> index;
    RuntimeDetail::ChangeCount changes;
};
