#include "engine/ui/controls/button.h"

#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"

namespace Engine {

namespace {

constexpr float GiveSeconds = 0.06f;
constexpr float ReboundSeconds = 0.14f;
/// The rebound swells the button by this share of what the press took.
constexpr float ReboundShare = 0.4f;
/// A share of a row or a panel would be a lurch, so no edge moves further than this.
constexpr float MostGive = 14;

}

REGISTER_COMPONENT(Button, pressScale);

void Button::OnPointerClick(PointerEvent&) {
    if (IsUsable()) clicked();
}

void Button::ShowState(State state, bool instant) {
    Base::ShowState(state, instant);
    const bool wasGiving = squash < 1;
    StopTask(motion);
    SetSquash(1);
    if (instant || pressScale == 1) return;
    if (state == State::Pressed) {
        motion = StartTask(Give());
    } else if (wasGiving) {
        motion = StartTask(Rebound());
    }
}

float Button::Depth() const {
    const float longest = std::max({Placement().Width(), Placement().Height(), 1.0f});
    return std::min(1 - pressScale, 2 * MostGive / longest);
}

Task Button::Give() {
    for (float elapsed = 0; elapsed < GiveSeconds;) {
        elapsed += FrameTime::RealDelta();
        SetSquash(Math::Lerp(1, 1 - Depth(), elapsed / GiveSeconds));
        co_await NextFrame();
    }
}

Task Button::Rebound() {
    for (float elapsed = 0; elapsed < ReboundSeconds; elapsed += FrameTime::RealDelta()) {
        SetSquash(1 + Depth() * ReboundShare * std::sin(Math::Pi * elapsed / ReboundSeconds));
        co_await NextFrame();
    }
    SetSquash(1);
}

void Button::SetSquash(float value) {
    if (value == squash) return;
    // A scale that someone else has set meanwhile is the one to return to.
    if (squash == 1 || Placement().LocalScale() != squashedScale) restScale = Placement().LocalScale();
    squash = value;
    squashedScale = restScale * Vector3(value, value, 1);
    Placement().SetLocalScale(squashedScale);
}

}
