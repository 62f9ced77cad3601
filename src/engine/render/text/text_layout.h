#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/text/font.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    Ref<Font> font;
    float size = 36;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    /// Whether <color=…>, <size=…>, <b> and <i> are tags.
    bool richText = true;
    bool wraps = true;
    /// Whether lines that leave the rectangle are dropped. The first one never is.
    bool truncates = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    /// What the sizes that <size=…> gives are multiplied by: a text that is shrunk to fit shrinks as a whole.
    float tagScale = 1;

    bool operator==(const TextStyle&) const = default;
};

/// A character with the look that the tags around it give it.
struct StyledCharacter {
    char32_t code = 0;
    /// Where it starts in the text, in bytes.
    int offset = 0;
    float size = 0;
    FontStyle style = FontStyle::Normal;
    std::optional<Color32> color;
    /// The pen's place on the baseline, and how far the character moves it.
    Vector2 position;
    float advance = 0;
};

/// Where each character of a text goes. It needs no scene and no GL, and reuses its memory from one text to the next.
class TextLayout {
public:
    /// A line is this many times as high as its largest character's size.
    static constexpr float LineHeight = 1.25f;

    struct Line {
        /// Its characters, with the break or the blanks that end it.
        int first = 0, end = 0;
        /// Blanks at a wrapped line's end lie outside.
        Rect box;
    };

    void Build(std::string_view text, const TextStyle& style, Rect area);

    const std::vector<StyledCharacter>& Characters() const { return characters; }
    /// At least one, even for an empty text.
    const std::vector<Line>& Lines() const { return lines; }
    /// Of all the lines, dropped ones too.
    Vector2 Size() const { return size; }

    /// The caret before the character at this byte offset: a rectangle of no width, as high as its line.
    Rect CaretAt(int offset) const;
    /// The byte offset of the caret place that is nearest to the point.
    int OffsetAt(Vector2 point) const;

private:
    void BreakLines(const TextStyle& style, float width);
    void AddLine(const TextStyle& style, int first, int end, bool isWrapped);
    void Place(const TextStyle& style, Rect area);
    int OffsetOf(int index) const;

    std::vector<StyledCharacter> characters;
    std::vector<Line> lines;
    Vector2 size;
    int textLength = 0;
};

}
