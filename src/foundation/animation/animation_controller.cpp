/*
 * Ties a node's visibility to clip playback and passes clip events to registered callbacks.
 * ResetPlay starts a run, and OnFrame then follows the player each frame.
 */
#include "foundation/animation/animation_controller.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(AnimationController, Optional(Own(anim)), autoHide, autoInactive);

void AnimationController::ResetPlay() {
    if (!anim) return;
    SetActive(true);
    anim->Rewind();
    anim->Play();
    anim->Sample();
}

void AnimationController::OnClipEvent(const ClipEvent& event) {
    if (event.name == "OnEvent") OnEvent(event.value);
    if (event.name == "OnEventAtIndex") OnEventAtIndex(event.value);
    if (event.name == "ResetPlay") ResetPlay();
}

void AnimationController::OnFrame() {
    if (!anim) return;
    const bool playing = anim->IsPlaying();
    if (autoHide) SetShow(playing);
    if (autoInactive) SetActive(playing);
    // Runs after the node is hidden or deactivated, so listeners see the final state.
    if (!playing) onCompleteListener();
}

// Drops all callbacks, so nothing they captured is held any longer.
void AnimationController::OnRelease() {
    onEnabledListener.Clear();
    onCompleteListener.Clear();
    onEventListener.Clear();
    RemoveAllEvent();
}

}
