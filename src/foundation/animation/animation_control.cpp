/*
 * Starts, stops and poses a clip player by setting its enabled state, time and playback together,
 * sampling so that the pose is applied without waiting for a later update.
 */
#include "foundation/animation/animation_control.h"

namespace Extension::Lumo3D::LumoExtension {

namespace {

// Automatic play stays off afterwards: ForcePlay enables the player again but does not restore
// that setting.
void Disable(ClipPlayer& animation) {
    animation.SetAutoPlay(false);
    animation.Stop();
    animation.SetEnabled(false);
}

}

void ForcePlay(const Handle<ClipPlayer>& animation, bool rewind) {
    if (!animation) return;
    animation->SetEnabled(true);
    if (rewind) animation->Rewind();
    animation->Play();
    animation->Sample();
}

void ForcePlay(const Handle<ClipPlayer>& animation, float time) {
    if (!animation) return;
    animation->SetEnabled(true);
    animation->DefaultState()->SetTime(time);
    // Passing false keeps the time just set; a rewind here would discard it.
    ForcePlay(animation, false);
}

void ForceStop(const Handle<ClipPlayer>& animation, bool rewind) {
    if (!animation) return;
    if (rewind) RewindAndSample(animation);
    Disable(*animation);
}

void ForceStopWithFF(const Handle<ClipPlayer>& animation, Ref<ClipState> state) {
    // With neither a given state nor a default one, no pose is applied and the player is only
    // disabled.
    if (!state) state = animation->DefaultState();
    if (state) {
        animation->Play(state->Name());
        state->SetNormalizedTime(1);
        animation->Sample();
    }
    Disable(*animation);
}

void RewindAndSample(const Handle<ClipPlayer>& animation) {
    animation->Rewind();
    animation->Play();
    animation->Sample();
    animation->Stop();
}

}
