#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

/// 0.5 gives 0 and 1.5 gives 2. For halves away from zero there is std::round.
template <std::floating_point T>
T RoundHalfEven(T value) {
    return std::nearbyint(value);
}

/// The cast to use from a float to an integer: toward zero, NaN gives 0, and a value out of range the nearest limit.
template <std::integral T = int32_t>
constexpr T TruncateToInt(double value) {
    if (value != value) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

/// Halves go to the even neighbour.
template <std::integral T = int32_t>
T RoundToInt(double value) {
    return TruncateToInt<T>(RoundHalfEven(value));
}

template <std::integral T = int32_t>
T FloorToInt(double value) {
    return TruncateToInt<T>(std::floor(value));
}

template <std::integral T = int32_t>
T CeilToInt(double value) {
    return TruncateToInt<T>(std::ceil(value));
}

/// Unlike std::clamp this is defined when the bounds are reversed: `min` is tested first. NaN passes through.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}

template <std::floating_point T>
constexpr T Clamp01(T value) {
    return Clamp(value, 0, 1);
}

template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
    if (std::in_range<To>(value)) return static_cast<To>(value);
    return std::cmp_less(value, 0) ? std::numeric_limits<To>::min() : std::numeric_limits<To>::max();
}

template <std::signed_integral T>
constexpr T SaturatingAdd(T left, std::type_identity_t<T> right) {
    T result;
    if (!__builtin_add_overflow(left, right, &result)) return result;
    return right < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingSubtract(T left, std::type_identity_t<T> right) {
    T result;
    if (!__builtin_sub_overflow(left, right, &result)) return result;
    return right > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::signed_integral T>
constexpr T SaturatingMultiply(T left, std::type_identity_t<T> right) {
    T result;
    if (!__builtin_mul_overflow(left, right, &result)) return result;
    return (left < 0) != (right < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

template <std::integral T>
constexpr T WrappingAdd(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) + static_cast<uint64_t>(right));
}

template <std::integral T>
constexpr T WrappingSubtract(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) - static_cast<uint64_t>(right));
}

template <std::integral T>
constexpr T WrappingMultiply(T left, std::type_identity_t<T> right) {
    return static_cast<T>(static_cast<uint64_t>(left) * static_cast<uint64_t>(right));
}

[[noreturn]] void ThrowDivideByZero();

/// Division by a value that came from a sheet or a reply: zero throws instead of ending the process.
template <std::signed_integral T>
constexpr T CheckedDivide(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) ThrowDivideByZero();
    return divisor == -1 ? SaturatingSubtract<T>(0, dividend) : dividend / divisor;
}

template <std::signed_integral T>
constexpr T CheckedRemainder(T dividend, std::type_identity_t<T> divisor) {
    if (divisor == 0) ThrowDivideByZero();
    return divisor == -1 ? 0 : dividend % divisor;
}
