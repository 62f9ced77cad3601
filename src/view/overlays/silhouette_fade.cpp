/*
 * A transition is a state with a start time, a length and a callback, advanced on real time until
 * its progress reaches 1. Show and Hide share one start step, which draws the first frame at once;
 * each later frame derives alpha and hole size from progress alone. Only a finished uncovering
 * deactivates the view, so a covered screen stays active with no transition running.
 */
#include "view/overlays/silhouette_fade.h"

#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/frame_time.h"
#include "runtime/random.h"
#include "view/overlays/screen_lock.h"

namespace Program::View {

using namespace Engine;
using Extension::Lumo3D::SpriteCache;

REGISTER_COMPONENT(SilhouetteFade, star, top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight,
                   Optional(silhouetteSprites));

namespace {

[[clang::no_destroy]] Handle<SilhouetteFade> instance;

}

SilhouetteFade* SilhouetteFade::Instance() { return instance.Get(); }

void SilhouetteFade::Show(float timeLength, Action callback) {
    SilhouetteFade* fade = Instance();
    if (!fade) return callback.CallIfSet();
    if (const auto& pictures = fade->silhouetteSprites; pictures && pictures->IsValid()) {
        fade->star->SetSprite(SpriteCache::ToSprite((*pictures)[Random::Shared().Range(0, pictures->Count())]));
    }
    fade->Start(State::Showing, timeLength, std::move(callback));
}

void SilhouetteFade::Hide(float timeLength, Action callback) {
    if (!IsActive()) return callback.CallIfSet();
    Instance()->Start(State::Hiding, timeLength, std::move(callback));
}

// A transition still running is replaced and its callback dropped. The sizes come before
// UpdateFade because Layout reads them; with a length of 0 or less, that call already completes
// the transition.
void SilhouetteFade::Start(State next, float length, Action onEnd) {
    timeStart = FrameTime::RealNow();
    timeLength = length;
    callback = std::move(onEnd);
    state = next;
    SetIsActive(true);
    sizeLR = static_cast<float>(Screen::Width()) * 0.5f;
    sizeTB = static_cast<float>(Screen::Height()) * 0.5f;
    largeSize = 2 * std::max(sizeLR, sizeTB);
    UpdateFade();
}

void SilhouetteFade::Complete() {
    if (!IsActive()) return;
    SilhouetteFade& fade = *Instance();
    // The transition ends before it calls back, so that the callback may start the next one.
    const Action finished = std::exchange(fade.callback, nullptr);
    const State ended = std::exchange(fade.state, State::None);
    if (ended == State::Hiding) SetIsActive(false);
    finished.CallIfSet();
}

bool SilhouetteFade::IsActive() { return Instance() && Instance()->IsActivated(); }

void SilhouetteFade::SetIsActive(bool value) {
    SilhouetteFade* fade = Instance();
    // Returning when nothing changes keeps the lock notices to one per change.
    if (!fade || fade->IsActivated() == value) return;
    fade->SetActive(value);
    ScreenLock::Notify(SCREEN_LOCK, value);
}

bool SilhouetteFade::IsRunning() { return Instance() && Instance()->state != State::None; }

Color SilhouetteFade::GetColor() { return Instance() ? Instance()->color : Color::Black(); }

void SilhouetteFade::SetColor(Color value) {
    if (SilhouetteFade* fade = Instance()) {
        fade->color = value;
        fade->ApplyColor();
    }
}

void SilhouetteFade::ApplyColor() {
    for (const Handle<Image>& image : elementImages) {
        if (image) image->SetColor(color);
    }
}

void SilhouetteFade::OnCreate() {
    Base::OnCreate();
    elementImages = {star, top, bottom, left, right, topLeft, topRight, bottomLeft, bottomRight};
    instance = this;
}

void SilhouetteFade::OnDestroy() {
    Base::OnDestroy();
    elementImages.Clear();
    // An older view that ends late must not clear a newer one's place.
    if (instance.Get() == this) instance = nullptr;
}

void SilhouetteFade::OnFrame() { UpdateFade(); }

void SilhouetteFade::UpdateFade() {
    if (state == State::None) return;
    // A length of 0 or less counts as over, which also avoids the division. Showing fades in
    // during its first half (p = 0.25 gives alpha 0.5), hiding fades out during its second (p =
    // 0.75 gives 0.5).
    const float p = timeLength <= 0 ? 1 : Math::Clamp01((FrameTime::RealNow() - timeStart) / timeLength);
    float alpha = 1;
    float factor = 0;
    if (state == State::Showing) {
        alpha = p < 0.5f ? 2 * p : 1;
        factor = 1 - std::sin(p * halfPI);
    } else {
        alpha = p < 0.5f ? 1 : 1 - 2 * (p - 0.5f);
        factor = 1 - std::sin(p * halfPI + halfPI);
    }
    color = color.WithAlpha(alpha);
    ApplyColor();
    Layout(factor);
    // This stays last, because the callback may start a transition whose values must not be
    // overwritten here.
    if (p >= 1) Complete();
}

// On a 1920 by 1080 screen largeSize is 1920. Factor 0 leaves no hole and four corners of 960 by
// 540, which fill the screen; factor 0.25 gives s = 480, a hole of 960 by 960 and corners of 480
// by 60.
void SilhouetteFade::Layout(float factor) {
    const float s = factor * largeSize;
    // Once the hole passes the screen's half these go below zero: each piece docks to its own edge, so it then lies
    // wholly off the screen.
    const float side = sizeLR - s;
    const float end = sizeTB - s;
    // The order must match that of elementImages, since both are read with the same index.
    const Vector2 sizes[] = {{2 * s, 2 * s}, {2 * s, end}, {2 * s, end},  {side, 2 * s}, {side, 2 * s},
                             {side, end},    {side, end},  {side, end},   {side, end}};
    for (int i = 0; i < elementImages.Count(); ++i) {
        if (elementImages[i]) elementImages[i]->GetTransform()->SetSizeDelta(sizes[i]);
    }
}

}
