#include "engine/render/svg_size.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// A sign, digits, a fraction and an exponent, each optional, from `at` on; of a longer run only the first 63
/// characters count, and no run at all reads as 0. An "e" that begins "em" or "ex" is a unit, not an exponent.
float ReadNumber(std::string_view text, size_t& at) {
    const size_t start = at;
    const auto has = [&](auto test) { return at < text.size() && test(text[at]); };
    const auto sign = [](char c) { return c == '+' || c == '-'; };
    const auto digits = [&] {
        while (has(IsDigit)) ++at;
    };
    if (has(sign)) ++at;
    digits();
    if (has([](char c) { return c == '.'; })) {
        ++at;
        digits();
    }
    const bool isUnit = at + 1 < text.size() && (text[at + 1] == 'm' || text[at + 1] == 'x');
    if (has([](char c) { return c == 'e' || c == 'E'; }) && !isUnit) {
        ++at;
        if (has(sign)) ++at;
        digits();
    }
    const std::string run(text.substr(start, std::min<size_t>(at - start, 63)));
    return static_cast<float>(std::strtod(run.c_str(), nullptr));
}

/// Pixels at 96 to the inch, as a side reads; 0 for a percentage, which leaves the side to the viewBox; nothing for a
/// size that hangs on a font. A unit is told by its first two letters, and what names none counts as pixels.
std::optional<float> ReadLength(std::string_view text) {
    size_t at = 0;
    const float number = ReadNumber(text, at);
    const std::string_view unit = text.substr(at, 2);
    if (unit == "em" || unit == "ex") return std::nullopt;
    if (unit.starts_with('%')) return 0.0f;
    constexpr std::pair<std::string_view, float> Units[] = {
        {"pt", 96.0f / 72}, {"pc", 96.0f / 6}, {"mm", 96.0f / 25.4f}, {"cm", 96.0f / 2.54f}, {"in", 96.0f},
    };
    for (const auto& [name, scale] : Units) {
        if (unit == name) return number * scale;
    }
    return number;
}

/// Four numbers apart by blanks, commas or percent signs; those past the end of the text keep what they were. False
/// when the text ends before the fourth: the library then reads no further attribute of the element.
bool ReadViewBox(std::string_view text, std::array<float, 4>& box) {
    size_t at = 0;
    for (size_t i = 0; i < box.size(); ++i) {
        if (i > 0) {
            while (at < text.size() && (IsSpace(text[at]) || text[at] == ',' || text[at] == '%')) ++at;
            if (at >= text.size()) return false;
        }
        box[i] = ReadNumber(text, at);
    }
    return true;
}

struct Element {
    std::string_view name;
    bool isStart = false, isEnd = false;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
};

/// The most attributes of one element that count; those after are dropped.
constexpr size_t MostAttributes = 127;

/// What lies between a `<` and the next `>`. A name runs to a blank; an attribute's name to a blank or "=", past which
/// one character is skipped and then everything up to a quote; its value runs to the same quote.
Element ReadElement(std::string_view tag) {
    Element element;
    size_t at = 0;
    while (at < tag.size() && IsSpace(tag[at])) ++at;
    if (at < tag.size() && tag[at] == '/') {
        ++at;
        element.isEnd = true;
    } else {
        element.isStart = true;
    }
    // Comments, CDATA and processing instructions.
    if (at >= tag.size() || tag[at] == '?' || tag[at] == '!') return {};
    const size_t name = at;
    while (at < tag.size() && !IsSpace(tag[at])) ++at;
    element.name = tag.substr(name, at - name);
    if (at < tag.size()) ++at;
    while (!element.isEnd && at < tag.size() && element.attributes.size() < MostAttributes) {
        while (at < tag.size() && IsSpace(tag[at])) ++at;
        if (at >= tag.size()) break;
        if (tag[at] == '/') {
            element.isEnd = true;
            break;
        }
        const size_t key = at;
        while (at < tag.size() && !IsSpace(tag[at]) && tag[at] != '=') ++at;
        const std::string_view keyText = tag.substr(key, at - key);
        if (at < tag.size()) ++at;
        while (at < tag.size() && tag[at] != '"' && tag[at] != '\'') ++at;
        if (at >= tag.size()) break;
        const char quote = tag[at++];
        const size_t value = at;
        while (at < tag.size() && tag[at] != quote) ++at;
        element.attributes.emplace_back(keyText, tag.substr(value, at - value));
        if (at < tag.size()) ++at;
    }
    return element;
}

}

std::optional<std::pair<int64_t, int64_t>> SvgSize(std::string_view svg) {
    // The library reads the text as a C string.
    svg = svg.substr(0, svg.find('\0'));
    std::optional<float> width = 0.0f, height = 0.0f;
    std::array<float, 4> viewBox{};
    bool isInDefinitions = false;
    for (size_t open = svg.find('<'); open != svg.npos; open = svg.find('<', open)) {
        const size_t close = svg.find('>', open + 1);
        // A tag that never ends is never read.
        if (close == svg.npos) break;
        const Element element = ReadElement(svg.substr(open + 1, close - open - 1));
        open = close + 1;
        if (element.isStart && !isInDefinitions) {
            if (element.name == "defs") isInDefinitions = true;
            if (element.name == "svg") {
                for (const auto& [name, value] : element.attributes) {
                    if (name == "width") width = ReadLength(value);
                    if (name == "height") height = ReadLength(value);
                    if (name == "viewBox" && !ReadViewBox(value, viewBox)) break;
                }
            }
        }
        if (element.isEnd && element.name == "defs") isInDefinitions = false;
    }
    if (!width || !height) return std::nullopt;
    // A side of 0 is the viewBox's; with none there either, the library measures the shapes.
    const float sides[] = {*width != 0 ? *width : viewBox[2], *height != 0 ? *height : viewBox[3]};
    if (!std::ranges::all_of(sides, [](float side) { return side > 0 && std::isfinite(side); })) return std::nullopt;
    // As the library rounds them, and no further than a bound can tell apart.
    const auto whole = [](float side) { return static_cast<int64_t>(std::ceil(std::min<double>(side, 1e12))); };
    return std::pair{whole(sides[0]), whole(sides[1])};
}

}
