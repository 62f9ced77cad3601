/*
 * Writes one colour or its alpha to all bound targets, skipping empty places.
 */
#include "widgets/toolkit/graphics/group_color.h"

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(GroupColor, targets, alphaOnly, color);

void GroupColor::UpdateColor() {
    isDirty = false;
    prevColor = color;
    for (const auto& target : targets) {
        if (!target) continue;
        alphaOnly ? UIExtension::SetAlpha(target, color.a) : target->SetColor(color);
        target->SetVerticesDirty();
    }
}

void GroupColor::OnLateFrame() {
    // isDirty starts true, so the first late frame applies the colour even if it equals prevColor.
    if (isDirty || color != prevColor) UpdateColor();
}

}
