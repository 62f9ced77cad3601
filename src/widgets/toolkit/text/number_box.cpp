#include "widgets/toolkit/text/number_box.h"

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(NumberBox, autoNativeSize, sprites, fillZero, Optional(commas), commaSpacingBefore,
                   commaSpacingAfter, commaVisibleTerm, Optional(signs), signPadding, signReversePosition, selectedSign,
                   fixSignPosition);

namespace {

float WidthOf(const Ref<UICache>& node) {
    return UICache::IsUsable(node) && node->CachedRectTransform() ? node->CachedRectTransform()->Width() : 0;
}

}

int NumberBox::CalcDigitCount(uint32_t number) {
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

float NumberBox::NumberWidth() const { return WidthOf(GetElement(0)); }
float NumberBox::CommaWidth() const { return WidthOf(GetComma(0)); }
float NumberBox::SignWidth() const { return UseSign() ? WidthOf(SelectedSignObject()) : 0; }

void NumberBox::SetSelectedSign(int sign) {
    if (selectedSign == sign) return;
    selectedSign = sign;
    Rebuild();
}

void NumberBox::ShowDigit(int place, int digit) {
    const Ref<UICache>& element = elems[place];
    if (!element) return;
    if (!element->IsActivated()) element->SetActive(true);
    SetSprite(element, digit);
}

void NumberBox::SetValue(uint32_t newValue) {
    isFirst = false;
    const int places = ElementsCount();
    if (places == 0) {
        value = 0;
        valueCount = zeroCount = 0;
        Rebuild();
        return;
    }
    value = newValue;
    valueCount = CalcDigitCount(value);
    zeroCount = 0;
    if (valueCount > places) {
        valueCount = places;
        value = 0;
        for (int place = 0; place < places; ++place) {
            ShowDigit(place, 9);
            value = value * 10 + 9;
        }
        Rebuild();
        return;
    }
    if (valueCount < places && fillZero > 0) zeroCount = std::max(std::min(fillZero, places) - valueCount, 0);
    for (int place = Count(); place < places; ++place) {
        if (elems[place]) elems[place]->SetActive(false);
    }
    uint32_t rest = value;
    for (int place = 0; place < valueCount; ++place, rest /= 10) ShowDigit(place, static_cast<int>(rest % 10));
    for (int place = valueCount; place < Count(); ++place) ShowDigit(place, 0);
    Rebuild();
}

float NumberBox::ActualLength() const {
    const int count = Count();
    if (count < 1) return 0;
    float length = static_cast<float>(count) * NumberWidth() + static_cast<float>(count - 1) * spacing;
    if (UseComma() && commaVisibleTerm > 0) {
        const int shown = std::clamp((count - 1) / commaVisibleTerm, 0, CommaCapacity());
        length += static_cast<float>(shown) * (CommaWidth() + commaSpacingBefore + commaSpacingAfter);
    }
    if (UseSign()) length += SignWidth() + signPadding;
    return length;
}

void NumberBox::SetSprite(const Ref<UICache>& element, int digit) {
    if (!element->GetGraphic() || !sprites) return;
    UIExtension::TrySetSprite(element->GetGraphic(), (*sprites)[digit]);
    if (autoNativeSize) element->GetGraphic()->SetNativeSize();
}

void NumberBox::ResetCommas() {
    for (int i = 0; i < commas.Count(); ++i) {
        if (UICache::IsUsable(commas[i])) commas[i]->SetActive((i + 1) * commaVisibleTerm < Count());
    }
}

void NumberBox::ResetSigns() {
    if (signs.IsEmpty()) return;
    for (int i = 0; i < signs.Count(); ++i) {
        if (UICache::IsUsable(signs[i])) signs[i]->SetActive(i == selectedSign);
    }
    const Ref<UICache> sign = SelectedSignObject();
    if (!UICache::IsUsable(sign) || fixSignPosition || Count() == 0) return;
    const Ref<UICache> anchor = GetElement(signReversePosition ? 0 : Count() - 1);
    if (!UICache::IsUsable(anchor)) return;
    const float anchorX = anchor->CachedRectTransform()->AnchoredPosition().x;
    const float x = signReversePosition ? anchorX + signPadding : anchorX - signPadding - NumberWidth();
    const auto& rect = sign->CachedRectTransform();
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void NumberBox::OnRebuild() {
    ResetCommas();
    ResetSigns();
    UpdateAlignment();
}

}
