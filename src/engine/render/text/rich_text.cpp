/*
 * Turns marked-up UTF-8 text into a flat list of characters, each with the size, style and colour
 * in force where it stands. ReadRichText walks the text once and offers what stands in angle
 * brackets to Tags; what Tags accepts is swallowed and changes its state, and what it refuses is
 * read as ordinary characters. Tags keeps one stack for each kind of tag, so kinds may overlap: b
 * may close before an i that was opened inside it.
 */
#include "engine/render/text/rich_text.h"

#include <array>

#include "runtime/text/parse_number.h"
#include "runtime/text/utf8.h"

namespace Engine {

namespace {

constexpr size_t LongestTag = 32;
constexpr float LargestSize = 500;

std::string_view Unpadded(std::string_view text) {
    const size_t first = text.find_first_not_of(" \"'");
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(" \"'") - first + 1);
}

/// The values of one kind of tag that are open. Deeper nesting than it can hold is left in the text.
template <class T>
class OpenTags {
public:
    bool Open(std::optional<T> value) {
        if (!value || count == values.size()) return false;
        values[count++] = *value;
        return true;
    }
    bool Close() { return count > 0 && count-- > 0; }
    std::optional<T> Innermost() const { return count > 0 ? std::optional(values[count - 1]) : std::nullopt; }

private:
    std::array<T, 8> values{};
    size_t count = 0;
};

struct Tags {
    /// `tag` is what stands between the angle brackets. False when it is no tag of ours.
    bool Apply(std::string_view tag) {
        if (tag == "b" || tag == "i") return (tag == "b" ? bold : italic).Open(true);
        if (tag == "/b" || tag == "/i") return (tag == "/b" ? bold : italic).Close();
        if (tag == "/color") return color.Close();
        if (tag == "/size") return size.Close();

        const size_t equals = tag.find('=');
        if (equals == tag.npos) return false;
        const std::string_view name = Unpadded(tag.substr(0, equals)), value = Unpadded(tag.substr(equals + 1));
        if (name == "color") return color.Open(Color::Parse(value));
        const auto number = name == "size" ? TryParseNumber<float>(value) : std::nullopt;
        // A size must be above zero, and one over 500 is cut to 500 rather than refused.
        return number && *number > 0 && size.Open(std::min(*number, LargestSize));
    }

    FontStyle Over(FontStyle base) const {
        // Only true is ever opened for bold and italic, so it is enough that a value is open. A
        // tag can add to the base style but not take from it.
        const bool isBold = IsBold(base) || bold.Innermost(), isItalic = IsItalic(base) || italic.Innermost();
        if (isItalic) return isBold ? FontStyle::BoldAndItalic : FontStyle::Italic;
        return isBold ? FontStyle::Bold : FontStyle::Normal;
    }

    OpenTags<Color32> color;
    OpenTags<float> size;
    OpenTags<bool> bold, italic;
};

}

void ReadRichText(std::string_view text, const TextStyle& style, std::vector<StyledCharacter>& characters) {
    characters.clear();
    Tags tags;
    for (std::string_view rest = text; !rest.empty();) {
        // The closing bracket must lie within the first 32 bytes, so a stray '<' costs a short
        // search, not one through the whole text.
        const size_t close = style.richText && rest[0] == '<' ? rest.substr(0, LongestTag).find('>') : rest.npos;
        if (close != rest.npos && tags.Apply(rest.substr(1, close - 1))) {
            rest.remove_prefix(close + 1);
            continue;
        }
        // Taken before TakeCharacter moves rest on. Tags count towards offsets: after an opening b
        // tag the first character lies at 3.
        const int offset = static_cast<int>(text.size() - rest.size());
        const std::optional<float> tagged = tags.size.Innermost();
        characters.push_back({.code = TakeCharacter(rest),
                              .offset = offset,
                              .size = tagged ? *tagged * style.tagScale : style.size,
                              .style = tags.Over(style.fontStyle),
                              .color = tags.color.Innermost()});
    }
}

}
