/*
 * Keeps a player's default clip in step with the selected index, having first matched each clip to
 * a player state.
 */
#include "foundation/animation/indexed_animation.h"

#include "runtime/format.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(IndexedAnimation, Own(anim), clips);

void IndexedAnimation::Setup() {
    if (std::exchange(setup, true) || !anim) return;
    for (const Ref<Clip>& clip : clips) {
        Ref<ClipState> state = clip ? anim->State(clip->Name()) : nullptr;
        // A state of the same name may hold a different clip, so the clip itself is compared too.
        if (clip && (!state || state->GetClip() != clip)) state = anim->AddClip(clip, clip->Name());
        // A missing clip still adds an empty entry, keeping states and clips on the same indexes.
        states.Add(state);
    }
}

const List<Ref<ClipState>>& IndexedAnimation::States() {
    Setup();
    return states;
}

std::string IndexedAnimation::ToString() const {
    return Format("{{{0}, anim:{1}, index:{2}, count:{3}}}", Base::ToString(), anim ? anim->ToString() : "", index,
                  Count());
}

void IndexedAnimation::OnApply() {
    const Ref<Clip> clip = SelectedClip();
    // Applying the same clip again returns here, so running playback is not interrupted.
    if (anim->DefaultClip() == clip) return;
    if (anim->DefaultClip()) anim->Stop();
    anim->SetDefaultClip(clip);
    if (clip) anim->Rewind();
}

}
