/*
 * Holds a colour in two forms that convert into each other implicitly: floats for arithmetic and
 * bytes for storage. The `Color` operators treat alpha like the other channels and clamp nothing,
 * so a result may leave 0..1 until the conversion to `Color32` cuts it back. That conversion also
 * rounds, so a colour that has been through bytes may no longer equal the one it came from.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/scalar.h"

namespace Engine {

/// Channels in 0..1, not premultiplied.
struct Color {
    // The default is transparent black, whereas the constructor below gives an opaque colour when
    // alpha is left out.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Clear() { return {}; }

    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", a common colour word or a word of the game's palette.
    static std::optional<Color> Parse(std::string_view text);
    /// "RRGGBBAA".
    std::string ToHex() const;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // A `t` outside 0..1 goes past the ends: from 0 to 0.5 at 2 gives 1.
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Math::Clamp01(t)); }
};

/// A colour as pixels and vertices hold it.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    constexpr Color32(Color color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;

private:
    static constexpr uint8_t ToByte(float channel) {
        // Adding a half rounds to the nearest byte: 0.5 becomes 127.5, then 128. NaN fails the
        // comparison and so gives 0; casting it to a byte would be undefined.
        return channel > 0 ? static_cast<uint8_t>(Math::Clamp01(channel) * 255 + 0.5f) : 0;
    }
};

}
