#include "widgets/toolkit/text/number_animation.h"

#include <cmath>

#include "foundation/text/string_extension.h"
#include "runtime/format.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(NumberAnimationController, numb, timer);
REGISTER_COMPONENT(NumberTextAnimController, textNumb, timer, useComma, autoUpdate);
REGISTER_COMPONENT(PercentTextAnimController, decimalCount, percentFormat);

namespace {

/// Where a count stands at progress p, in single precision as the counts have always run.
uint32_t Between(uint32_t from, uint32_t to, float p) {
    const float t = Math::Clamp01(p);
    return static_cast<uint32_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
}

uint32_t ScaleOf(int decimals) {
    uint32_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    return scale;
}

}

void NumberAnimationController::SetValueIfChanged(uint32_t value) {
    prev = next = value;
    if (numb) numb->SetValueIfChanged(value);
}

void NumberAnimationController::SetValue(uint32_t value) {
    if (numb) numb->SetValue(value);
    prev = next = value;
}

void NumberAnimationController::SetNext(uint32_t value) {
    if (next == value) return;
    prev = Value();
    next = value;
    if (timer) timer->Play();
}

void NumberAnimationController::UpdateValue() {
    const float p = timer ? timer->Progress() : 1;
    if (p == 1) return SetValueIfChanged(next);
    const uint32_t shown = Between(prev, next, p);
    if (numb) numb->SetValueIfChanged(shown);
}

void NumberTextAnimController::Show(uint32_t shown) {
    value = shown;
    if (textNumb) textNumb->SetText(ToStringValue(shown));
}

void NumberTextAnimController::SetValue(uint32_t newValue) {
    prev = next = newValue;
    if (!isFirst && newValue == value) return;
    isFirst = false;
    Show(newValue);
}

void NumberTextAnimController::SetNext(uint32_t newValue) {
    if (next == newValue) return;
    prev = value;
    next = newValue;
    if (timer) timer->Play();
}

void NumberTextAnimController::UpdateValue() {
    const float p = timer ? timer->Progress() : 1;
    if (p == 1) return SetValue(next);
    if (const uint32_t shown = Between(prev, next, p); shown != value) Show(shown);
}

std::string NumberTextAnimController::ToStringValue(uint32_t shown) const {
    return useComma == 0 ? std::to_string(shown) : StringExtension::ToCommaSeparatedStringUI(shown, useComma);
}

uint32_t NumberTextAnimController::ParseUnsignedIntegerValue(std::string_view text) const {
    uint32_t result = 0;
    uint32_t weight = 1;
    for (auto at = text.rbegin(); at != text.rend(); ++at) {
        if (*at < '0' || *at > '9') continue;
        result += static_cast<uint32_t>(*at - '0') * weight;
        weight *= 10;
    }
    return result;
}

void NumberTextAnimController::OnLateFrame() {
    if (autoUpdate && value != next) UpdateValue();
}

double PercentTextAnimController::ToPercent(uint32_t held) const {
    return decimalCount > 0 ? held / std::pow(10.0, decimalCount) : held;
}

uint32_t PercentTextAnimController::ToUnsignedInteger(double percent) const {
    return static_cast<uint32_t>(decimalCount > 0 ? percent * std::pow(10.0, decimalCount) : percent);
}

void PercentTextAnimController::SetDecimalCount(int count) {
    if (count == decimalCount) return;
    const uint32_t newScale = ScaleOf(count), oldScale = ScaleOf(decimalCount);
    const uint32_t converted = newScale > oldScale ? next * (newScale / oldScale) : next / (oldScale / newScale);
    decimalCount = count;
    SetValue(converted);
    UpdateValue();
}

std::string PercentTextAnimController::ToStringValue(uint32_t shown) const {
    const double percent = ToPercent(shown);
    if (onOverrideOutput) {
        std::string text =
            onOverrideOutput(Handle<PercentTextAnimController>(const_cast<PercentTextAnimController*>(this)), percent);
        if (!text.empty()) return text;
    }
    const std::string number =
        StringExtension::ToSeparatedString(percent, ',', useComma, decimalCount > 0 ? decimalCount : -1, true);
    return Format(percentFormat, number);
}

void PercentTextAnimController::OnRelease() {
    onOverrideOutput = nullptr;
    Base::OnRelease();
}

}
