/*
 * Lays out text as sprites, one element for each character found in the table. Edits go through
 * Append and Remove, which change the working text and the index buffer together; UpdateElements
 * then copies the working text to the kept text and places everything from the last character
 * leftwards. Text, Count and the spacing read the kept text, so they follow an edit only after
 * that layout. The Roman numeral box builds its number from the same calls.
 */
#include "widgets/toolkit/text/image_text_box.h"

#include "foundation/text/roman_numerals.h"
#include "runtime/format.h"
#include "runtime/text/utf8.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ImageTextBox, sprites, indexes, spaceWidth, Optional(overrideLayouts));
REGISTER_COMPONENT(RomanNumeralBox);

char32_t ImageTextBox::OverrideLayout::Character() const {
    std::string_view rest = character;
    return rest.empty() ? 0 : TakeCharacter(rest);
}

std::string ImageTextBox::OverrideLayout::ToString() const {
    return Format("char:{0}, offset:{1} {2}, addSpacing:{3}", character, offset.x, offset.y, addSpacing);
}

void ImageTextBox::OnCreate() {
    Base::OnCreate();
    // Decoded to whole characters, so that a place in the table is a sprite index even where a
    // character takes several bytes.
    table = DecodeUtf8(indexes);
}

void ImageTextBox::SetIndexes(std::string value) {
    indexes = std::move(value);
    table = DecodeUtf8(indexes);
}

std::string ImageTextBox::Text() const { return EncodeUtf8(keepText); }

void ImageTextBox::SetTextIfChanged(std::string_view text) {
    // The kept text starts out empty, so without the flag a first empty text would count as
    // unchanged.
    if (!isFirst && DecodeUtf8(text) == keepText) return;
    SetText(text);
}

void ImageTextBox::SetText(std::string_view text) {
    isFirst = false;
    ClearText();
    if (ElementsCount() == 0 || text.empty()) return;
    for (char32_t character : DecodeUtf8(text)) {
        // The first character that finds no element ends the text, even if blanks that need none
        // would follow.
        if (!Append(character, static_cast<int>(sb.size()))) break;
    }
    UpdateElements();
}

void ImageTextBox::ClearText() {
    indexBuffer.Clear();
    sb.clear();
    keepText.clear();
    lastElemIndex = 0;
    width = 0;
    ShowElems(ElementsCount(), false);
}

bool ImageTextBox::Append(char32_t character, int index) {
    Index entry;
    if (character != U' ') entry.spriteIndex = FindIndex(character);
    if (entry.spriteIndex != -1) {
        // Refused before anything is changed, so the buffer and the working text stay the same
        // length. Blanks skip this test and always fit.
        if (lastElemIndex >= ElementsCount()) return false;
        entry.elemIndex = lastElemIndex++;
    }
    index = std::max(index, 0);
    if (index >= static_cast<int>(sb.size())) {
        indexBuffer.Add(entry);
        sb.push_back(character);
        return true;
    }
    indexBuffer.Insert(index, entry);
    sb.insert(sb.begin() + index, character);
    // Inserting 2 into "13" gives it element 2, the next free one; renumbering makes the elements
    // 0, 1, 2 in text order.
    Renumber();
    return true;
}

void ImageTextBox::Remove(int index) {
    // Only the count of used elements drops here. Renumbering closes the gap, so the element set
    // free is the last one used.
    if (indexBuffer[index].elemIndex != -1) --lastElemIndex;
    indexBuffer.RemoveAt(index);
    sb.erase(sb.begin() + index);
    Renumber();
}

void ImageTextBox::Renumber() {
    int next = 0;
    for (Index& entry : indexBuffer) {
        if (entry.elemIndex != -1) entry.elemIndex = next++;
    }
}

bool ImageTextBox::AddChar(char32_t character, int index) {
    if (!Append(character, index)) return false;
    UpdateElements();
    return true;
}

int ImageTextBox::AddString(std::string_view text, int index) {
    int taken = 0;
    for (char32_t character : DecodeUtf8(text)) {
        // A refused character is skipped and does not advance the place, so those taken stay side
        // by side. Unlike in SetText, later blanks still get in.
        if (Append(character, std::max(index, 0) + taken)) ++taken;
    }
    UpdateElements();
    return taken;
}

bool ImageTextBox::RemoveChar(int index) {
    if (!indexBuffer.HasIndex(index)) return false;
    Remove(index);
    UpdateElements();
    return true;
}

int ImageTextBox::RemoveString(int index, int count) {
    int removed = 0;
    // Runs backwards, because each removal shifts the characters behind it and would spoil the
    // places still to come.
    for (int i = index + count - 1; i >= index; --i) {
        if (!indexBuffer.HasIndex(i)) continue;
        Remove(i);
        ++removed;
    }
    UpdateElements();
    return removed;
}

