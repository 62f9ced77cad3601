#pragma once

#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "widgets/toolkit/layout/aligned_box.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// Shows an unsigned number as a row of digit pictures, with thousands separators and at most one sign or unit mark.
/// The row runs from right to left: element 0 shows the ones. Every element is made with the screen; showing a number
/// only switches elements on and off and gives them pictures, so a screen may assign `Value` every frame. A number too
/// long for the elements shows all nines. Unlike NumberBox, it can size each digit to its picture, lay the digits out
/// by their own widths, and switch materials.
class NumberBox_NUVO : public AlignedBox {
    COMPONENT(NumberBox_NUVO, AlignedBox);

public:
    uint32_t Value() const { return value; }
    /// Renders only a number that differs from the shown one, or the first.
    void SetValue(uint32_t number) {
        if (number != value || isFirst) ShowValue(number);
    }
    /// Renders always.
    void ShowValue(uint32_t number);

    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    void SetSprites(const Handle<SpritesComponent>& value) { sprites = value; }

    int32_t SelectedMetarial() const { return selectedMaterial; }
    void SetSelectedMetarial(int32_t index) { SetMaterial(index); }
    /// Ignores an index outside the list.
    void SetMaterial(int32_t index);
    void SetMaterial(const Ref<Engine::Material>& material);
    static void SetMaterials(const Ref<Engine::Material>& material, const List<Ref<UICache>>& elements);

    int32_t SelectedSign() const { return selectedSign; }
    /// Shows with the next number.
    void SetSelectedSign(int32_t index) { selectedSign = index; }
    Ref<UICache> SelectedSignObject() const { return GetSign(selectedSign); }
    bool UseSign() const { return signs.HasIndex(selectedSign); }
    int32_t SignCapacity() const { return signs.Count(); }
    const List<Ref<UICache>>& Signs() const { return signs; }
    Ref<UICache> GetSign(int32_t n) const { return signs.GetOrDefault(n); }
    float SignPadding() const { return signPadding; }
    bool SignReversePosition() const { return signReversePosition; }
    float SignWidth() const;

    bool UseComma() const { return !commas.IsEmpty(); }
    int32_t CommaCapacity() const { return commas.Count(); }
    const List<Ref<UICache>>& Commas() const { return commas; }
    Ref<UICache> GetComma(int32_t n) const { return commas.GetOrDefault(n); }
    float CommaSpacingBefore() const { return commaSpacingBefore; }
    float CommaSpacingAfter() const { return commaSpacingAfter; }
    int32_t CommaVisibleTerm() const { return commaVisibleTerm; }
    float CommaWidth() const;
    float NumberWidth() const;

    int32_t FillZero() const { return fillZero; }
    int32_t ValueCount() const { return valueCount; }
    void SetValueCount(int32_t count) { valueCount = count; }
    int32_t ZeroCount() const { return zeroCount; }
    void SetZeroCount(int32_t count) { zeroCount = count; }

    /// The digit elements in use.
    int Count() const override { return valueCount + zeroCount; }
    /// The length of the shown row, by which it is aligned.
    float ActualLength() const override;
    /// Places digits, separators and signs from the right end.
    void SetupPositions() override;
    /// The decimal digits of the number; 1 for 0.
    static int32_t CalcDigitCount(uint32_t value);

    void ResetCommas();
    void ResetSigns();
    void SetSize(const Handle<Engine::Graphic>& graphic) const;

protected:
    virtual void SetSprite(const Ref<UICache>& element, int32_t digit);

private:
    static float WidthOf(const Ref<UICache>& element);
    static float XOf(const Ref<UICache>& element);
    static void SetX(const Ref<UICache>& element, float x);
    static void Show(const Ref<UICache>& element, bool shown);
    float SignX(int32_t reference, float width) const;

    bool autoNativeSize = false;
    Vector2 numberScale = Vector2::One();
    bool isFixedInterval = true;
    Handle<SpritesComponent> sprites;
    List<Ref<Engine::Material>> materials;
    int32_t selectedMaterial = -1;
    int32_t fillZero = 0;
    int32_t valueCount = 0;
    int32_t zeroCount = 0;
    List<Ref<UICache>> commas;
    float commaSpacingBefore = 0;
    float commaSpacingAfter = 0;
    int32_t commaVisibleTerm = 3;
    List<Ref<UICache>> signs;
    float signPadding = 0;
    bool signReversePosition = false;
    int32_t selectedSign = -1;
    bool isFirst = true;
    uint32_t value = 0;
};

}
