#pragma once

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Shows an unsigned number as a row of digit pictures, with thousands separators and at most one sign or unit mark.
/// The row runs from right to left: element 0 shows the ones. Every element is made with the screen; showing a number
/// only switches elements on and off and gives them pictures, so a screen may assign `Value` every frame. A number too
/// long for the elements shows all nines.
// TODO(widgets): derive from AlignedBox, with UICache elements, once the toolkit has it; until then the box aligns
// its row itself.
class NumberBox_NUVO : public ManagedUIComponent {
    COMPONENT(NumberBox_NUVO, ManagedUIComponent);

public:
    enum class ALIGN { LeftOrBottom, Center, RightOrTop, Fixed };

    uint32_t Value() const { return value; }
    /// Renders only a number that differs from the shown one, or the first.
    void SetValue(uint32_t number) {
        if (number != value || isFirst) ShowValue(number);
    }
    /// Renders always.
    void ShowValue(uint32_t number);

    const List<Ref<Engine::Sprite>>& Sprites() const { return sprites; }
    void SetSprites(List<Ref<Engine::Sprite>> value) { sprites = std::move(value); }

    int32_t SelectedMetarial() const { return selectedMaterial; }
    void SetSelectedMetarial(int32_t index) { SetMaterial(index); }
    /// Ignores an index outside the list.
    void SetMaterial(int32_t index);
    void SetMaterial(const Ref<Engine::Material>& material);
    static void SetMaterials(const Ref<Engine::Material>& material, const List<Handle<Engine::Image>>& elements);

    int32_t SelectedSign() const { return selectedSign; }
    /// Shows with the next number.
    void SetSelectedSign(int32_t index) { selectedSign = index; }
    Handle<Engine::Image> SelectedSignObject() const { return GetSign(selectedSign); }
    bool UseSign() const { return selectedSign >= 0 && selectedSign < signs.Count(); }
    int32_t SignCapacity() const { return signs.Count(); }
    const List<Handle<Engine::Image>>& Signs() const { return signs; }
    Handle<Engine::Image> GetSign(int32_t n) const { return signs.HasIndex(n) ? signs[n] : nullptr; }
    float SignPadding() const { return signPadding; }
    bool SignReversePosition() const { return signReversePosition; }
    float SignWidth() const;

    bool UseComma() const { return !commas.IsEmpty(); }
    int32_t CommaCapacity() const { return commas.Count(); }
    const List<Handle<Engine::Image>>& Commas() const { return commas; }
    Handle<Engine::Image> GetComma(int32_t n) const { return commas.HasIndex(n) ? commas[n] : nullptr; }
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
    int32_t Count() const { return valueCount + zeroCount; }
    const List<Handle<Engine::Image>>& Elements() const { return elems; }

    /// The length of the shown row, by which it is aligned.
    float ActualLength() const;
    /// The decimal digits of the number; 1 for 0.
    static int32_t CalcDigitCount(uint32_t value);

    void ResetCommas();
    void ResetSigns();
    /// Places digits, separators and signs from the right end.
    void SetupPositions();
    /// Aligns the row inside the box by its length.
    void UpdateAlignment();
    void SetSize(const Handle<Engine::Image>& graphic) const;

protected:
    virtual void SetSprite(const Handle<Engine::Image>& element, int32_t digit);

private:
    static float WidthOf(const Handle<Engine::Image>& element);
    static float XOf(const Handle<Engine::Image>& element);
    /// Puts an element's pivot and both anchors at one end of the row.
    static void Anchor(const Handle<Engine::Image>& element, float end);
    static void SetX(const Handle<Engine::Image>& element, float x);
    static void Show(const Handle<Engine::Image>& element, bool shown);
    float SignX(int32_t reference, float width) const;

    Handle<RectTransform> alignBase;
    List<Handle<Engine::Image>> elems;
    float spacing = 0;
    ALIGN align = ALIGN::Center;

    bool autoNativeSize = false;
    Vector2 numberScale = Vector2::One();
    bool isFixedInterval = true;
    // TODO(widgets): a SpritesComponent
    List<Ref<Engine::Sprite>> sprites;
    List<Ref<Engine::Material>> materials;
    int32_t selectedMaterial = -1;
    int32_t fillZero = 0;
    int32_t valueCount = 0;
    int32_t zeroCount = 0;
    List<Handle<Engine::Image>> commas;
    float commaSpacingBefore = 0;
    float commaSpacingAfter = 0;
    int32_t commaVisibleTerm = 3;
    List<Handle<Engine::Image>> signs;
    float signPadding = 0;
    bool signReversePosition = false;
    int32_t selectedSign = -1;
    bool isFirst = true;
    uint32_t value = 0;
};

}
