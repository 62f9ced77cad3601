#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/math/vector.h"

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

constexpr bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
constexpr bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

/// One straight piece of a glyph's outline, in ems, from the pen's place on the baseline.
struct OutlineEdge {
    Vector2 from, to;
};

/// A typeface in two weights. A character that it lacks is taken from a plainer one that has more symbols.
class Font : public Resource {
public:
    /// Throws IOException when a file cannot be read.
    Font(const std::string& regularFile, const std::string& boldFile);
    ~Font() override;

    /// The rounded face that the whole game is set in.
    static const Ref<Font>& Default();
    /// "round", "square", "gothic" or "serif"; empty for any other name.
    static Ref<Font> LoadResource(std::string_view name);
    /// The plain face with many symbols, which lends the others the characters that they lack.
    static const Ref<Font>& Fallback();

    /// How far the character moves the pen. It grows evenly with the size.
    float Advance(char32_t character, float size, FontStyle style = FontStyle::Normal) const;
    /// Any thread may ask for an outline, once the main thread has called Fallback.
    std::vector<OutlineEdge> Outline(char32_t character, bool bold) const;

private:
    class Face;

    Face& FaceWith(char32_t character, bool bold) const;

    std::unique_ptr<Face> faces[2];
};

}
