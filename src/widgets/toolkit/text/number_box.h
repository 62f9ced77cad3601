#pragma once

#include "widgets/toolkit/layout/aligned_box.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// An unsigned number in sprite digits. The elements are the digit places, placed in the file with their pivots at
/// their right edges: element 0 is the ones digit. The box switches places on and off, pads with zeros, shows a
/// separator every `commaVisibleTerm` digits and one of its signs, and aligns the row. A number too long for the box
/// shows all nines.
class NumberBox : public AlignedBox {
    COMPONENT(NumberBox, AlignedBox);

public:
    uint32_t Value() const { return value; }
    /// Only a different value, or the very first one, is shown.
    void SetValueIfChanged(uint32_t newValue) {
        if (isFirst || newValue != value) SetValue(newValue);
    }
    void SetValue(uint32_t newValue);
    bool HasValue() const { return !isFirst; }

    int Count() const override { return valueCount + zeroCount; }
    int ValueCount() const { return valueCount; }
    int ZeroCount() const { return zeroCount; }
    int FillZero() const { return fillZero; }
    /// The width of element 0; every place is taken to be as wide.
    float NumberWidth() const;

    bool UseComma() const { return !commas.IsEmpty(); }
    int CommaCapacity() const { return commas.Count(); }
    float CommaWidth() const;
    Ref<UICache> GetComma(int n) const { return commas.GetOrDefault(n); }
    const List<Ref<UICache>>& Commas() const { return commas; }
    float CommaSpacingBefore() const { return commaSpacingBefore; }
    float CommaSpacingAfter() const { return commaSpacingAfter; }
    int CommaVisibleTerm() const { return commaVisibleTerm; }

    bool UseSign() const { return signs.HasIndex(selectedSign); }
    float SignWidth() const;
    int SignCapacity() const { return signs.Count(); }
    const List<Ref<UICache>>& Signs() const { return signs; }
    Ref<UICache> GetSign(int n) const { return signs.GetOrDefault(n); }
    Ref<UICache> SelectedSignObject() const { return GetSign(selectedSign); }
    float SignPadding() const { return signPadding; }
    bool SignReversePosition() const { return signReversePosition; }
    int SelectedSign() const { return selectedSign; }
    void SetSelectedSign(int sign);
    bool FixSignPosition() const { return fixSignPosition; }
    void SetFixSignPosition(bool fix) { fixSignPosition = fix; }
    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    void SetSprites(const Handle<SpritesComponent>& list) { sprites = list; }

    /// 1 for 0.
    static int CalcDigitCount(uint32_t number);

    float ActualLength() const override;

protected:
    /// Puts the digit's sprite on the element.
    virtual void SetSprite(const Ref<UICache>& element, int digit);
    void OnRebuild() override;

private:
    void ResetCommas();
    void ResetSigns();
    void ShowDigit(int place, int digit);

    bool autoNativeSize = false;
    Handle<SpritesComponent> sprites;
    int fillZero = 0;
    int valueCount = 0;
    int zeroCount = 0;
    List<Ref<UICache>> commas;
    float commaSpacingBefore = 0;
    float commaSpacingAfter = 0;
    int commaVisibleTerm = 3;
    List<Ref<UICache>> signs;
    float signPadding = 0;
    bool signReversePosition = false;
    int selectedSign = -1;
    bool isFirst = true;
    uint32_t value = 0;
    bool fixSignPosition = false;
};

}
