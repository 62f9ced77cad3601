#pragma once

#include <algorithm>

#include "engine/render/material.h"
#include "widgets/toolkit/graphics/ui_extension.h"
#include "widgets/toolkit/layout/aligned_box.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Extension::Lumo3D::UI {

/// An unsigned number in sprite digits on an aligned box `Box`, whose `IsShown` and `SetShown` say how a digit, a
/// separator or a sign comes and goes. The elements are the digit places: element 0 is the ones digit. Writing pads
/// with zeros up to `fillZero` places, and a number too long for the box shows all nines; it only switches places and
/// gives them sprites, so a screen may write every frame. What follows a write is the concrete box's
/// `OnValueWritten`. The concrete box registers the fields it reads from files.
template <class Box>
class NumberBoxOf : public Box {
public:
    using Element = typename Box::Element;

    uint32_t Value() const { return value; }
    bool HasValue() const { return !isFirst; }

    int Count() const override { return valueCount + zeroCount; }
    int ValueCount() const { return valueCount; }
    int ZeroCount() const { return zeroCount; }
    int FillZero() const { return fillZero; }
    void SetFillZero(int places) { fillZero = places; }
    /// The width of element 0; with a fixed interval every place is taken to be as wide.
    float NumberWidth() const { return WidthOf(this->GetElement(0)); }

    bool UseComma() const { return !commas.IsEmpty(); }
    int CommaCapacity() const { return commas.Count(); }
    float CommaWidth() const { return WidthOf(GetComma(0)); }
    Element GetComma(int n) const { return commas.GetOrDefault(n); }
    const List<Element>& Commas() const { return commas; }
    float CommaSpacingBefore() const { return commaSpacingBefore; }
    float CommaSpacingAfter() const { return commaSpacingAfter; }
    int CommaVisibleTerm() const { return commaVisibleTerm; }

    bool UseSign() const { return signs.HasIndex(selectedSign); }
    float SignWidth() const { return UseSign() ? WidthOf(SelectedSignObject()) : 0; }
    int SignCapacity() const { return signs.Count(); }
    const List<Element>& Signs() const { return signs; }
    Element GetSign(int n) const { return signs.GetOrDefault(n); }
    Element SelectedSignObject() const { return GetSign(selectedSign); }
    float SignPadding() const { return signPadding; }
    bool SignReversePosition() const { return signReversePosition; }
    int SelectedSign() const { return selectedSign; }
    const Handle<SpritesComponent>& Sprites() const { return sprites; }
    void SetSprites(const Handle<SpritesComponent>& list) { sprites = list; }

    /// An index outside the list is ignored.
    void SetMaterial(int index) {
        if (!materials.HasIndex(index)) return;
        SetMaterial(materials[index]);
        selectedMaterial = index;
    }
    void SetMaterial(const Ref<Engine::Material>& material) {
        SetMaterials(material, this->elems);
        SetMaterials(material, commas);
        SetMaterials(material, signs);
    }
    int SelectedMetarial() const { return selectedMaterial; }
    static void SetMaterials(const Ref<Engine::Material>& material, const List<Element>& list) {
        for (const Element& element : list) {
            if (element && element->GetGraphic()) element->GetGraphic()->SetMaterial(material);
        }
    }
    /// The image at its sprite's native size, times `numberScale`.
    void SetSize(const Handle<Engine::Graphic>& graphic) const {
        if (!graphic) return;
        graphic->SetNativeSize();
        const Handle<RectTransform> rect = graphic->GetTransform();
        const Vector2 size = rect->SizeDelta();
        rect->SetSizeDelta({size.x * numberScale.x, size.y * numberScale.y});
    }

    /// 1 for 0.
    static int CalcDigitCount(uint32_t number) {
        int digits = 1;
        for (; number >= 10; number /= 10) ++digits;
        return digits;
    }

    float ActualLength() const override {
        const int count = Count();
        if (count < 1) return 0;
        float length = 0;
        if (isFixedInterval) {
            length = static_cast<float>(count) * NumberWidth();
        } else {
            for (int i = 0; i < count; ++i) length += WidthOf(this->GetElement(i));
        }
        length += static_cast<float>(count - 1) * this->spacing;
        if (UseComma() && commaVisibleTerm > 0) {
            const int shown = std::clamp((count - 1) / commaVisibleTerm, 0, CommaCapacity());
            length += static_cast<float>(shown) * (CommaWidth() + commaSpacingBefore + commaSpacingAfter);
        }
        if (UseSign()) length += SignWidth() + signPadding;
        return length;
    }

protected:
    /// Shows the number whether or not it is the one shown.
    void WriteValue(uint32_t newValue) {
        isFirst = false;
        const int places = this->ElementsCount();
        if (places == 0) {
            value = 0;
            valueCount = zeroCount = 0;
            OnValueWritten();
            return;
        }
        value = newValue;
        valueCount = CalcDigitCount(value);
        zeroCount = 0;
        if (valueCount > places) {
            // The largest number the box can show.
            valueCount = places;
            value = 0;
            for (int place = 0; place < places; ++place) {
                ShowDigit(place, 9);
                value = value * 10 + 9;
            }
            OnValueWritten();
            return;
        }
        // Zeros never run past the places there are.
        if (valueCount < places && fillZero > 0) zeroCount = std::max(std::min(fillZero, places) - valueCount, 0);
        for (int place = Count(); place < places; ++place) {
            if (this->elems[place]) Box::SetShown(this->elems[place], false);
        }
        uint32_t rest = value;
        for (int place = 0; place < valueCount; ++place, rest /= 10) ShowDigit(place, static_cast<int>(rest % 10));
        for (int place = valueCount; place < Count(); ++place) ShowDigit(place, 0);
        OnValueWritten();
    }
    virtual void OnValueWritten() = 0;

