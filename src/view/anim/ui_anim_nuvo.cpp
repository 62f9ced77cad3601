#include "view/anim/ui_anim_nuvo.h"

#include <cmath>

#include "engine/scene/frame_time.h"

namespace Extension::Lumo3D::UI {

using namespace Engine;

REGISTER_COMPONENT(UIAnim_NUVO, Optional(curves), totalDuration, speed, loopType, repeatCount, pingpong,
                   playAutomatically, playAutomaticallyOptionalRewind, autoDisable);

namespace {

using Formula = UIAnim_NUVO::Formula;

/// The colour channels that each colour formula writes, as r, g, b, a.
constexpr bool Channels[][4] = {
    {true, true, true, true},  {true, true, true, false}, {true, true, false, true}, {true, false, true, true},
    {true, true, false, false}, {true, false, true, false}, {true, false, false, true}, {false, true, true, false},
    {false, true, false, true}, {false, false, true, true}, {true, false, false, false}, {false, true, false, false},
    {false, false, true, false}, {false, false, false, true},
};

/// The quaternion components that each rotation formula writes, as x, y, z.
constexpr bool Axes[][3] = {
    {true, true, true}, {true, true, false}, {true, false, true}, {false, true, true},
    {true, false, false}, {false, true, false}, {false, false, true},
};

int32_t Truncate(float value) { return static_cast<int32_t>(std::trunc(value)); }

}

void UIAnim_NUVO::Curve::Rewind() {
    position = 0;
    ClearStatus();
    if (subAnim) subAnim->Rewind();
}

void UIAnim_NUVO::Curve::FastFoward() {
    position = Last();
    ClearStatus();
    if (subAnim) subAnim->FastFoward();
}

void UIAnim_NUVO::Curve::Seek(float time) {
    if (!Available()) {
        position = 0;
    } else if (time < points[0].time) {
        position = 0;
    } else if (time > LastTime()) {
        position = Last();
    } else if (IsOnPoint()) {
        const float at = points[position].time;
        if (at < time) {
            UpdateFoward(time);
        } else if (at > time) {
            UpdateCurrent(time);
        }
    } else {
        position = BinarySearch(time);
    }
    ClearStatus();
    ClearSubStatus();
}

bool UIAnim_NUVO::Curve::JumpTo(float amount) {
    if (!IsOnPoint()) return false;
    const float at = points[position].time + amount;
    if (amount > 0) {
        UpdateFoward(at);
    } else if (amount < 0) {
        UpdateCurrent(at);
    }
    ClearStatus();
    ClearSubStatus();
    return true;
}

void UIAnim_NUVO::Curve::ClearSubStatus() {
    if (!subAnim) return;
    for (Curve& curve : subAnim->curves) curve.ClearStatus();
}

void UIAnim_NUVO::Curve::UpdateFoward(float time) {
    while (position + 1 < Count() && points[position + 1].time <= time) ++position;
}

void UIAnim_NUVO::Curve::UpdateCurrent(float time) {
    while (IsOnPoint() && points[position].time > time) --position;
}

void UIAnim_NUVO::Curve::UpdateBackward(float time) {
    // A point exactly at the time is left ahead: a bounce that lands on the end of a cycle would otherwise reach the
    // first point at once, and the curve would stand still for the whole way back.
    while (position - 1 >= 0 && position - 1 < Count() && points[position - 1].time > time) --position;
}

int32_t UIAnim_NUVO::Curve::BinarySearch(float time) const {
    int32_t low = 0;
    int32_t high = Count() - 1;
    for (int32_t middle = Count() / 2; low <= high; middle = (low + high + 1) / 2) {
        const float at = points[middle].time;
        if (at == time) return middle;
        if (at > time) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

bool UIAnim_NUVO::Curve::Sample(UIAnim_NUVO& animation, float time, bool forward) {
    forward ? UpdateFoward(time) : UpdateBackward(time);
    return Capture(animation, time, forward);
}

bool UIAnim_NUVO::Curve::Capture(UIAnim_NUVO& animation, float time, bool forward) {
    if (!IsOnPoint()) {
        done = true;
        return false;
    }
    const Point& current = points[position];
    const int32_t otherIndex = forward ? position + 1 : position - 1;
    if (!points.HasIndex(otherIndex)) {
        if (time >= current.time) {
            DoUpdate(animation, current.value);
            done = true;
        }
        return false;
    }
    const Point& earlier = forward ? current : points[otherIndex];
    const Point& later = forward ? points[otherIndex] : current;
    const float span = later.time - earlier.time;
    float fraction = 1;
    if (span > 0) {
        const float progress = Math::Clamp01((time - earlier.time) / span);
        fraction = forward ? progress : 1 - progress;
    }
    fraction = Math::Clamp01(earlier.interpolator.Interpolate(fraction));
    DoUpdate(animation, earlier.value + (later.value - earlier.value) * fraction);
    return true;
}

void UIAnim_NUVO::Curve::DoUpdate(UIAnim_NUVO& animation, float value) {
    if (!isCaptured || value != prevValue) OnUpdate(animation, value);
    isCaptured = true;
    prevValue = value;
}

void UIAnim_NUVO::Curve::OnUpdate(UIAnim_NUVO& animation, float value) {
    const int32_t kind = static_cast<int32_t>(formula);
    if (formula <= Formula::AnchoredY) {
        if (!transform) return;
        Vector2 at = transform->AnchoredPosition();
        if (formula != Formula::AnchoredY) at.x = value;
        if (formula != Formula::AnchoredX) at.y = value;
        transform->SetAnchoredPosition(at);
    } else if (formula <= Formula::ScaleY) {
        if (!transform) return;
        Vector3 scale = transform->LocalScale();
        if (formula != Formula::ScaleY) scale.x = value;
        if (formula != Formula::ScaleX) scale.y = value;
        transform->SetLocalScale(scale);
    } else if (formula <= Formula::RotateZ) {
        if (!transform) return;
        const bool* axes = Axes[kind - static_cast<int32_t>(Formula::RotateXYZ)];
        Quaternion rotation = transform->LocalRotation();
        if (axes[0]) rotation.x = value;
        if (axes[1]) rotation.y = value;
        if (axes[2]) rotation.z = value;
        transform->SetLocalRotation(rotation);
    } else if (formula <= Formula::ColorA) {
        if (!graphic) return;
        const bool* channels = Channels[kind - static_cast<int32_t>(Formula::ColorRGBA)];
        Color color = graphic->GetColor();
        if (channels[0]) color.r = value;
        if (channels[1]) color.g = value;
        if (channels[2]) color.b = value;
        if (channels[3]) color.a = value;
        graphic->SetColor(color);
        graphic->SetVerticesDirty();
    } else if (formula == Formula::Index) {
        if (indexable) indexable->ChangeIndex(Truncate(value));
    } else if (formula == Formula::Sprite) {
        if (spa) spa->SetCurrentIndex(Truncate(value));
    } else if (formula == Formula::Extra) {
        animation.onExtra.CallIfSet(Handle<UIAnim_NUVO>(&animation), customId, value);
    } else if (formula == Formula::Anim) {
        if (!subAnim) return;
        subAnim->SetNormalizedTime(value);
        subAnim->Sample();
    } else if (formula == Formula::FillAmount) {
        if (image) image->SetFillAmount(value);
    } else if (formula == Formula::CanvasA) {
        if (canvasGroup) canvasGroup->SetAlpha(value);
    }
}

void UIAnim_NUVO::UpdateTotalDuration() {
    totalDuration = 0;
    for (const Curve& curve : curves) totalDuration = std::max(totalDuration, curve.LastTime());
}

void UIAnim_NUVO::OptimizeInterpolator() {
    for (const Curve& curve : curves) {
        for (const Point& point : curve.points) point.interpolator.Apply();
    }
}

void UIAnim_NUVO::SetSpeed(float value) {
    speed = value;
    anchorTime = GetSysTime() - currentTime;
}

void UIAnim_NUVO::SetCurrentTime(float value) {
    if (value == currentTime) return;
    currentTime = value;
    anchorTime = GetSysTime() - value;
    for (Curve& curve : curves) curve.Seek(value);
}

float UIAnim_NUVO::NormalizedTime() const {
    return totalDuration > 0 ? Math::Clamp01(currentTime / totalDuration) : 0;
}

void UIAnim_NUVO::SetNormalizedTime(float value) { SetCurrentTime(Math::Clamp01(value) * totalDuration); }

void UIAnim_NUVO::Play() {
    if (!playing) {
        currentRepeat = 0;
        Rewind();
        anchorTime = GetSysTime();
        playing = true;
    } else if (paused) {
        paused = false;
        anchorTime = GetSysTime() - currentTime;
    }
}

void UIAnim_NUVO::Pause() {
    if (playing) paused = true;
}

void UIAnim_NUVO::Stop() {
    if (playing) onStop.CallIfSet();
    ClearPlay();
}

void UIAnim_NUVO::RewindStop() {
    Stop();
    Rewind();
    Sample();
}

void UIAnim_NUVO::RewindPlay() {
    Stop();
    Rewind();
    Sample();
    Play();
}

void UIAnim_NUVO::Rewind() {
    currentTime = 0;
    for (Curve& curve : curves) curve.Rewind();
    foward = true;
    paused = false;
}

void UIAnim_NUVO::FastFoward() {
    currentTime = totalDuration;
    for (Curve& curve : curves) curve.FastFoward();
    paused = false;
}

void UIAnim_NUVO::Sample() {
    for (Curve& curve : curves) {
        if (!curve.done) curve.Sample(*this, currentTime, foward);
    }
}

void UIAnim_NUVO::Capture() {
    for (Curve& curve : curves) {
        if (!curve.done) curve.Capture(*this, currentTime, foward);
    }
}

float UIAnim_NUVO::GetSysTime() { return FrameTime::Now(); }

void UIAnim_NUVO::ClearPlay() {
    playing = false;
    paused = false;
    currentRepeat = 0;
}

void UIAnim_NUVO::OnEnable() {
    if (!playAutomatically && !(playing && paused)) return;
    playAutomaticallyOptionalRewind ? RewindPlay() : Play();
}

void UIAnim_NUVO::OnDisable() {
    if (playing && !paused) paused = true;
}

void UIAnim_NUVO::OnFrame() {
    if (!playing || paused) return;
    if (totalDuration == 0) {
        onStop.CallIfSet();
        return ClearPlay();
    }
    if (loopType == AnimLoopType::Repeat_Count && currentRepeat >= repeatCount) {
        currentTime = totalDuration;
        onStop.CallIfSet();
        return ClearPlay();
    }
    const float clock = GetSysTime();
    currentTime = (clock - anchorTime) * speed;
    if (currentTime < totalDuration) return Sample();
    if (pingpong) {
        ChangePingpong(clock);
        return;
    }
    if (loopType == AnimLoopType::None) {
        currentTime = totalDuration;
        Sample();
        if (playing) onStop.CallIfSet();
        ClearPlay();
        if (autoDisable) GetNode()->SetActive(false);
        return;
    }
    const float cycles = std::trunc(currentTime / totalDuration);
    currentRepeat = static_cast<uint32_t>(cycles);
    const double before = currentTime;
    Rewind();
    currentTime = static_cast<float>(before - static_cast<double>(cycles) * totalDuration);
    Sample();
}

bool UIAnim_NUVO::ChangePingpong(float clock) {
    const float ratio = currentTime / totalDuration;
    const int32_t bounces = Truncate(ratio);
    if (bounces % 2 != 0) foward = !foward;
    if (loopType != AnimLoopType::None) {
        foward ? Rewind() : FastFoward();
    } else if (bounces > 1 || foward) {
        Rewind();
        currentTime = 0;
        Sample();
        if (playing) onStop.CallIfSet();
        ClearPlay();
        return false;
    } else {
        FastFoward();
    }
    currentTime = (ratio - static_cast<float>(bounces)) * totalDuration;
    anchorTime = clock - currentTime;
    Sample();
    return true;
}

void UIAnim_NUVO::OnRelease() {
    onStop = nullptr;
    onExtra = nullptr;
    Base::OnRelease();
}

}
