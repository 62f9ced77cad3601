/*
 * Combines, tests and counts flags held in an integer. The arguments are not changed, so the
 * caller must store the result. SetField gets its mask from GetField and shares its range check.
 */
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

/// Sets of flags in plain integers. A bit index outside the type's width throws ArgumentOutOfRangeException.
namespace Extension::BitFlag {

// Not constexpr, so a bad index in a constant expression fails to compile.
[[noreturn]] void ThrowBadIndex(int index, int width, bool isSigned);

// Only flags decides T; value is converted to it, so an int literal works with an int8_t set.
template <std::integral T>
constexpr T Add(T flags, std::type_identity_t<T> value) {
    return static_cast<T>(flags | value);
}

template <std::integral T>
constexpr T Remove(T flags, std::type_identity_t<T> value) {
    return static_cast<T>(flags & ~value);
}

template <std::integral T>
constexpr T Toggle(T flags, std::type_identity_t<T> value) {
    return static_cast<T>(flags ^ value);
}

template <std::integral T>
constexpr bool ContainsAny(T flags, std::type_identity_t<T> value) {
    return (flags & value) != 0;
}

// A value of 0 gives true here, but false in ContainsAny.
template <std::integral T>
constexpr bool ContainsAll(T flags, std::type_identity_t<T> value) {
    return (flags & value) == value;
}

/// The mask with only that bit set. In a signed type the top index is the sign bit.
template <std::integral T>
constexpr T GetField(int index) {
    constexpr int Width = sizeof(T) * 8;
    if (index < 0 || index >= Width) ThrowBadIndex(index, Width, std::is_signed_v<T>);
    // Shifts in 64 unsigned bits, so that index 63 is in range too; the cast then turns index 7 of
    // int8_t into -128.
    return static_cast<T>(uint64_t{1} << index);
}

template <std::integral T>
constexpr T SetField(T flags, int index, bool on) {
    return on ? Add(flags, GetField<T>(index)) : Remove(flags, GetField<T>(index));
}

// std::popcount takes only unsigned types: an int8_t of -1 becomes 255 and counts 8.
template <std::integral T>
constexpr int Count(T flags) {
    return std::popcount(static_cast<std::make_unsigned_t<T>>(flags));
}

inline constexpr auto GetField8 = GetField<int8_t>;
inline constexpr auto GetField8U = GetField<uint8_t>;
inline constexpr auto GetField16 = GetField<int16_t>;
inline constexpr auto GetField16U = GetField<uint16_t>;
inline constexpr auto GetField32 = GetField<int32_t>;
inline constexpr auto GetField32U = GetField<uint32_t>;
inline constexpr auto GetField64 = GetField<int64_t>;
inline constexpr auto GetField64U = GetField<uint64_t>;

}
