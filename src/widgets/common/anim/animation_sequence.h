#pragma once

#include "engine/scene/frame_time.h"
#include "foundation/components/managed_component.h"
#include "runtime/delegate.h"

namespace Program::View::Common {

/// Plays a list of animations one after another and calls back once the last has ended. Each is given its whole
/// length in game seconds, whatever speed it plays at. `Anim` is a component with Play, Stop (where it stands),
/// RewindStop, TotalDuration and SetSpeed.
template <class Anim>
class AnimationSequence : public ::Extension::Lumo3D::ManagedComponent {
public:
    BASE_COMPONENT_FIELDS(::Extension::Lumo3D::ManagedComponent, uiAnimations);

    const List<Handle<Anim>>& UIAnimations() const { return uiAnimations; }
    bool IsPlaying() const { return static_cast<bool>(curAnimation); }
    int CurrentIndex() const { return curIndex; }

    /// From the first; nothing, and no callback, for an empty list.
    void PlayAllAnimations(Delegate<void()> done) {
        if (uiAnimations.IsEmpty()) return;
        StopAllAnimations();
        doneCallback = std::move(done);
        PlayAnimation(0);
    }

    /// Leaves the current one where it stands; the callback is not called.
    void StopAllAnimations() {
        if (curAnimation) curAnimation->Stop();
        curAnimation = nullptr;
        curIndex = -1;
    }

    void PlayAnimation(int index) {
        if (index < 0 || index >= uiAnimations.Count()) return;
        curIndex = index;
        curAnimation = uiAnimations[index];
        if (!curAnimation) return;
        timer = curAnimation->TotalDuration();
        curAnimation->Play();
    }

    /// Back to the first frame, every one of them; the sequence itself goes on.
    void RewindStopAllAnimations() {
        for (const Handle<Anim>& animation : uiAnimations)
            if (animation) animation->RewindStop();
    }

    void SetAllAnimSpeed(float speed) {
        for (const Handle<Anim>& animation : uiAnimations)
            if (animation) animation->SetSpeed(speed);
    }

    void OnFrame() override {
        if (!curAnimation || curIndex == -1) return;
        timer -= Engine::FrameTime::Delta();
        if (timer > 0) return;
        if (curIndex + 1 < uiAnimations.Count()) return PlayAnimation(curIndex + 1);
        StopAllAnimations();
        // Taken first: the callback may start the sequence again.
        const Delegate<void()> done = doneCallback;
        done.CallIfSet();
    }

    void OnRelease() override {
        doneCallback = nullptr;
        ::Extension::Lumo3D::ManagedComponent::OnRelease();
    }

private:
    List<Handle<Anim>> uiAnimations;
    Handle<Anim> curAnimation;
    int curIndex = -1;
    float timer = 0;
    Delegate<void()> doneCallback;
};

}
