#pragma once

#include "engine/math/vector.h"

namespace Engine {

/// An upright rectangle, given by its lower left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 corner, Vector2 size) : Rect(corner.x, corner.y, size.x, size.y) {}
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return PointAt({0.5f, 0.5f}); }
    /// (0, 0) is the lower left corner and (1, 1) the upper right.
    constexpr Vector2 PointAt(Vector2 normalized) const { return Min() + Size() * normalized; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }

    /// The right and top edges are outside.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > x && other.x < XMax() && other.YMax() > y && other.y < YMax();
    }
    /// Empty when the two do not overlap.
    Rect Intersection(const Rect& other) const {
        return FromMinMax({std::fmax(x, other.x), std::fmax(y, other.y)},
                          {std::fmin(XMax(), other.XMax()), std::fmin(YMax(), other.YMax())});
    }
};

}
