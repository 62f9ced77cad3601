/*
 * Breaks a text into lines, gives each character its pen position, and then answers where a caret
 * stands and which byte offset a point falls on. Build runs its steps in a fixed order: characters
 * are read, measured, broken into lines that hang from the origin, and last moved into the area,
 * each step reading what the ones before it stored. Y grows upwards, so the first line hangs below
 * zero until Place lifts it. The caret queries describe the latest Build.
 */
#include "engine/render/text/text_layout.h"

#include <algorithm>

#include "engine/render/text/rich_text.h"

namespace Engine {

namespace {

/// How far above its line's bottom the baseline lies, in ems: Hangul and digits then sit in the line's middle.
constexpr float Descent = 0.265f;
/// A text still fits a rectangle that was given its preferred size, whatever rounding did on the way.
constexpr float Slack = 0.01f;

bool IsBlank(char32_t code) { return code == ' ' || code == '\t' || code == U'\u3000'; }

bool IsInvisible(char32_t code) {
    return code < ' ' || (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

/// Korean keeps its words whole, as English does; Chinese and Japanese have no blanks to break at.
bool BreaksAfter(char32_t code) {
    return IsBlank(code) || code == 0x200B || (code >= 0x3040 && code <= 0x9FFF && (code < 0x3130 || code > 0x318F));
}

float AdvanceOf(const StyledCharacter& character, const Font& font) {
    // The tab is tested first, because IsInvisible counts it among the control codes and would
    // give it no width.
    if (character.code == '\t') return 4 * font.Advance(' ', character.size, character.style);
    return IsInvisible(character.code) ? 0 : font.Advance(character.code, character.size, character.style);
}

}

void TextLayout::Build(std::string_view text, const TextStyle& style, Rect area) {
    textLength = static_cast<int>(text.size());
    ReadRichText(text, style, characters);
    const Font& font = *(style.font ? style.font : Font::Default());
    for (StyledCharacter& character : characters) character.advance = AdvanceOf(character, font);
    BreakLines(style, area.width);
    Place(style, area);
}

void TextLayout::BreakLines(const TextStyle& style, float width) {
    lines.clear();
    size = {};
    const int count = static_cast<int>(characters.size());
    int first = 0, wordStart = 0;
    float pen = 0;
    for (int i = 0; i < count; ++i) {
        const StyledCharacter& character = characters[i];
        const bool overflows = style.wraps && character.advance > 0 && pen + character.advance > width + Slack;
        if (character.code == '\n') {
            AddLine(style, std::exchange(first, i + 1), i + 1, false);
            pen = 0;
        } else if (overflows && i > first && !IsBlank(character.code)) {
            // With ten units for each character and a width of 45, the d of "ab cd" overflows at
            // 50: the line ends before c, and the loop goes back to c with the pen at zero. A word
            // longer than the line is cut at i instead. Either way next lies past first, so the
            // loop always moves on.
            const int next = wordStart > first ? wordStart : i;
            AddLine(style, std::exchange(first, next), next, true);
            pen = 0;
            i = next - 1;
        } else {
            pen += character.advance;
            if (BreaksAfter(character.code)) wordStart = i + 1;
        }
    }
    // Added even when no characters are left, so an empty text or one that ends in a break still
    // gets its last line, and Place can rely on lines.back().
    AddLine(style, first, count, false);
}

// Until they are placed, the lines hang from the origin.
void TextLayout::AddLine(const TextStyle& style, int first, int end, bool isWrapped) {
    float pen = 0, width = 0, largest = first == end ? style.size : 0;
    for (int i = first; i < end; ++i) {
        StyledCharacter& character = characters[i];
        character.position.x = pen;
        pen += character.advance;
        if (!isWrapped || !IsBlank(character.code)) width = pen;
        largest = std::max(largest, character.size);
    }
    const float height = largest * LineHeight;
    // The step down is taken from the previous line's height: at size 36 that is 45, so a spacing
    // of 2 puts the second top at -90.
    const float top = lines.empty() ? 0 : lines.back().box.YMax() - lines.back().box.height * style.lineSpacing;
    lines.push_back({first, end, {0, top - height, width, height}});
    size = {std::max(size.x, width), std::max(size.y, height - top)};
}

void TextLayout::Place(const TextStyle& style, Rect area) {
    while (style.truncates && lines.size() > 1 && -lines.back().box.y > area.height + Slack) lines.pop_back();
    characters.resize(lines.back().end);

    const int anchor = static_cast<int>(style.alignment);
    // Relies on the order of TextAnchor, three to a row: MiddleRight is 5, so across is 2 / 2 = 1
    // and down is 1 / 2 = 0.5.
    const float across = anchor % 3 / 2.0f, down = anchor / 3 / 2.0f;
    // The last box.y is minus the depth of the text, so the brackets hold the spare height.
    const float top = area.YMax() - (area.height + lines.back().box.y) * down;
    for (Line& line : lines) {
        line.box.x = area.x + (area.width - line.box.width) * across;
        line.box.y += top;
        const float baseline = line.box.y + line.box.height / LineHeight * Descent;
        for (int i = line.first; i < line.end; ++i) {
            characters[i].position = {line.box.x + characters[i].position.x, baseline};
        }
    }
}

int TextLayout::OffsetOf(int index) const {
    return index < static_cast<int>(characters.size()) ? characters[index].offset : textLength;
}

Rect TextLayout::CaretAt(int offset) const {
    for (const Line& line : lines) {
        for (int i = line.first; i < line.end; ++i) {
            // An offset inside a tag or inside a character of several bytes goes to the next
            // character after it.
            if (characters[i].offset >= offset) return {characters[i].position.x, line.box.y, 0, line.box.height};
        }
    }
    const Rect box = lines.empty() ? Rect() : lines.back().box;
    return {box.XMax(), box.y, 0, box.height};
}

int TextLayout::OffsetAt(Vector2 point) const {
    for (const Line& line : lines) {
        const bool isLast = &line == &lines.back();
        if (point.y < line.box.y && !isLast) continue;
        // Past a line's end the caret stays on that line, before its break.
        const int end = isLast ? line.end : line.end - 1;
        int i = line.first;
        while (i < end && point.x > characters[i].position.x + characters[i].advance / 2) ++i;
        return OffsetOf(i);
    }
    return 0;
}

}
