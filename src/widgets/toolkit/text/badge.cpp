/*
 * Shows either a number or a text on one background. Each setter switches the other part's node
 * off, hides the whole badge for a zero or empty value, and otherwise fills its own part before
 * measuring it for the background's width. The getters report only what is currently shown.
 */
#include "widgets/toolkit/text/badge.h"

#include "foundation/scene/rect_transform_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(Badge, Optional(bg), Optional(number), Optional(label), minWidth, badgePaddWidth);

uint32_t Badge::NumberValue() const {
    const bool shown = IsActivated() && number && number->GetNode()->IsActiveSelf();
    return shown ? number->Value() : 0;
}

void Badge::SetNumberValue(uint32_t value) {
    if (!number) return;
    if (label) label->GetNode()->SetActive(false);
    SetActive(value != 0);
    if (value == 0) return;
    number->GetNode()->SetActive(true);
    number->SetValue(value);
    const float digits = static_cast<float>(std::max(number->Count(), 1));
    // With a minimum of 56, padding of 28 and digits 20 wide, one digit needs 48 and gets 56,
    // while three get 88.
    SetWidth(std::max(badgePaddWidth + number->NumberWidth() * digits, minWidth));
}

std::string Badge::TextValue() const {
    const bool shown = IsActivated() && label && label->GetNode()->IsActiveSelf();
    return shown ? label->GetText() : std::string();
}

void Badge::SetTextValue(std::string_view value) {
    if (!label) return;
    if (number) number->GetNode()->SetActive(false);
    SetActive(!value.empty());
    if (value.empty()) return;
    label->GetNode()->SetActive(true);
    label->SetText(value);
    // The text is set first because its preferred width is measured here.
    SetWidth(std::max(badgePaddWidth + label->PreferredWidth(), minWidth));
}

float Badge::Width() const { return bg ? RectTransformExtension::GetWidth(bg->GetTransform()) : 0; }

void Badge::SetWidth(float value) {
    if (bg) RectTransformExtension::SetWidth(bg->GetTransform(), value);
}

}
