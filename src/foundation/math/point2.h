/*
 * Defines a pair of integers and a pair of floats, with arithmetic, equality and hashing for both.
 * An integer point turns into a float point implicitly, while the way back needs ToPoint2 because
 * it loses the fraction. The hash of the integer type relies on that implicit conversion.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/any.h"
#include "runtime/numeric.h"

namespace Extension {

/// A place or a size in whole pixels.
struct Point2 {
    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Point2 Zero, One;

    constexpr Point2() = default;
    constexpr Point2(int32_t x, int32_t y) : x(x), y(y) {}

    // Signed overflow would be undefined behaviour, so sums and differences wrap around instead.
    constexpr Point2 operator+(Point2 other) const { return {WrappingAdd(x, other.x), WrappingAdd(y, other.y)}; }
    constexpr Point2 operator-(Point2 other) const {
        return {WrappingSubtract(x, other.x), WrappingSubtract(y, other.y)};
    }
    constexpr bool operator==(const Point2&) const = default;

    /// A Point2f is truncated before it is compared.
    bool Equals(const Any& other) const;
    std::string ToString() const;

    int32_t x = 0;
    int32_t y = 0;
};

inline constexpr Point2 Point2::Zero{0, 0};
inline constexpr Point2 Point2::One{1, 1};

struct Point2f {
    static const Point2f Zero, One;

    constexpr Point2f() = default;
    constexpr Point2f(float x, float y) : x(x), y(y) {}
    // Deliberately not explicit, so that std::hash<Point2> can pass its argument on. Beyond 2^24
    // not every integer has an exact float.
    constexpr Point2f(Point2 point) : x(static_cast<float>(point.x)), y(static_cast<float>(point.y)) {}

    // Drops the fraction toward 0, so -1.7 becomes -1 and not -2.
    static constexpr Point2 ToPoint2(Point2f point) { return {TruncateToInt(point.x), TruncateToInt(point.y)}; }

    constexpr Point2f operator+(Point2f other) const { return {x + other.x, y + other.y}; }
    constexpr Point2f operator-(Point2f other) const { return {x - other.x, y - other.y}; }

    constexpr bool operator==(const Point2f&) const = default;

    bool Equals(const Any& other) const;
    std::string ToString() const;

    float x = 0;
    float y = 0;
};

inline constexpr Point2f Point2f::Zero{0, 0};
inline constexpr Point2f Point2f::One{1, 1};

}

template <>
struct std::hash<Extension::Point2f> {
    // The factor 31 makes the order count, so (1, 2) and (2, 1) usually get different hashes.
    size_t operator()(Extension::Point2f point) const { return hash<float>()(point.x) * 31 + hash<float>()(point.y); }
};

// The inherited operator takes a Point2f, so the point is converted first. Large coordinates that
// round to the same float share a hash, which is harmless because equality still compares the
// integers.
template <>
struct std::hash<Extension::Point2> : std::hash<Extension::Point2f> {};
