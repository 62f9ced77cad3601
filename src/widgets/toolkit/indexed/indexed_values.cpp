/*
 * Each OnApply looks up the value for the current index once and writes it to all live targets, so
 * a target added later gets it only at the next apply.
 */
#include "widgets/toolkit/indexed/indexed_values.h"

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(IndexableUIComponent);
REGISTER_COMPONENT(IndexedColor, targets, alphaOnly, colors);
REGISTER_COMPONENT(IndexedGroupCanvasAlpha, targets, alphas);
REGISTER_COMPONENT(IndexedPosition, targets, datas);
REGISTER_COMPONENT(IndexedText, targets, strings);

void IndexedColor::OnApply() {
    const Color color = GetColor(index);
    for (const auto& target : targets) {
        if (!target) continue;
        // With alphaOnly the table's red, green and blue go unused.
        alphaOnly ? UIExtension::SetAlpha(target, color.a) : target->SetColor(color);
        target->SetVerticesDirty();
    }
}

void IndexedGroupCanvasAlpha::OnApply() {
    // A table entry of 1.5 is applied as 1, and -0.2 as 0.
    const float alpha = Math::Clamp01(GetAlpha(index));
    for (const auto& target : targets) {
        if (target) target->SetAlpha(alpha);
    }
}

void IndexedPosition::OnApply() {
    const Vector2 position = GetData(index);
    for (const auto& target : targets) {
        if (target) target->SetAnchoredPosition(position);
    }
}

void IndexedText::OnApply() {
    const std::string text = GetString(index);
    for (const auto& target : targets) {
        if (target) target->SetText(text);
    }
}

}
