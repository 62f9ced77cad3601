#include "core/scene/ui_utility.h"

#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/text/parse_number.h"

namespace Program::Core::UiUtility {

using Engine::Color;

namespace {

template <class T>
std::string ClampNumber(const std::string& input, T min, T max) {
    const std::optional<T> value = TryParseNumber<T>(input);
    return value ? ToText(*value < min ? min : std::min(*value, max)) : input;
}

}

Color HexColor(std::string_view hex) {
    if (hex.starts_with('#')) return Color::Parse(hex).value_or(Color::White());
    Log::Info(hex.empty() ? "Color hex is null or empty" : "Color hex[0] is not '#' character");
    return Color::White();
}

std::string Clamp(const std::string& input, float min, float max) { return ClampNumber(input, min, max); }

std::string Clamp(const std::string& input, int32_t min, int32_t max) { return ClampNumber(input, min, max); }

}
