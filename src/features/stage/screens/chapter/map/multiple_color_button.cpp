/*
 * Passes the button's state colour to its target graphic and then, with the same duration, to its
 * followers, so that they fade together.
 */
#include "features/stage/screens/chapter/map/multiple_color_button.h"

#include "engine/ui/image.h"

namespace Program::View::Content::StageMap {

REGISTER_COMPONENT(MultipleColorButton, Optional(followersReference));

void MultipleColorButton::OnCreate() {
    Base::OnCreate();
    Collect();
}

void MultipleColorButton::Collect() {
    if (const Handle<Engine::Image> image = GetNode()->GetComponent<Engine::Image>()) SetTargetGraphic(image);
}

void MultipleColorButton::ShowState(State state, bool instant) {
    // Other transition kinds get no visual change from this override.
    if (GetTransition() != Transition::ColorTint) return;
    ColorTween(state, TintFor(state), instant ? 0 : Colors().fadeDuration);
}

void MultipleColorButton::ColorTween(State, Engine::Color color, float duration) {
    Handle<Engine::Graphic> target = TargetGraphic();
    if (!target) target = GetNode()->GetComponent<Engine::Image>();
    // Without a target the followers stay unchanged too.
    if (!target) return;
    target->CrossFadeColor(color, duration);
    for (const Handle<Engine::Graphic>& follower : followersReference) {
        if (follower) follower->CrossFadeColor(color, duration);
    }
}

}
