#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/list.h"

/// The names of an enumeration's members, for code that handles enumerations without knowing their types.
class EnumTable {
public:
    struct Member {
        std::string name;
        int64_t value = 0;
    };

    /// From a list of members as it is written in C++: "A, B = 5, C = 0x10, D = 1 << 6, E = B".
    static EnumTable FromDeclaration(std::string_view members);
    /// From the compiler's signature of a function template whose arguments are the values from `first` upward.
    static EnumTable FromSignature(std::string_view signature, int64_t first);

    const std::vector<Member>& Members() const { return members; }
    bool IsDefined(int64_t value) const;
    /// The number, for a value without a name.
    std::string Name(int64_t value) const;
    std::optional<int64_t> Parse(std::string_view name, bool ignoreCase = false) const;

private:
    std::vector<Member> members;
};

/// The members of an `enum class` are found by themselves when their values lie from -8 to 119. Declare one with other
/// values (codes, flags) through this macro, or NUVO_NESTED_ENUM inside a class, if its names are ever needed.
#define NUVO_ENUM(Name, ...)                   \
    enum class Name : int32_t { __VA_ARGS__ }; \
    [[maybe_unused]] inline const char* DeclaredMembers(Name) { return #__VA_ARGS__; }

#define NUVO_NESTED_ENUM(Name, ...)            \
    enum class Name : int32_t { __VA_ARGS__ }; \
    [[maybe_unused]] friend const char* DeclaredMembers(Name) { return #__VA_ARGS__; }

namespace RuntimeDetail {

template <auto... Values>
const char* SignatureWith() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Offsets>
EnumTable DiscoverMembers(std::integer_sequence<int, Offsets...>) {
    constexpr int First = std::is_signed_v<std::underlying_type_t<E>> ? -8 : 0;
    return EnumTable::FromSignature(SignatureWith<static_cast<E>(First + Offsets)...>(), First);
}

}

template <class E>
    requires std::is_enum_v<E>
const EnumTable& EnumTableOf() {
    if constexpr (requires { DeclaredMembers(E{}); }) {
        static const EnumTable table = EnumTable::FromDeclaration(DeclaredMembers(E{}));
        return table;
    } else {
        static const EnumTable table = RuntimeDetail::DiscoverMembers<E>(std::make_integer_sequence<int, 128>());
        return table;
    }
}

/// The number, for a value without a name.
template <class E>
std::string EnumName(E value) {
    return EnumTableOf<E>().Name(static_cast<int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = EnumTableOf<E>().Parse(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
bool IsEnumDefined(E value) {
    return EnumTableOf<E>().IsDefined(static_cast<int64_t>(value));
}

template <class E>
List<E> EnumValues() {
    List<E> values;
    for (const auto& member : EnumTableOf<E>().Members()) values.Add(static_cast<E>(member.value));
    return values;
}
