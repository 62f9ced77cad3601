#pragma once

#include "engine/math/color.h"

namespace Program::Core::UiUtility {

constexpr Engine::Color Color0255(int32_t r, int32_t g, int32_t b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }
/// White unless it is a "#" and a colour.
Engine::Color HexColor(std::string_view hex);

/// For what a player types. A text that is no number comes back as it is.
std::string Clamp(const std::string& input, float min, float max);
std::string Clamp(const std::string& input, int32_t min, int32_t max);
inline std::string Clamp01(const std::string& input) { return Clamp(input, 0.0f, 1.0f); }

}