int ImageTextBox::FindIndex(char32_t character) const {
    const size_t found = table.find(character);
    return found == std::u32string::npos ? -1 : static_cast<int>(found);
}

const ImageTextBox::OverrideLayout* ImageTextBox::GetLayout(char32_t character) const {
    for (const OverrideLayout& layout : overrideLayouts) {
        if (layout.Character() == character) return &layout;
    }
    return nullptr;
}

char32_t ImageTextBox::GetChar(int index) const {
    if (!indexBuffer.HasIndex(index)) return 0;
    const int spriteIndex = indexBuffer[index].spriteIndex;
    return spriteIndex < 0 || spriteIndex >= static_cast<int>(table.size()) ? U' ' : table[spriteIndex];
}

float ImageTextBox::GetLengthAt(int index) const {
    if (!indexBuffer.HasIndex(index)) return 0;
    const Index entry = indexBuffer[index];
    return entry.spriteIndex == -1 ? spaceWidth : AlignedBox::GetLengthAt(entry.elemIndex);
}

float ImageTextBox::GetSpacingAt(int index) const {
    if (index < 0 || index >= Count()) return 0;
    if (indexBuffer[index].spriteIndex == -1) return spacing;
    const OverrideLayout* layout = GetLayout(keepText[index]);
    return layout ? layout->GetActualSpacing(spacing) : spacing;
}

void ImageTextBox::SetSprite(const Ref<UICache>& element, int spriteIndex) {
    if (!element->GetGraphic() || !sprites) return;
    if (UIExtension::TrySetSprite(element->GetGraphic(), (*sprites)[spriteIndex]))
        element->GetGraphic()->SetNativeSize();
}

void ImageTextBox::UpdateElements() {
    keepText = sb;
    width = 0;
    // All elements are hidden first, so that those a shorter text no longer needs stay hidden; the
    // loop shows the others again.
    ShowElems(ElementsCount(), false);
    // The width so far is the distance from the origin: with sprites 20 wide and a spacing of 2,
    // "12" puts 2 at 0 and 1 at -22, and the width ends at 42.
    for (int i = static_cast<int>(keepText.size()) - 1; i >= 0; --i) {
        const Index entry = indexBuffer[i];
        if (entry.spriteIndex == -1) {
            width += spaceWidth;
        } else if (const Ref<UICache> element = GetElement(entry.elemIndex); UICache::IsUsable(element)) {
            SetSprite(element, entry.spriteIndex);
            const OverrideLayout* layout = GetLayout(keepText[i]);
            const Vector2 offset = layout ? layout->offset : Vector2();
            if (const auto& rect = element->CachedRectTransform())
                rect->SetAnchoredPosition({offset.x - width, offset.y});
            if (!element->IsActivated()) element->SetActive(true);
            // The base version is named because it takes an element's index; the override here
            // takes a character's place in the text, which differs once there are blanks.
            width += AlignedBox::GetLengthAt(entry.elemIndex);
        }
        // A character's spacing lies on its left, between it and the one before, so the first
        // character adds none.
        if (i > 0) width += GetSpacingAt(i);
    }
    UpdateAlignment();
}

// Text returns a new string, so clearing the kept text inside SetText does not touch what is being
// laid out.
void ImageTextBox::OnRebuild() { SetText(Text()); }

uint32_t RomanNumeralBox::Value() const {
    const std::string text = Text();
    return text.empty() ? 0 : static_cast<uint32_t>(RomanNumerals::ToInt(text));
}

void RomanNumeralBox::AddNumerals(uint32_t value) {
    const std::string_view groups[] = {
        RomanNumerals::ThouLetters[value / 1000 % 4], RomanNumerals::HundLetters[value / 100 % 10],
        RomanNumerals::TensLetters[value / 10 % 10], RomanNumerals::OnesLetters[value % 10]};
    for (std::string_view group : groups) {
        // AddString lays out each group, which brings Count up to date, so the next group lands at
        // the end.
        if (!group.empty()) AddString(group, Count());
    }
}

void RomanNumeralBox::SetValue(uint32_t value) {
    ClearText();
    // The cap keeps the part in parentheses at 3999 or less, the most that the thousands digit,
    // taken modulo 4, can express.
    value = std::min<uint32_t>(value, 3'999'999);
    if (value > 3999) {
        AddChar(U'(', Count());
        AddNumerals(value / 1000);
        AddChar(U')', Count());
        // 12,345 puts 12 in parentheses above and leaves 345 for the call below.
        value %= 1000;
    }
    AddNumerals(value);
}

}
