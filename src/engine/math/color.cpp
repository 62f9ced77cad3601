/*
 * Reads colours from text and writes them as hex. `Parse` swaps a known word for its hex form
 * first, so both kinds of input share the length check and the digit loop, and whatever it cannot
 * read gives an empty result. Words must match exactly: "Red" is refused.
 */
#include "engine/math/color.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace Engine {
namespace {

constexpr std::pair<std::string_view, std::string_view> Words[] = {
    {"white", "#FFF"},   {"black", "#000"},     {"clear", "#0000"},    {"red", "#F00"},       {"green", "#008000"},
    {"lime", "#0F0"},    {"blue", "#00F"},      {"yellow", "#FF0"},    {"cyan", "#0FF"},      {"magenta", "#F0F"},
    {"gray", "#808080"}, {"grey", "#808080"},   {"orange", "#FFA500"}, {"purple", "#800080"}, {"night", "#1B1740"},
    {"dusk", "#3A2A7A"}, {"paper", "#FFF8F0"},  {"ink", "#2B2350"},    {"pink", "#FF5C8A"},   {"teal", "#2EC4B6"},
    {"gold", "#FFC23C"}, {"violet", "#7B5CFF"},
};

}

std::optional<Color> Color::Parse(std::string_view text) {
    for (auto [word, hex] : Words) {
        if (text == word) text = hex;
    }
    if (!text.starts_with('#')) return {};
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return {};

    size_t digits = text.size() <= 4 ? 1 : 2;
    // Alpha stays at 255 unless the text has a fourth channel.
    uint8_t channels[] = {0, 0, 0, 255};
    for (size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        // `from_chars` stops quietly at a bad digit and would read "1G" as 1, so the end it
        // reached is compared.
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits) return {};
        // Times 17 doubles the digit: 8 becomes 0x88, or 136, and F becomes 255.
        if (digits == 1) channels[i] *= 17;
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
    Color32 bytes = *this;
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", bytes.r, bytes.g, bytes.b, bytes.a);
    return text;
}

}
