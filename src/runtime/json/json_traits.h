/*
 * Converts enumerations, optionals, Refs, lists and ordered maps to and from Json, with one
 * JsonTraits specialization for each kind. Read fills a value that the caller owns, and Write
 * builds a new Json. The containers convert their elements through Json again, so nested types
 * combine freely, and they pass the naming down to the values they read. Their Read empties the
 * target first, so a failed read does not bring the old content back.
 */
#pragma once

// The conversions of the runtime's own types. Include "runtime/json/json.h", which brings this file.

#include "runtime/enum_names.h"
#include "runtime/json/json.h"
#include "runtime/list.h"

template <class Key, class Value, class Hash>
class OrderedMap;

namespace RuntimeDetail {

/// Puts the member's key or the item's index in front of the place that the error names.
[[noreturn]] void RethrowWithin(std::string_view place, const JsonException& error);

std::optional<int64_t> ReadEnumName(const Json& json, const EnumTable& (*names)());
void ForEachItem(const Json& array, void* target, JsonNaming naming, void (*read)(const Json&, void*, JsonNaming));

}

template <class T>
    requires std::is_enum_v<T>
struct JsonTraits<T> {
    using Number = std::underlying_type_t<T>;

    // Takes a member's name or a number, whereas Write gives only the number, so a value read by
    // name does not go back out as that name.
    static void Read(const Json& json, T& value, JsonNaming) {
        const std::optional<int64_t> named = RuntimeDetail::ReadEnumName(json, &EnumTableOf<T>);
        value = named ? static_cast<T>(*named) : static_cast<T>(json.As<Number>());
    }
    static Json Write(T value) { return static_cast<Number>(value); }
};

template <class T>
struct JsonTraits<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value, JsonNaming naming) {
        // Reset comes before the conversion, so the optional is empty both for null and when As
        // throws.
        value.reset();
        if (!json.IsNull()) value = json.As<T>(naming);
    }
    static Json Write(const std::optional<T>& value) { return value ? Json(*value) : Json(); }
};

template <class T>
struct JsonTraits<Ref<T>> {
    static void Read(const Json& json, Ref<T>& value, JsonNaming naming) {
        // A new object is made for each read instead of refilling the old one, so other owners of
        // the old object see no change. It is assigned before it is filled: if ReadInto throws,
        // the Ref holds a partly read object.
        value = json.IsNull() ? Ref<T>() : MakeRef<T>();
        if (value) json.ReadInto(*value, naming);
    }
    static Json Write(const Ref<T>& value) { return value ? Json(*value) : Json(); }
};

template <class T>
struct JsonTraits<List<T>> {
    static void Read(const Json& json, List<T>& list, JsonNaming naming) {
        list.Clear();
        // The lambda captures nothing, since it must become a plain function pointer; the list
        // reaches it as the untyped target. Items added before a failing one stay in the list.
        RuntimeDetail::ForEachItem(json, &list, naming, [](const Json& item, void* target, JsonNaming itemNaming) {
            static_cast<List<T>*>(target)->Add(item.As<T>(itemNaming));
        });
    }
    static Json Write(const List<T>& list) {
        Json array = Json::Array();
        for (int i = 0; i < list.Count(); ++i) array.Add(list[i]);
        return array;
    }
};

/// An object. A key that is a number or an enumeration is written as the text of its number.
template <class Key, class Value, class Hash>
struct JsonTraits<OrderedMap<Key, Value, Hash>> {
    static void Read(const Json& json, OrderedMap<Key, Value, Hash>& map, JsonNaming naming) {
        map.Clear();
        for (const Json::Member& member : json.Members()) {
            try {
                // The key is wrapped in a Json so that it goes through the conversion of its own
                // type. It sits inside the try, so a key that cannot be converted is reported
                // under its own text, just as a bad value is.
                map.Set(Json(member.key).As<Key>(), member.value.As<Value>(naming));
            } catch (const JsonException& error) {
                RuntimeDetail::RethrowWithin(member.key, error);
            }
        }
    }
    static Json Write(const OrderedMap<Key, Value, Hash>& map) {
        Json object = Json::Object();
        for (const auto& [key, value] : map) object.Set(Json(key).As<std::string>(), value);
        return object;
    }
};
