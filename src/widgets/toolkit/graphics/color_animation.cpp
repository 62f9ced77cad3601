/*
 * Compares the graphic's colour with prevColor in each late frame and copies a change to the
 * colour followers, while the update followers are only marked for a vertex rebuild. SetColor and
 * SetAlpha write the graphic first and pass the result on at once.
 */
#include "widgets/toolkit/graphics/color_animation.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(ColorAnimation, Optional(graphic), alphaOnly, Optional(colorFollowers), Optional(updateFollowers),
                   isAutoUpdate, Optional(dependAnimation));

void ColorAnimation::SetColor(Color value) {
    SetColor(graphic, value);
    UpdateColor();
}

void ColorAnimation::SetAlpha(float value) {
    SetColor(graphic, GetColor().WithAlpha(value));
    UpdateColor();
}

void ColorAnimation::SetColor(const Handle<Graphic>& target, Color value) const {
    if (!target) return;
    target->SetColor(alphaOnly ? target->GetColor().WithAlpha(value.a) : value);
    target->SetVerticesDirty();
}

void ColorAnimation::UpdateColor() {
    if (!graphic) return;
    // Read back from the graphic, since with alphaOnly it may differ from the colour that was
    // requested.
    prevColor = graphic->GetColor();
    for (const Handle<Graphic>& follower : colorFollowers) SetColor(follower, prevColor);
    for (const Handle<Graphic>& follower : updateFollowers) {
        if (follower) follower->SetVerticesDirty();
    }
}

void ColorAnimation::OnEnable() {
    if (graphic) prevColor = graphic->GetColor();
    UpdateColor();
}

void ColorAnimation::OnLateFrame() {
    if (!isAutoUpdate) return;
    if (graphic && graphic->GetColor() == prevColor) return;
    if (dependAnimation) {
        if (dependAnimation->IsPlaying()) {
            isDependAnimLastFrame = true;
        } else if (isDependAnimLastFrame) {
            // The first change after the clip stopped is its own last pose being undone; let it pass.
            isDependAnimLastFrame = false;
            // prevColor stays old here, so a colour that still differs in the next late frame is
            // passed on then, if the clip is still stopped.
            return;
        }
    }
    UpdateColor();
}

}
