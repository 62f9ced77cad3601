#include "view/numbers/number_box_nuvo.h"

#include "widgets/toolkit/text/number_box.h"

namespace Extension::Lumo3D::UI {

using namespace Engine;

REGISTER_COMPONENT(NumberBox_NUVO, autoNativeSize, numberScale, isFixedInterval, Optional(sprites),
                   Optional(materials), fillZero, Optional(commas), commaSpacingBefore, commaSpacingAfter,
                   commaVisibleTerm, Optional(signs), signPadding, signReversePosition, selectedSign);

int32_t NumberBox_NUVO::CalcDigitCount(uint32_t number) { return NumberBox::CalcDigitCount(number); }

void NumberBox_NUVO::ShowValue(uint32_t number) {
    isFirst = false;
    const int32_t elements = elems.Count();
    if (elements == 0) {
        value = 0;
        valueCount = zeroCount = 0;
    } else {
        value = number;
        valueCount = CalcDigitCount(number);
        zeroCount = 0;
        if (valueCount > elements) {
            valueCount = elements;
            value = 0;
            for (const Ref<UICache>& element : elems) {
                Show(element, true);
                SetSprite(element, 9);
                value = value * 10 + 9;
            }
        } else {
            if (valueCount < elements && fillZero != 0) {
                zeroCount = std::clamp(fillZero - valueCount, 0, elements - valueCount);
            }
            for (int32_t i = Count(); i < elements; ++i) Show(elems[i], false);
            uint32_t rest = number;
            for (int32_t i = 0; i < valueCount; ++i, rest /= 10) {
                Show(elems[i], true);
                SetSprite(elems[i], static_cast<int32_t>(rest % 10));
            }
            for (int32_t i = valueCount; i < Count(); ++i) {
                Show(elems[i], true);
                SetSprite(elems[i], 0);
            }
        }
    }
    ResetCommas();
    ResetSigns();
    if (!isFixedInterval) SetupPositions();
    UpdateAlignment();
}

void NumberBox_NUVO::SetMaterial(int32_t index) {
    if (!materials.HasIndex(index)) return;
    SetMaterial(materials[index]);
    selectedMaterial = index;
}

void NumberBox_NUVO::SetMaterial(const Ref<Material>& material) {
    SetMaterials(material, elems);
    SetMaterials(material, commas);
    SetMaterials(material, signs);
}

void NumberBox_NUVO::SetMaterials(const Ref<Material>& material, const List<Ref<UICache>>& elements) {
    for (const Ref<UICache>& element : elements) {
        if (element && element->GetGraphic()) element->GetGraphic()->SetMaterial(material);
    }
}

float NumberBox_NUVO::SignWidth() const { return UseSign() ? WidthOf(signs[selectedSign]) : 0; }

float NumberBox_NUVO::CommaWidth() const { return commas.IsEmpty() ? 0 : WidthOf(commas[0]); }

float NumberBox_NUVO::NumberWidth() const { return elems.IsEmpty() ? 0 : WidthOf(elems[0]); }

float NumberBox_NUVO::ActualLength() const {
    const int32_t count = Count();
    if (count < 1) return 0;
    float length = 0;
    if (isFixedInterval) {
        length = static_cast<float>(count) * NumberWidth();
    } else {
        for (int32_t i = 0; i < count; ++i) length += WidthOf(elems[i]);
    }
    length += static_cast<float>(count - 1) * spacing;
    if (!commas.IsEmpty() && commaVisibleTerm >= 1) {
        const int32_t separators = std::clamp((count - 1) / commaVisibleTerm, 0, commas.Count());
        length += static_cast<float>(separators) * (CommaWidth() + commaSpacingBefore + commaSpacingAfter);
    }
    if (UseSign()) length += SignWidth() + signPadding;
    return length;
}

void NumberBox_NUVO::ResetCommas() {
    for (int32_t i = 0; i < commas.Count(); ++i) Show(commas[i], (i + 1) * commaVisibleTerm < Count());
}

void NumberBox_NUVO::ResetSigns() {
    for (int32_t i = 0; i < signs.Count(); ++i) Show(signs[i], i == selectedSign);
    if (!SelectedSignObject() || Count() < 1) return;
    SetX(SelectedSignObject(), SignX(signReversePosition ? 0 : Count() - 1, NumberWidth()));
}

float NumberBox_NUVO::SignX(int32_t reference, float width) const {
    const float x = XOf(elems.GetOrDefault(reference));
    return signReversePosition ? x + signPadding : x - signPadding - width;
}

void NumberBox_NUVO::SetupPositions() {
    AlignedBox::SetupPositions();
    float x = 0;
    int32_t separator = 0;
    const int32_t elements = elems.Count();
    for (int32_t c = 1; c <= elements; ++c) {
        const Ref<UICache>& element = elems[c - 1];
        if (element) SetRightTopAnchor(element->CachedRectTransform());
        SetX(element, x);
        x -= isFixedInterval ? NumberWidth() : WidthOf(element);
        if (c == elements) break;
        x -= spacing;
        if (commas.IsEmpty() || commaVisibleTerm < 1 || c % commaVisibleTerm != 0) continue;
        x -= commaSpacingBefore;
        // A missing separator keeps its gap before, and its place in the order.
        if (const Ref<UICache> comma = GetComma(separator++); UICache::IsUsable(comma)) {
            SetRightTopAnchor(comma->CachedRectTransform());
            SetX(comma, x);
            x -= CommaWidth() + commaSpacingAfter;
        }
    }
    const int32_t reference = std::max(0, Count() - 1);
    for (const Ref<UICache>& sign : signs) {
        if (!UICache::IsUsable(sign)) continue;
        signReversePosition ? SetLeftBottomAnchor(sign->CachedRectTransform())
                            : SetRightTopAnchor(sign->CachedRectTransform());
        const float width = isFixedInterval ? NumberWidth() : WidthOf(elems.GetOrDefault(reference));
        SetX(sign, SignX(signReversePosition ? 0 : reference, width));
    }
}

void NumberBox_NUVO::SetSize(const Handle<Graphic>& graphic) const {
    graphic->SetNativeSize();
    const Vector2 size = graphic->GetTransform()->SizeDelta();
    graphic->GetTransform()->SetSizeDelta({size.x * numberScale.x, size.y * numberScale.y});
}

void NumberBox_NUVO::SetSprite(const Ref<UICache>& element, int32_t digit) {
    const Handle<Image> image = element ? element->GetGraphic().As<Image>() : nullptr;
    if (!image || !sprites) return;
    const Ref<Sprite> picture = SpriteCache::ToSprite((*sprites)[digit]);
    if (isFixedInterval) {
        if (autoNativeSize) SetSize(image);
        if (picture && image->GetSprite() != picture) image->SetSprite(picture);
    } else {
        if (picture && image->GetSprite() != picture) image->SetSprite(picture);
        if (autoNativeSize) SetSize(image);
    }
}

float NumberBox_NUVO::WidthOf(const Ref<UICache>& element) {
    return UICache::IsUsable(element) ? element->CachedRectTransform()->LocalRect().width : 0;
}

float NumberBox_NUVO::XOf(const Ref<UICache>& element) {
    return UICache::IsUsable(element) ? element->CachedRectTransform()->AnchoredPosition().x : 0;
}

void NumberBox_NUVO::SetX(const Ref<UICache>& element, float x) {
    if (!UICache::IsUsable(element)) return;
    const Handle<RectTransform> rect = element->CachedRectTransform();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void NumberBox_NUVO::Show(const Ref<UICache>& element, bool shown) {
    if (UICache::IsUsable(element) && element->IsActivated() != shown) element->SetActive(shown);
}

}
