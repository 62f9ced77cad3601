#pragma once

#include "widgets/toolkit/layout/aligned_box.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// A text drawn with one sprite a character: character i of `indexes` is sprite i of `sprites`. Each drawable
/// character takes the next free element at its sprite's native size; spaces and characters outside the table take
/// `spaceWidth` of room and no element. The text runs leftwards from the align base's origin, so with elements whose
/// pivots are at their right edges it reads left to right.
class ImageTextBox : public AlignedBox {
    COMPONENT(ImageTextBox, AlignedBox);

public:
    /// One character of the text: its place in the table (-1 for a blank) and its element (-1 for none).
    struct Index {
        int spriteIndex = -1;
        int elemIndex = -1;

        static constexpr Index None() { return {-2, -2}; }
        bool IsNone() const { return spriteIndex == -2; }
        bool operator==(const Index&) const = default;
    };

    /// A nudge for one character, and more room after it.
    struct OverrideLayout {
        char32_t Character() const;
        float GetActualSpacing(float originSpacing) const { return originSpacing + addSpacing; }
        std::string ToString() const;

        std::string character;
        Vector2 offset;
        float addSpacing = 0;
        STRUCT_FIELDS(character, offset, addSpacing);
    };

    std::string Text() const;
    /// Only other characters, or the very first text, are laid out.
    void SetTextIfChanged(std::string_view text);
    /// Characters beyond the elements are dropped from the end.
    void SetText(std::string_view text);
    void ClearText();

    /// `index` is a character's place in the text; one at or past its end appends. Each lays out once.
    bool AddChar(char32_t character, int index);
    int AddString(std::string_view text, int index);
    bool RemoveChar(int index);
    int RemoveString(int index, int count);

    int FindIndex(char32_t character) const;
    bool IsValidChar(char32_t character) const { return FindIndex(character) != -1; }
    /// Null when it has none. Never keep the pointer.
    const OverrideLayout* GetLayout(char32_t character) const;
    /// The table's character, a space for a blank, or 0 outside the text.
    char32_t GetChar(int index) const;
    Index GetIndexData(int index) const { return indexBuffer.GetOrDefault(index, Index::None()); }
    const List<Index>& IndexBuffer() const { return indexBuffer; }

    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    const std::string& Indexes() const { return indexes; }
    void SetIndexes(std::string value);
    float SpaceWidth() const { return spaceWidth; }
    const List<OverrideLayout>& OverrideLayouts() const { return overrideLayouts; }

    float ActualLength() const override { return width; }
    float GetSpacingAt(int index) const override;
    int Count() const override { return static_cast<int>(keepText.size()); }
    float GetLengthAt(int index) const override;

    void OnCreate() override;

protected:
    /// Puts the sprite on the element at its native size.
    virtual void SetSprite(const Ref<UICache>& element, int spriteIndex);
    void OnRebuild() override;

private:
    bool Append(char32_t character, int index);
    void Remove(int index);
    /// Gives the drawable characters their elements in text order again.
    void Renumber();
    void UpdateElements();

    Handle<SpritesComponent> sprites;
    std::string indexes;
    float spaceWidth = 0;
    List<OverrideLayout> overrideLayouts;
    float width = 0;
    std::u32string sb;
    std::u32string keepText;
    bool isFirst = true;
    List<Index> indexBuffer;
    int lastElemIndex = 0;
    std::u32string table;
};

/// Shows an unsigned number in Roman numerals, the thousands above 3999 in parentheses: 12,345 is (XII)CCCXLV. Its
/// sprites stand for "IVXLCDM()"; values above 3,999,999 show as that.
class RomanNumeralBox : public ImageTextBox {
    COMPONENT(RomanNumeralBox, ImageTextBox);

public:
    static constexpr std::string_view romanIndexes = "IVXLCDM()";

    uint32_t Value() const;
    void SetValue(uint32_t value);
    void ResetRomanIndexes() { SetIndexes(std::string(romanIndexes)); }

private:
    void AddNumerals(uint32_t value);
};

}
