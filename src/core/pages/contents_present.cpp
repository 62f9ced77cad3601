/*
 * Fades a page out while the next page's scene loads beside it, then hands that load to
 * OpenNextPresent. SetStateGotoNextPresentWithFO gathers what the fade needs in one FadeOut
 * object, StepFadeOut runs each frame as a state task, and FinishFadeOut changes the page. The
 * member fadeOut marks the fade that still counts: once it is empty or replaced, a late
 * continuation does nothing.
 */
#include "core/pages/contents_present.h"

#include "content/files/www_file.h"

#include "engine/assets/resources.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "view/base/present_view.h"
#include "view/overlays/wait.h"

namespace Program::Core {

using namespace Engine;

namespace {

/// As far as a load gets while its activation is held back.
constexpr float LoadedProgress = 0.9f;

}

// The state task and the continuation each hold a Ref to it, so it outlives the member fadeOut
// being cleared.
struct ContentsPresentBase::FadeOut : Object {
    PresentType nextPresentType;
    Ref<SceneOperation> preloaded;
    float start = 0;
    float delay = 0;
    Any openArg;
    OnWait onWait;
    Action onComplete;

    /// Locks the screen until the next page is there.
    void StartWait() { wait = View::Wait::Active(9'999'999, true, nullptr); }
    /// May be called twice.
    void StopWait() { View::Wait::Stop(std::exchange(wait, nullptr), false, true); }

    Ref<View::Wait::Handle> wait;
};

bool ContentsPresentBase::IsStarted() const { return AbstractView() && AbstractView()->IsStarted(); }

void ContentsPresentBase::OnOpen(const Any&) {
    AbstractView()->UpdateCamera();
    AbstractView()->ResetLayout();
}

void ContentsPresentBase::OnClose(const PresentType&) {
    // Without this, a page that closes in mid-fade would leave the next scene's load held back.
    AbandonFadeOut();
    if (AbstractView()) {
        for (const Handle<Image>& image : AbstractView()->GetComponentsInChildren<Image>(true)) {
            image->SetSprite(nullptr);
            image->SetOverrideSprite(nullptr);
        }
    }
    if (Extension::Lumo3D::Cdn::WWWFile::IsRamCacheOpened()) Extension::Lumo3D::Cdn::WWWFile::RemoveRamCacheAll();
    Resources::UnloadUnused();
}

void ContentsPresentBase::SetStateGotoNextPresentWithFO(PresentType nextPresentType, float delay, Any openArg,
                                                        OnWait onWait, Action onComplete) {
    // Ending the old state first runs its close events, which take down the wait of a fade already
    // running; the next call cancels that fade's load.
    SetState(FadeOutState);
    AbandonFadeOut();

    const Ref<FadeOut> fade = fadeOut = MakeRef<FadeOut>();
    fade->StartWait();
    // Reads the name before the type is moved into the fade below.
    fade->preloaded = Scenes::Load(nextPresentType.Name(), SceneMode::Additive);
    fade->preloaded->SetAllowActivation(false);
    fade->nextPresentType = std::move(nextPresentType);
    fade->start = FrameTime::Now();
    fade->delay = delay;
    fade->openArg = std::move(openArg);
    fade->onWait = std::move(onWait);
    fade->onComplete = std::move(onComplete);
    AddStateTask({this, [this, fade] { StepFadeOut(fade); }});
    AddStateCloseEvent({fade, &FadeOut::StopWait});
}

void ContentsPresentBase::StepFadeOut(const Ref<FadeOut>& fade) {
    // With a delay of 2 seconds, alpha is 0.75 after 0.5 seconds and 0 from 2 seconds on. A delay
    // of 0 gives 0 at once, without dividing.
    const float alpha = fade->delay > 0 ? 1 - Math::Clamp01((FrameTime::Now() - fade->start) / fade->delay) : 0;
    if (AbstractView()) AbstractView()->SetGroupAlpha(alpha);
    if (alpha > 0 || fade->preloaded->Progress() < LoadedProgress) return;

    fade->StopWait();
    // Keeps this step from running again while onWait holds the change back.
    ClearStateTask();
    if (!fade->onWait) return FinishFadeOut(fade);
    std::exchange(fade->onWait, nullptr)({this, [this, fade] { FinishFadeOut(fade); }});
}

void ContentsPresentBase::FinishFadeOut(const Ref<FadeOut>& fade) {
    // A continuation may come twice, or after the game has moved on.
    if (fadeOut != fade) return;
    // Cleared before the change, because OpenNextPresent can close this page at once, and
    // AbandonFadeOut would then cancel the very load being handed over.
    fadeOut = nullptr;
    OpenNextPresent(fade->nextPresentType, LoadRuleData(fade->preloaded), fade->openArg, fade->onComplete);
}

void ContentsPresentBase::AbandonFadeOut() {
    if (const Ref<FadeOut> fade = std::exchange(fadeOut, nullptr)) fade->preloaded->Cancel();
}

}
