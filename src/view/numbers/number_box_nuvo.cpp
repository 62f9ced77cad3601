#include "view/numbers/number_box_nuvo.h"

namespace Extension::Lumo3D::UI {

using namespace Engine;

REGISTER_COMPONENT(NumberBox_NUVO, alignBase, elems, spacing, align, autoNativeSize, numberScale, isFixedInterval,
                   Optional(sprites), Optional(materials), fillZero, Optional(commas), commaSpacingBefore,
                   commaSpacingAfter, commaVisibleTerm, Optional(signs), signPadding, signReversePosition,
                   selectedSign);

int32_t NumberBox_NUVO::CalcDigitCount(uint32_t number) {
    int32_t digits = 1;
    for (; number >= 10; number /= 10) ++digits;
    return digits;
}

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
            for (const Handle<Image>& element : elems) {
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

void NumberBox_NUVO::SetMaterials(const Ref<Material>& material, const List<Handle<Image>>& elements) {
    for (const Handle<Image>& element : elements) {
        if (element) element->SetMaterial(material);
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
    const float x = XOf(elems.HasIndex(reference) ? elems[reference] : nullptr);
    return signReversePosition ? x + signPadding : x - signPadding - width;
}

void NumberBox_NUVO::SetupPositions() {
    if (align != ALIGN::Fixed && alignBase) {
        alignBase->SetAnchorMin({1, alignBase->AnchorMin().y});
        alignBase->SetAnchorMax({1, alignBase->AnchorMax().y});
        alignBase->SetPivot({1, alignBase->Pivot().y});
        alignBase->SetAnchoredPosition({});
        alignBase->SetSizeDelta({});
    }
    float x = 0;
    int32_t separator = 0;
    const int32_t elements = elems.Count();
    for (int32_t c = 1; c <= elements; ++c) {
        const Handle<Image>& element = elems[c - 1];
        Anchor(element, 1);
        SetX(element, x);
        x -= isFixedInterval ? NumberWidth() : WidthOf(element);
        if (c == elements) break;
        x -= spacing;
        if (commas.IsEmpty() || commaVisibleTerm < 1 || c % commaVisibleTerm != 0) continue;
        x -= commaSpacingBefore;
        // A missing separator keeps its gap before, and its place in the order.
        if (const Handle<Image> comma = GetComma(separator++)) {
            Anchor(comma, 1);
            SetX(comma, x);
            x -= CommaWidth() + commaSpacingAfter;
        }
    }
    const int32_t reference = std::max(0, Count() - 1);
    for (const Handle<Image>& sign : signs) {
        if (!sign) continue;
        Anchor(sign, signReversePosition ? 0 : 1);
        const float width = isFixedInterval ? NumberWidth() : WidthOf(elems.HasIndex(reference) ? elems[reference] : nullptr);
        SetX(sign, SignX(signReversePosition ? 0 : reference, width));
    }
}

void NumberBox_NUVO::UpdateAlignment() {
    if (align == ALIGN::Fixed || !alignBase) return;
    const float length = GetTransform()->LocalRect().width;
    const float free = length - ActualLength();
    const float shift = align == ALIGN::LeftOrBottom ? -free : align == ALIGN::Center ? -free / 2 : 0;
    alignBase->SetAnchoredPosition({shift, alignBase->AnchoredPosition().y});
}

void NumberBox_NUVO::SetSize(const Handle<Image>& graphic) const {
    graphic->SetNativeSize();
    const Vector2 size = graphic->GetTransform()->SizeDelta();
    graphic->GetTransform()->SetSizeDelta({size.x * numberScale.x, size.y * numberScale.y});
}

void NumberBox_NUVO::SetSprite(const Handle<Image>& element, int32_t digit) {
    if (!element || sprites.IsEmpty()) return;
    const Ref<Sprite> picture = sprites.HasIndex(digit) ? sprites[digit] : nullptr;
    if (isFixedInterval) {
        if (autoNativeSize) SetSize(element);
        if (picture && element->GetSprite() != picture) element->SetSprite(picture);
    } else {
        if (picture && element->GetSprite() != picture) element->SetSprite(picture);
        if (autoNativeSize) SetSize(element);
    }
}

float NumberBox_NUVO::WidthOf(const Handle<Image>& element) {
    return element ? element->GetTransform()->LocalRect().width : 0;
}

float NumberBox_NUVO::XOf(const Handle<Image>& element) {
    return element ? element->GetTransform()->AnchoredPosition().x : 0;
}

void NumberBox_NUVO::Anchor(const Handle<Image>& element, float end) {
    if (!element) return;
    const Handle<RectTransform> rect = element->GetTransform();
    rect->SetPivot({end, rect->Pivot().y});
    rect->SetAnchorMin({end, rect->AnchorMin().y});
    rect->SetAnchorMax({end, rect->AnchorMax().y});
}

void NumberBox_NUVO::SetX(const Handle<Image>& element, float x) {
    if (!element) return;
    const Handle<RectTransform> rect = element->GetTransform();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void NumberBox_NUVO::Show(const Handle<Image>& element, bool shown) {
    if (element && element->GetNode()->IsActiveSelf() != shown) element->GetNode()->SetActive(shown);
}

}
