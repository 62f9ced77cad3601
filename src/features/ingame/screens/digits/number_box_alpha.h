#pragma once

#include "engine/render/material.h"
#include "features/ingame/screens/digits/aligned_box_alpha.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame::Unit {

/// An unsigned number in sprite digits that come and go by alpha: the combo, the scores and the points that fly in
/// for every note. Element 0 is the ones digit. It pads with zeros, shows a separator every `commaVisibleTerm` digits
/// and one of its signs, and can swap the material of every image. A number too long for the box shows all nines.
/// Writing a number is sprite swaps and alpha writes: no allocation, no text layout.
class NumberBoxAlpha : public AlignedBoxAlpha {
    COMPONENT(NumberBoxAlpha, AlignedBoxAlpha);

public:
    const Handle<Extension::Lumo3D::UI::SpritesComponent>& Sprites() const { return sprites; }
    void SetSprites(Handle<Extension::Lumo3D::UI::SpritesComponent> list) { sprites = std::move(list); }

    uint32_t Value() const { return value; }
    /// Only a different value, or the very first, does any work.
    void SetValueGuarded(uint32_t newValue) {
        if (isFirst || newValue != value) SetValue(newValue);
    }
    void SetValue(uint32_t newValue);

    /// An index outside the list is ignored.
    void SetMaterial(int index);
    void SetMaterial(const Ref<Material>& material);
    int SelectedMetarial() const { return selectedMaterial; }
    static void SetMaterials(const Ref<Material>& material, const List<Element>& list);

    float NumberWidth() const;
    /// The image at its sprite's native size, times `numberScale`.
    void SetSize(const Handle<Graphic>& graphic) const;
    int FillZero() const { return fillZero; }
    void SetFillZero(int value) { fillZero = value; }
    int ValueCount() const { return valueCount; }
    int ZeroCount() const { return zeroCount; }
    int Count() const override { return valueCount + zeroCount; }

    const List<Element>& Commas() const { return commas; }
    int CommaCapacity() const { return commas.Count(); }
    bool UseComma() const { return CommaCapacity() > 0; }
    Element GetComma(int n) const { return commas.GetOrDefault(n); }
    float CommaWidth() const;
    float CommaSpacingBefore() const { return commaSpacingBefore; }
    float CommaSpacingAfter() const { return commaSpacingAfter; }
    int CommaVisibleTerm() const { return commaVisibleTerm; }

    const List<Element>& Signs() const { return signs; }
    int SignCapacity() const { return signs.Count(); }
    Element GetSign(int n) const { return signs.GetOrDefault(n); }
    bool UseSign() const { return signs.HasIndex(selectedSign); }
    Element SelectedSignObject() const { return UseSign() ? signs[selectedSign] : nullptr; }
    float SignWidth() const;
    float SignPadding() const { return signPadding; }
    bool SignReversePosition() const { return signReversePosition; }
    int SelectedSign() const { return selectedSign; }
    /// Shown at the next write.
    void SetSelectedSign(int sign) { selectedSign = sign; }

    /// 1 for 0.
    static int CalcDigitCount(uint32_t number);

    float ActualLength() const override;
    void SetupPositions() override;

protected:
    void OnCreate() override;
    virtual void SetSprite(const Element& element, uint32_t digit);

private:
    void ShowDigit(int place, uint32_t digit);
    void ResetCommas();
    void ResetSigns();
    /// Where the sign stands against its digit.
    float SignX(const Element& reference, float width) const;

    bool autoNativeSize = false;
    Vector2 numberScale{1, 1};
    bool isFixedInterval = true;
    Handle<Extension::Lumo3D::UI::SpritesComponent> sprites;
    List<Ref<Material>> materials;
    int selectedMaterial = -1;
    int fillZero = 0;
    int valueCount = 0;
    int zeroCount = 0;
    List<Element> commas;
    float commaSpacingBefore = 0;
    float commaSpacingAfter = 0;
    int commaVisibleTerm = 3;
    List<Element> signs;
    float signPadding = 0;
    bool signReversePosition = false;
    int selectedSign = -1;
    bool isFirst = true;
    uint32_t value = 0;
};

}
