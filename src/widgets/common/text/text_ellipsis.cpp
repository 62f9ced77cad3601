/*
 * Shows a text whole at first and replaces it a frame later with a version cut to the width. The
 * whole text stays in `originValue`, and each new cut starts from it, so a wider rectangle brings
 * characters back. SetText is the one entry: enabling and resizing go through it again.
 */
#include "widgets/common/text/text_ellipsis.h"

#include <cmath>

#include "engine/scene/rect_transform.h"
#include "runtime/text/utf8.h"

namespace Program::View::Extensions {

void TextEllipsis::SetText(std::string_view text) {
    // The view may be of originValue itself.
    const std::string value(text);
    originValue = value;
    Text::SetText(value);
    // An older cut still waiting for its frame would overwrite the new text.
    StopTask(converting);
    if (value.empty()) return;
    if (IsRichText() || IsBestFit() || GetHorizontalOverflow() != Engine::HorizontalOverflow::Overflow) return;
    if (GetNode() && GetNode()->IsActiveInHierarchy()) {
        converting = StartTask(Convert(originValue));
    } else {
        // An inactive node starts no task; OnEnable makes up for it.
        delayConvert = true;
    }
}

Task TextEllipsis::Convert(std::string value) {
    // The rectangle may still be settling in the frame of the change.
    co_await NextFrame();
    // Calls the base directly, since the own SetText would store the cut text as the original and
    // start another cut.
    Text::SetText(Cut(value, Placement().Size().x));
}

int TextEllipsis::Advance(char32_t character) const {
    return static_cast<int>(std::lround(GetFont()->Advance(character, static_cast<float>(FontSize()), GetFontStyle())));
}

std::string TextEllipsis::Cut(const std::string& value, float width) const {
    return Cut(value, width, [this](char32_t character) { return Advance(character); });
}

// Works on decoded characters, so a cut never splits a UTF-8 sequence. With advances of 10, dots
// of 5 and width 48, "ABCDEF" overflows at its fifth character with sum 50. The room beside the
// dots is 33, the excess of 17 falls to 7 and then to -3, and "ABC..." remains.
std::string TextEllipsis::Cut(const std::string& value, float width, const std::function<int(char32_t)>& advance) {
    const std::u32string characters = DecodeUtf8(value);
    std::vector<int> advances;
    for (const char32_t character : characters) advances.push_back(advance(character));
    int sum = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        sum += advances[i];
        if (static_cast<float>(sum) <= width) continue;
        const int room = static_cast<int>(std::floor(width - 3.0f * static_cast<float>(advance(U'.'))));
        int excess = sum - room;
        size_t kept = i;
        while (true) {
            excess -= advances[kept];
            // Where not even one character fits, the dots stand alone, whatever their width.
            if (excess < 0 || kept == 0) break;
            --kept;
        }
        return EncodeUtf8(std::u32string_view(characters).substr(0, kept)) + std::string(Dots);
    }
    return value;
}

void TextEllipsis::OnEnable() {
    Text::OnEnable();
    // A text from the file was never set through SetText.
    if (originValue.empty() && !GetText().empty()) return SetText(std::string(GetText()));
    // The flag is cleared before SetText, which may set it again.
    if (!std::exchange(delayConvert, false)) return;
    SetText(originValue);
}

void TextEllipsis::OnRectChanged() {
    Text::OnRectChanged();
    if (!originValue.empty()) SetText(originValue);
}

REGISTER_COMPONENT(TextEllipsis);

}
