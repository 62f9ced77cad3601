#pragma once

#include <map>

#include "runtime/list.h"

namespace Extension {

/// Sorted keys, each with a list of values in the order in which they were added. What it gives for walking are copies.
template <class Key, class Value, class Less = std::less<Key>>
class MultiSortedDictionary : public Object {
public:
    explicit MultiSortedDictionary(Less less = {}) : dict(std::move(less)) {}

    void Add(const Key& key, Value value) { (*this)[key]->Add(std::move(value)); }
    /// Removes the key with all its values.
    bool Remove(const Key& key) { return dict.erase(key) != 0; }
    void Clear() { dict.clear(); }

    /// The number of keys, not of values.
    int Count() const { return static_cast<int>(dict.size()); }
    bool ContainsKey(const Key& key) const { return dict.contains(key); }
    bool ContainsValue(const Value& value) const {
        return std::ranges::any_of(dict, [&](const auto& entry) { return entry.second->Contains(value); });
    }

    /// The key's own list, which may be edited. Reading a missing key adds it.
    Ref<List<Value>> operator[](const Key& key) {
        Ref<List<Value>>& values = dict[key];
        if (!values) values = MakeRef<List<Value>>();
        return values;
    }

    /// One for each key, with its own list.
    List<std::pair<Key, Ref<List<Value>>>> Elements() const {
        return List<std::pair<Key, Ref<List<Value>>>>::From(dict);
    }

    /// One for each value.
    List<std::pair<Key, Value>> Pairs() const {
        List<std::pair<Key, Value>> pairs;
        for (const auto& [key, values] : dict) {
            for (const Value& value : *values) pairs.Add({key, value});
        }
        return pairs;
    }

    List<Key> Keys() const {
        return Elements().Map([](const auto& element) { return element.first; });
    }
    List<Value> Values() const {
        return Pairs().Map([](const auto& pair) { return pair.second; });
    }

private:
    std::map<Key, Ref<List<Value>>, Less> dict;
};

}
