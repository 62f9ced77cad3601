/*
 * Shows and hides a full-screen loading view through static calls on the latest created instance;
 * without one they do nothing beyond running a passed callback. On and Off switch at once, while
 * the two fading calls go through SetFade, which starts a clip and stores the callback. OnFrame
 * waits for the clip to stop, then hides the view after an Out and calls back. The other setters
 * change the gauge, the texts and the lights on their own.
 */
#include "view/overlays/loading_view.h"

#include "foundation/lumo_extension.h"

namespace Program::View {

using namespace Engine;
namespace LumoExtension = Extension::Lumo3D::LumoExtension;

REGISTER_COMPONENT(LoadingView, Own(canvasGroup), useAni, animBase, lightAnimBase, loadingGaugeTailAnimBase, lights,
                   loadingBase, gaugeBgBase, gaugeFXBase, loadingTextBase, copyBase, Optional(gaugeFX),
                   Optional(gaugeGlowFX), loadingText);

namespace {

[[clang::no_destroy]] Handle<LoadingView> instance;

void Show(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}

LoadingView* LoadingView::Instance() { return instance.Get(); }

void LoadingView::On(bool animate) {
    LoadingView* view = Instance();
    if (!view) return;
    view->SetActive(true);
    view->canvasGroup->SetAlpha(1);
    // Keeps OnFrame from finishing a fade out that was under way, which would hide the view again.
    view->fade = FadeType::None;
    ResetLightAnim(animate);
}

void LoadingView::Off() {
    LoadingView* view = Instance();
    if (!view) return;
    view->SetActive(false);
    view->canvasGroup->SetAlpha(1);
    view->fade = FadeType::None;
}

void LoadingView::OnWithFade(bool animate, Action doneCallback, bool fast) {
    LoadingView* view = Instance();
    if (!view || view->IsActivated()) return doneCallback.CallIfSet();
    view->SetActive(true);
    view->SetFade(FadeType::In, std::move(doneCallback), fast);
    ResetLightAnim(animate);
}

void LoadingView::OffWithFade(Action doneCallback, bool fast) {
    LoadingView* view = Instance();
    if (!view || !view->IsActivated()) return doneCallback.CallIfSet();
    view->SetFade(FadeType::Out, std::move(doneCallback), fast);
}

bool LoadingView::IsActive() { return Instance() && Instance()->IsActivated(); }

void LoadingView::SetFade(FadeType next, Action done, bool fast) {
    fade = next;
    canvasGroup->SetAlpha(next == FadeType::In ? 0 : 1);
    if (useAni) {
        const std::string_view clip = next == FadeType::In ? "In" : "Out";
        animBase->Rewind(clip);
        animBase->Play(clip);
        animBase->State(clip)->SetSpeed(fast ? 2 : 1);
        // Applies the clip's first pose now, so that the view isn't drawn in its former one. At
        // speed 2 a fast fade takes half the clip's time.
        animBase->Sample();
    } else {
        // Without clips there is nothing to wait for: the view is shown in full, and the next
        // OnFrame ends the fade.
        canvasGroup->SetAlpha(1);
    }
    // The new callback is stored before the old one runs, so a replaced fade still answers and its
    // callback may start another fade.
    std::exchange(callback, std::move(done)).CallIfSet();
}

void LoadingView::SetState(State value) {
    LoadingView* view = Instance();
    if (!view) return;
    Show(view->loadingBase, false);
    Show(view->gaugeFXBase, false);
    view->state = value;
    if (value != State::Loading) return;
    Show(view->loadingBase, true);
    // The fill follows the gauge background, so a gauge hidden by SetGaugeVisible stays hidden
    // when loading starts.
    Show(view->gaugeFXBase, view->gaugeBgBase->IsActiveSelf());
}

LoadingView::State LoadingView::GetState() { return Instance() ? Instance()->state : State::None; }

bool LoadingView::GaugeVisible() { return Instance() && Instance()->gaugeBgBase->IsActiveSelf(); }

void LoadingView::SetGaugeVisible(bool value) {
    if (LoadingView* view = Instance()) {
        Show(view->gaugeBgBase, value);
        Show(view->gaugeFXBase, value);
    }
}

bool LoadingView::LoadingTextVisible() { return Instance() && Instance()->loadingTextBase->IsActiveSelf(); }

void LoadingView::SetLoadingTextVisible(bool value) {
    if (LoadingView* view = Instance()) Show(view->loadingTextBase, value);
}

bool LoadingView::CopyVisible() { return Instance() && Instance()->copyBase->IsActiveSelf(); }

void LoadingView::SetCopyVisible(bool value) {
    if (LoadingView* view = Instance()) Show(view->copyBase, value);
}

float LoadingView::Progress() { return Instance() && Instance()->gaugeFX ? Instance()->gaugeFX->FillAmount() : 0; }

void LoadingView::SetProgress(float value) {
    LoadingView* view = Instance();
    if (!view) return;
    const float progress = Math::Clamp01(value);
    for (const Handle<Extension::Lumo3D::UI::SimpleGauge>& gauge : {view->gaugeFX, view->gaugeGlowFX}) {
        if (gauge) gauge->SetValue(progress);
    }
    // The shine rides on the end of the fill.
    if (const Handle<ClipPlayer> tail = view->loadingGaugeTailAnimBase) {
        const Handle<RectTransform> place = tail->GetTransform();
        // With a fill area 400 wide, progress 0.25 puts the tail at x 100; its y is kept.
        const float width = view->gaugeFXBase->GetTransform()->LocalRect().width;
        place->SetAnchoredPosition({width * progress, place->AnchoredPosition().y});
    }
}

void LoadingView::ResetLightAnim(bool animate) {
    LoadingView* view = Instance();
    if (!view) return;
    if (animate) {
        LumoExtension::ForcePlay(view->lightAnimBase, true);
        LumoExtension::ForcePlay(view->loadingGaugeTailAnimBase, true);
        return;
    }
    LumoExtension::ForceStop(view->lightAnimBase, false);
    LumoExtension::ForceStop(view->loadingGaugeTailAnimBase, false);
    // A stopped clip can leave the lights partly transparent, so they are set back to full.
    for (const Handle<Graphic>& light : view->lights) {
        if (light) light->SetAlpha(1);
    }
}

void LoadingView::OnCreate() {
    Base::OnCreate();
    instance = this;
}

void LoadingView::OnDestroy() {
    // A newer view may have taken over as the instance, so only the registered one clears it.
    if (instance.Get() == this) instance = nullptr;
    Base::OnDestroy();
}

void LoadingView::OnFrame() {
    if (fade == FadeType::None || (useAni && animBase->IsPlaying())) return;
    if (fade == FadeType::Out) SetActive(false);
    // The state and the callback are cleared before the call, so that a callback which starts a
    // new fade keeps it, and none runs twice.
    fade = FadeType::None;
    std::exchange(callback, nullptr).CallIfSet();
}

}
