#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "runtime/json/json.h"
#include "runtime/list.h"
#include "runtime/ordered_map.h"

namespace Program::Server {

template <class T>
struct ArgumentKind {
    static bool Fits(const Json& value) {
        if constexpr (std::is_same_v<T, Json>) {
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return value.IsString();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value.IsBool();
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return value.IsInteger();
        } else if constexpr (std::is_floating_point_v<T>) {
            return value.IsNumber();
        } else {
            static_assert(!sizeof(T), "no JSON kind is known for this argument type");
        }
    }
};

/// Whether a value that a client sent has the JSON kind of a T: a text for a text, true or false for a flag, a whole
/// number for an integer or an enumeration, any number for a real, an array or an object of such for a list or a map,
/// and null besides for an optional. The JSON reader itself converts freely between numbers, flags and texts, as the
/// client needs of a server's replies; a server that did the same would take a title of `true` or an id of "1.5".
template <class T>
bool IsKindOf(const Json& value) {
    return ArgumentKind<T>::Fits(value);
}

template <class T>
struct ArgumentKind<std::optional<T>> {
    static bool Fits(const Json& value) { return value.IsNull() || IsKindOf<T>(value); }
};

template <class T>
struct ArgumentKind<List<T>> {
    static bool Fits(const Json& value) {
        if (!value.IsArray()) return false;
        for (const Json& item : value.Items()) {
            if (!IsKindOf<T>(item)) return false;
        }
        return true;
    }
};

template <class T>
struct ArgumentKind<OrderedMap<std::string, T>> {
    static bool Fits(const Json& value) {
        if (!value.IsObject()) return false;
        for (const Json::Member& member : value.Members()) {
            if (!IsKindOf<T>(member.value)) return false;
        }
        return true;
    }
};

}