    /// Puts the digit's sprite on the element; with a free interval the place takes the sprite's size afterwards.
    virtual void SetSprite(const Element& element, int digit) {
        const Handle<Engine::Graphic>& graphic = element->GetGraphic();
        if (!graphic || !sprites) return;
        const Ref<SpriteCache> sprite = (*sprites)[digit];
        if (isFixedInterval) {
            if (autoNativeSize) SetSize(graphic);
            if (sprite) UIExtension::TrySetSprite(graphic, sprite);
        } else {
            if (sprite) UIExtension::TrySetSprite(graphic, sprite);
            if (autoNativeSize) SetSize(graphic);
        }
    }

    /// A separator after every `commaVisibleTerm` shown places.
    void ResetCommas() {
        for (int i = 0; i < commas.Count(); ++i) {
            if (UICache::IsUsable(commas[i])) Box::SetShown(commas[i], (i + 1) * commaVisibleTerm < Count());
        }
    }
    /// Shows the selected sign alone. Gives the shown place it stands against: the ones with `signReversePosition`,
    /// the highest otherwise; empty when there is no sign or no such place.
    Element ResetSignVisibility() {
        const Element selected = SelectedSignObject();
        for (const Element& sign : signs) {
            if (UICache::IsUsable(sign)) Box::SetShown(sign, sign == selected);
        }
        if (!UICache::IsUsable(selected)) return nullptr;
        const Element reference = this->GetElement(signReversePosition || Count() == 0 ? 0 : Count() - 1);
        return UICache::IsUsable(reference) ? reference : nullptr;
    }
    /// Where the sign stands against its digit.
    float SignX(const Element& reference, float width) const {
        const float x = reference->CachedRectTransform()->AnchoredPosition().x;
        return signReversePosition ? x + signPadding : x - signPadding - width;
    }
    /// The signs beside the digits: with a free interval, each place as wide as its picture.
    void ResetSignsBesideDigits() {
        const Element reference = ResetSignVisibility();
        if (!reference) return;
        SetX(SelectedSignObject(), SignX(reference, NumberWidth()));
    }
    /// The places, separators and signs laid out from the right end.
    void LayOutDigits() {
        float cursor = 0;
        int comma = 0;
        const int count = this->ElementsCount();
        for (int i = 0; i < count; ++i) {
            const Element& element = this->elems[i];
            if (UICache::IsUsable(element)) {
                this->SetAnchor(element->CachedRectTransform(), 1);
                SetX(element, cursor);
            }
            cursor -= isFixedInterval ? NumberWidth() : WidthOf(element);
            if (i == count - 1) continue;
            cursor -= this->spacing;
            if (commas.IsEmpty() || commaVisibleTerm < 1 || (i + 1) % commaVisibleTerm != 0) continue;
            cursor -= commaSpacingBefore;
            const Element separator = GetComma(comma++);
            // A missing separator still takes its gap before and its place in the list.
            if (!UICache::IsUsable(separator)) continue;
            const auto& rect = separator->CachedRectTransform();
            this->SetAnchor(rect, 1);
            RectTransformExtension::SetPositionOfPivot(rect, {cursor, rect->LocalPosition().y});
            cursor -= CommaWidth() + commaSpacingAfter;
        }
        for (const Element& sign : signs) {
            if (!UICache::IsUsable(sign)) continue;
            const Element reference = this->GetElement(signReversePosition || Count() == 0 ? 0 : Count() - 1);
            if (!UICache::IsUsable(reference)) continue;
            this->SetAnchor(sign->CachedRectTransform(), signReversePosition ? 0 : 1);
            SetX(sign, SignX(reference, isFixedInterval ? NumberWidth() : WidthOf(reference)));
        }
    }
    /// What a box that lays its own digits out does after a write.
    void RefreshDigitRow() {
        ResetCommas();
        ResetSignsBesideDigits();
        if (!isFixedInterval) this->SetupPositions();
        this->UpdateAlignment();
    }

    static float WidthOf(const Element& node) {
        return UICache::IsUsable(node) && node->CachedRectTransform() ? node->CachedRectTransform()->Width() : 0;
    }
    static void SetX(const Element& element, float x) {
        const auto& rect = element->CachedRectTransform();
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }

    bool autoNativeSize = false;
    Vector2 numberScale{1, 1};
    /// Every place as wide as the ones; otherwise each as wide as its picture.
    bool isFixedInterval = true;
    Handle<SpritesComponent> sprites;
    List<Ref<Engine::Material>> materials;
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

private:
    void ShowDigit(int place, int digit) {
        const Element& element = this->elems[place];
        if (!element) return;
        if (!Box::IsShown(element)) Box::SetShown(element, true);
        SetSprite(element, digit);
    }
};

/// The toolkit's number box: places put in the file with their pivots at their right edges, every place as wide as
/// the ones, and a box that lays itself out again on every write while it is enabled.
class NumberBox : public NumberBoxOf<AlignedBox> {
    COMPONENT(NumberBox, NumberBoxOf<AlignedBox>);

public:
    /// Only a different value, or the very first one, is shown.
    void SetValueIfChanged(uint32_t newValue) {
        if (isFirst || newValue != value) SetValue(newValue);
    }
    void SetValue(uint32_t newValue) { WriteValue(newValue); }

    void SetSelectedSign(int sign);
    bool FixSignPosition() const { return fixSignPosition; }
    void SetFixSignPosition(bool fix) { fixSignPosition = fix; }

protected:
    /// Puts the digit's sprite on the element.
    void SetSprite(const Element& element, int digit) override;
    void OnRebuild() override;
    void OnValueWritten() override { Rebuild(); }

private:
    void ResetSigns();

    bool fixSignPosition = false;
};

}
