/*
 * Switches the visuals, both clip sets and optionally the tap lock together in SetOn, which does
 * not compare with the old state, so a repeated value is applied again.
 */
#include "widgets/toolkit/controls/available_button.h"

#include "foundation/animation/animation_control.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(AvailableButton, Optional(button), ifOnThenLock, Optional(onOffComponents), Optional(onAnimCaches),
                   Optional(offAnimCaches), isOn, Optional(text));

namespace {

void PlayOrStop(const List<Ref<UICache>>& caches, bool play) {
    for (const Ref<UICache>& cache : caches) {
        if (!cache || !cache->Animation()) continue;
        play ? LumoExtension::ForcePlay(cache->Animation(), true) : LumoExtension::ForceStop(cache->Animation(), false);
    }
}

}

void AvailableButton::SetOn(bool value) {
    isOn = value;
    // ChangeIndex applies a different index, or the very first.
    IndexableComponent::SetIndexIterate(onOffComponents, value ? 1 : 0);
    PlayOrStop(onAnimCaches, value);
    PlayOrStop(offAnimCaches, !value);
    // Turning off unlocks the button again; without ifOnThenLock its interactable state is left
    // alone.
    if (ifOnThenLock) SetInteractable(!value);
}

}
