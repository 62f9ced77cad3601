/*
 * Keeps keys and values in two parallel lists, which are the serialized form, and derives a map
 * from them for lookups. AsDictionary builds the map when it is first needed, while
 * ResetBuiltDatas and Rebuild do so at once. Changes made through the returned map do not reach
 * the lists, and the next Rebuild discards them.
 */
#pragma once

#include <optional>

#include "engine/scene/fields.h"
#include "runtime/ordered_map.h"

namespace Extension::Lumo3D {

/// A map that a scene file gives as a list of keys and a list of values. Of two equal keys the later wins.
template <class Key, class Value>
class SerializedDictionary {
public:
    int BuiltCount() const { return builtKeys.Count(); }
    int GetBuiltKeyCount() const { return builtKeys.Count(); }
    int GetBuiltValueCount() const { return builtValues.Count(); }
    Key GetBuiltKey(int index) const { return builtKeys.GetOrDefault(index); }
    Value GetBuiltValue(int index) const { return builtValues.GetOrDefault(index); }
    const List<Key>& BuiltKeys() const { return builtKeys; }
    const List<Value>& BuiltValues() const { return builtValues; }

    void ResetBuiltDatas(const List<std::pair<Key, Value>>& pairs) {
        builtKeys = pairs.Map([](const auto& pair) { return pair.first; });
        builtValues = pairs.Map([](const auto& pair) { return pair.second; });
        Rebuild();
    }

    OrderedMap<Key, Value>& AsDictionary() {
        if (!dict) Rebuild();
        return *dict;
    }

    void Rebuild() {
        dict = OrderedMap<Key, Value>();
        // The number of keys drives the loop: each key needs a value at its own index, and surplus
        // values are ignored.
        for (int i = 0; i < BuiltCount(); ++i) dict->Set(builtKeys[i], builtValues[i]);
    }

    STRUCT_FIELDS(builtKeys, builtValues);

private:
    List<Key> builtKeys;
    List<Value> builtValues;
    std::optional<OrderedMap<Key, Value>> dict;
};

}
