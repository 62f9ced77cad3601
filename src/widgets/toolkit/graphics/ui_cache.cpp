/*
 * Gathers a node's rectangle, clip player and graphic, and shows, hides and animates the node
 * through them. Assign reads the clip states at once, while Bind clears isOptimizedAnimPair so
 * that the first method calling EnsurePairs reads them. The current pair is shared by the methods
 * that choose, play and sample clips. Sampling by hand goes from AnimationSampleInit through
 * AnimationSample to AnimationSampleClear, which takes back the speed that Init returned.
 */
#include "widgets/toolkit/graphics/ui_cache.h"

#include "foundation/animation/animation_control.h"
#include "foundation/scene/visibility.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Extension::Lumo3D::UI {

void UICache::Assign(const Handle<Node>& node) {
    Bind(node);
    if (node) OptimizeAnimPair();
}

void UICache::Bind(const Handle<Node>& node) {
    if (!node) {
        gameObject = nullptr;
        cachedRectTransform = nullptr;
        animation = nullptr;
        currentAnimPair = {};
        graphic = nullptr;
        return;
    }
    gameObject = node;
    cachedRectTransform = node->GetTransform();
    animation = node->GetComponent<ClipPlayer>();
    graphic = node->GetComponent<Graphic>();
    isOptimizedAnimPair = false;
}

const UICache::AnimPair& UICache::CurrentAnimPair() {
    EnsurePairs();
    return currentAnimPair;
}

void UICache::OptimizeAnimPair() {
    // Set before the work below, because FindAnimPair calls EnsurePairs, which would otherwise
    // come back here without end.
    isOptimizedAnimPair = true;
    animPairs.Clear();
    if (!animation) {
        currentAnimPair = {};
        return;
    }
    for (const Ref<ClipState>& state : animation->States()) {
        // Empty states are skipped, so an index counts pairs, not the player's states: with A, an
        // empty state and B, B is pair 1.
        if (state) animPairs.Add({state, state->GetClip()});
    }
    // A default clip that is not in the list gives an index outside it, and so the empty pair.
    currentAnimPair = GetAnimPair(FindAnimPair(animation->DefaultClip()));
}

void UICache::OptimizeAnimPairOnetime(const Ref<UICache>& cache) {
    if (IsUsable(cache) && !cache->isOptimizedAnimPair) cache->OptimizeAnimPair();
}

int UICache::FindAnimPair(const Ref<Clip>& clip) {
    EnsurePairs();
    return animPairs.FindIndex([&](const AnimPair& pair) { return pair.clip == clip; });
}

int UICache::FindAnimPair(const Ref<ClipState>& state) {
    EnsurePairs();
    return animPairs.FindIndex([&](const AnimPair& pair) { return pair.state == state; });
}

bool UICache::SetCurrentAnimPair(int index) {
    EnsurePairs();
    if (!animation || !animPairs.HasIndex(index)) return false;
    currentAnimPair = animPairs[index];
    // Keeps the player in step with the current pair, since Freeze calls Play without naming a
    // clip.
    animation->SetDefaultClip(currentAnimPair.clip);
    return true;
}

void UICache::SetActive(bool value) {
    if (gameObject) gameObject->SetActive(value);
}

void UICache::SetShow(bool value) {
    if (!cachedRectTransform) return;
    value ? LumoExtension::ShowTransform(cachedRectTransform) : LumoExtension::HideTransform(cachedRectTransform);
}

bool UICache::IsShown() const { return cachedRectTransform && !LumoExtension::IsHideTransform(cachedRectTransform); }

void UICache::AnimationPlayAndShow(bool play, bool isRewind) {
    if (!play) {
        if (IsActivated()) SetActive(false);
        return;
    }
    // Activation comes first, so that the playing test and ForcePlay meet an active node.
    if (!IsActivated()) SetActive(true);
    if (isRewind || !animation || !animation->IsPlaying()) LumoExtension::ForcePlay(animation, true);
}

void UICache::AnimationPlayAndShow(bool play, float time) {
    if (!play) {
        if (IsActivated()) SetActive(false);
        return;
    }
    if (!IsActivated()) SetActive(true);
    LumoExtension::ForcePlay(animation, time);
}

bool UICache::AnimationAutoHide() {
    // An inactive node gives false, so the true below is reported once for each time the node is
    // shown.
    if (!IsActivated()) return false;
    EnsurePairs();
    // Either sign is enough: a stopped player, or a current state at normalized time 1 or beyond
    // while the player still runs. At 0.98 with the player running, the node stays.
    const bool hasEnded = (animation && !animation->IsPlaying()) ||
                          (currentAnimPair.state && currentAnimPair.state->NormalizedTime() >= 1.0f);
    if (!hasEnded) return false;
    SetActive(false);
    return true;
}

// The current state must be set, which both callers test. At speed 0 the clip counts as playing,
// as AnimationSample requires, but does not advance by itself.
float UICache::Freeze() {
    const float speed = currentAnimPair.state->Speed();
    currentAnimPair.state->SetSpeed(0);
    if (animation) animation->Play();
    return speed;
}

float UICache::AnimationSampleInit() {
    EnsurePairs();
    return currentAnimPair.state ? Freeze() : 0;
}

float UICache::AnimationSampleInit(int index) {
    if (!SetCurrentAnimPair(index) || !currentAnimPair.state) return 0;
    return Freeze();
}

bool UICache::AnimationSample(float progress) {
    EnsurePairs();
    // A stopped player is not posed, so this gives false once AnimationSampleClear has run.
    if (!currentAnimPair.state || !animation || !animation->IsPlaying()) return false;
    // Progress is a share of the clip, so 0.25 poses it a quarter of the way through.
    currentAnimPair.state->SetNormalizedTime(progress);
    animation->Sample();
    return true;
}

float UICache::GetAnimationSample() {
    EnsurePairs();
    return currentAnimPair.state ? currentAnimPair.state->NormalizedTime() : 0;
}

void UICache::AnimationSampleClear(float oldSpeed) {
    EnsurePairs();
    if (!currentAnimPair.state) return;
    // Stopped before the speed comes back, so the clip does not run on from the sampled pose.
    if (animation) animation->Stop();
    currentAnimPair.state->SetSpeed(oldSpeed);
}

void UICache::Destroy(const Ref<UICache>& target) {
    if (!IsUsable(target)) return;
    try {
        target->gameObject->Destroy();
    } catch (const std::exception& failure) {
        Log::Warning(failure.what());
    }
}

void UICache::Destroy(const Ref<UICache>& target, float seconds) {
    if (!IsUsable(target)) return;
    try {
        target->gameObject->DestroyAfter(seconds);
    } catch (const std::exception& failure) {
        Log::Warning(failure.what());
    }
}

std::string UICache::ToString() const {
    // The cast is needed because CurrentAnimState may build the pair list, so even printing can
    // change a cache that was just bound.
    auto& self = const_cast<UICache&>(*this);
    std::string clip = "null";
    // "null" means that there is no player, "None" a player without a default clip.
    if (animation) clip = animation->DefaultClip() ? animation->DefaultClip()->Name() : "None";
    const Ref<ClipState> state = self.CurrentAnimState();
    return Format("{{NAME:{0}, TRANS:{1}, GH:{2}, ANIM:{3}, ANIM_S:{4}}}", gameObject ? gameObject->Name() : "null",
                  cachedRectTransform ? cachedRectTransform->ToString() : "null",
                  graphic ? graphic->ToString() : "null", clip, state ? state->Name() : "null");
}

}
