#include "features/ingame/screens/digits/number_box_alpha.h"

#include "foundation/scene/rect_transform_extension.h"
#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame::Unit {

using namespace Extension::Lumo3D;
using Extension::Lumo3D::UI::UICache;

REGISTER_COMPONENT(NumberBoxAlpha, autoNativeSize, numberScale, isFixedInterval, Optional(sprites), Optional(materials),
                   fillZero, Optional(commas), commaSpacingBefore, commaSpacingAfter, commaVisibleTerm,
                   Optional(signs), signPadding, signReversePosition, selectedSign);

namespace {

float WidthOf(const Ref<UICacheAlpha>& node) {
    return UICache::IsUsable(node) && node->CachedRectTransform() ? node->CachedRectTransform()->Width() : 0;
}

}

void NumberBoxAlpha::OnCreate() {
    Base::OnCreate();
    Assign(commas);
    Assign(signs);
}

int NumberBoxAlpha::CalcDigitCount(uint32_t number) {
    int digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

float NumberBoxAlpha::NumberWidth() const { return WidthOf(GetElement(0)); }
float NumberBoxAlpha::CommaWidth() const { return WidthOf(GetComma(0)); }

float NumberBoxAlpha::SignWidth() const {
    const Element sign = SelectedSignObject();
    return UICache::IsUsable(sign) ? WidthOf(sign) : 0;
}

void NumberBoxAlpha::SetMaterial(int index) {
    if (!materials.HasIndex(index)) return;
    SetMaterial(materials[index]);
    selectedMaterial = index;
}

void NumberBoxAlpha::SetMaterial(const Ref<Material>& material) {
    SetMaterials(material, elems);
    SetMaterials(material, commas);
    SetMaterials(material, signs);
}

void NumberBoxAlpha::SetMaterials(const Ref<Material>& material, const List<Element>& list) {
    for (const Element& element : list) {
        if (element && element->GetGraphic()) element->GetGraphic()->SetMaterial(material);
    }
}

void NumberBoxAlpha::SetSize(const Handle<Graphic>& graphic) const {
    if (!graphic) return;
    graphic->SetNativeSize();
    const Handle<RectTransform> rect = graphic->GetTransform();
    const Vector2 size = rect->SizeDelta();
    rect->SetSizeDelta({size.x * numberScale.x, size.y * numberScale.y});
}

void NumberBoxAlpha::ShowDigit(int place, uint32_t digit) {
    const Element& element = elems[place];
    if (!element) return;
    if (!element->Visible()) element->SetVisible(true);
    SetSprite(element, digit);
}

void NumberBoxAlpha::SetValue(uint32_t newValue) {
    isFirst = false;
    const int places = ElementsCount();
    if (places == 0) {
        value = 0;
        valueCount = zeroCount = 0;
    } else {
        value = newValue;
        valueCount = CalcDigitCount(newValue);
        zeroCount = 0;
        if (valueCount > places) {
            // The largest number the box can show.
            valueCount = places;
            value = 0;
            for (int place = 0; place < places; ++place) {
                ShowDigit(place, 9);
                value = value * 10 + 9;
            }
        } else {
            if (valueCount < places && fillZero != 0) zeroCount = std::max(fillZero - valueCount, 0);
            for (int place = Count(); place < places; ++place) {
                if (elems[place]) elems[place]->SetVisible(false);
            }
            uint32_t rest = newValue;
            for (int place = 0; place < valueCount; ++place, rest /= 10) ShowDigit(place, rest % 10);
            for (int place = valueCount; place < Count() && place < places; ++place) ShowDigit(place, 0);
        }
    }
    ResetCommas();
    ResetSigns();
    if (!isFixedInterval) SetupPositions();
    UpdateAlignment();
}

float NumberBoxAlpha::ActualLength() const {
    const int count = Count();
    if (count < 1) return 0;
    float length = 0;
    if (isFixedInterval) {
        length = static_cast<float>(count) * NumberWidth();
    } else {
        for (int i = 0; i < count; ++i) length += WidthOf(GetElement(i));
    }
    length += static_cast<float>(count - 1) * spacing;
    if (UseComma()) {
        const int shown =
            commaVisibleTerm < 1 ? 0 : std::clamp((count - 1) / commaVisibleTerm, 0, CommaCapacity());
        if (shown > 0) length += static_cast<float>(shown) * (CommaWidth() + commaSpacingBefore + commaSpacingAfter);
    }
    if (UseSign()) length += SignWidth() + signPadding;
    return length;
}

float NumberBoxAlpha::SignX(const Element& reference, float width) const {
    const float x = reference->CachedRectTransform()->AnchoredPosition().x;
    return signReversePosition ? x + signPadding : x - signPadding - width;
}

void NumberBoxAlpha::SetupPositions() {
    AlignedBoxAlpha::SetupPositions();
    float cursor = 0;
    int comma = 0;
    const int count = ElementsCount();
    for (int i = 0; i < count; ++i) {
        const Element& element = elems[i];
        if (UICache::IsUsable(element)) {
            const auto& rect = element->CachedRectTransform();
            SetAnchor(rect, 1);
            rect->SetAnchoredPosition({cursor, rect->AnchoredPosition().y});
        }
        cursor -= isFixedInterval ? NumberWidth() : WidthOf(element);
        if (i == count - 1) continue;
        cursor -= spacing;
        if (commas.IsEmpty() || commaVisibleTerm < 1 || (i + 1) % commaVisibleTerm != 0) continue;
        cursor -= commaSpacingBefore;
        const Element separator = GetComma(comma++);
        // A missing separator still takes its gap before and its place in the list.
        if (!UICache::IsUsable(separator)) continue;
        const auto& rect = separator->CachedRectTransform();
        SetAnchor(rect, 1);
        RectTransformExtension::SetPositionOfPivot(rect, {cursor, rect->LocalPosition().y});
        cursor -= CommaWidth() + commaSpacingAfter;
    }
    for (const Element& sign : signs) {
        if (!UICache::IsUsable(sign)) continue;
        const Element reference = GetElement(signReversePosition || Count() == 0 ? 0 : Count() - 1);
        if (!UICache::IsUsable(reference)) continue;
        SetAnchor(sign->CachedRectTransform(), signReversePosition ? 0 : 1);
        const float width = isFixedInterval ? NumberWidth() : WidthOf(reference);
        const auto& rect = sign->CachedRectTransform();
        rect->SetAnchoredPosition({SignX(reference, width), rect->AnchoredPosition().y});
    }
}

void NumberBoxAlpha::SetSprite(const Element& element, uint32_t digit) {
    const Handle<Graphic>& graphic = element->GetGraphic();
    if (!graphic || !sprites) return;
    const Ref<SpriteCache> sprite = (*sprites)[static_cast<int>(digit)];
    if (isFixedInterval) {
        if (autoNativeSize) SetSize(graphic);
        if (sprite) UI::UIExtension::TrySetSprite(graphic, sprite);
    } else {
        if (sprite) UI::UIExtension::TrySetSprite(graphic, sprite);
        if (autoNativeSize) SetSize(graphic);
    }
}

void NumberBoxAlpha::ResetCommas() {
    for (int i = 0; i < commas.Count(); ++i) {
        if (UICache::IsUsable(commas[i])) commas[i]->SetVisible(commaVisibleTerm * (i + 1) < Count());
    }
}

void NumberBoxAlpha::ResetSigns() {
    const Element selected = SelectedSignObject();
    for (const Element& sign : signs) {
        if (UICache::IsUsable(sign)) sign->SetVisible(sign == selected);
    }
    if (!UICache::IsUsable(selected)) return;
    const Element reference = GetElement(signReversePosition || Count() == 0 ? 0 : Count() - 1);
    if (!UICache::IsUsable(reference)) return;
    const auto& rect = selected->CachedRectTransform();
    rect->SetAnchoredPosition({SignX(reference, NumberWidth()), rect->AnchoredPosition().y});
}

}
