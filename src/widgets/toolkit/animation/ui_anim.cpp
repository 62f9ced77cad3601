#include "widgets/toolkit/animation/ui_anim.h"

#include <cmath>


namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(UIAnim, Optional(curves), totalDuration, speed, loop, pingpong, playAutomatically);

void UIAnim::SetSpeed(float value) {
    speed = value;
    anchorTime = GetSysTime() - currentTime;
}

void UIAnim::SetCurrentTime(float value) {
    if (value == currentTime) return;
    currentTime = value;
    anchorTime = GetSysTime() - value;
    for (Curve& curve : curves) curve.Seek(value);
}

float UIAnim::NormalizedTime() const {
    // A zero duration gives NaN, which the clamp lets through, as a reader of a broken animation should see.
    return std::clamp(currentTime / totalDuration, 0.0f, 1.0f);
}

void UIAnim::SetNormalizedTime(float value) { SetCurrentTime(Math::Clamp01(value) * totalDuration); }

void UIAnim::Play() {
    if (!playing) {
        Rewind();
        anchorTime = GetSysTime();
    }
    playing = true;
    if (paused) {
        paused = false;
        anchorTime = GetSysTime() - currentTime;
    }
}

void UIAnim::Pause() {
    if (playing && !paused) paused = true;
}

void UIAnim::Stop() {
    playing = paused = false;
    animStopCallback.CallIfSet();
}

void UIAnim::RewindStop() {
    Stop();
    Rewind();
    Sample();
}

void UIAnim::RewindPlay() {
    RewindStop();
    Play();
}

void UIAnim::Rewind() {
    currentTime = 0;
    for (Curve& curve : curves) curve.Rewind();
    foward = true;
    paused = false;
}

void UIAnim::FastFoward() {
    currentTime = totalDuration;
    for (Curve& curve : curves) curve.FastFoward();
    paused = false;
}

void UIAnim::Sample() {
    // A curve's target may be this very animation's sub-animation, which could change the list; go by index.
    for (int i = 0; i < curves.Count(); ++i) {
        if (!curves[i].Done()) curves[i].Sample(*this, currentTime, foward);
    }
}

void UIAnim::Capture() {
    for (int i = 0; i < curves.Count(); ++i) {
        if (!curves[i].Done()) curves[i].Capture(*this, currentTime, foward);
    }
}

void UIAnim::UpdateTotalDuration() {
    totalDuration = 0;
    for (const Curve& curve : curves) totalDuration = std::max(totalDuration, curve.LastTime());
}

void UIAnim::OptimizeInterpolator() {
    for (const Curve& curve : curves) {
        for (const Point& point : curve.Points()) point.interpolator.Apply();
    }
}

float UIAnim::GetSysTime() { return FrameTime::Now(); }

void UIAnim::OnEnable() {
    if (playAutomatically || IsPaused()) Play();
}

void UIAnim::OnDisable() {
    if (playing && !paused) paused = true;
}

void UIAnim::EndPlay() {
    playing = paused = false;
    animStopCallback.CallIfSet();
}

void UIAnim::OnFrame() {
    if (!playing || paused) return;
    if (totalDuration == 0) {
        EndPlay();
        return;
    }
    const float now = GetSysTime();
    currentTime = (now - anchorTime) * speed;
    if (currentTime < totalDuration) {
        Sample();
        return;
    }
    if (pingpong) {
        ChangePingpong(now);
        return;
    }
    if (loop) {
        // The anchor stays where the play began, so each later frame wraps again from it.
        const float t = std::fmod(currentTime, totalDuration);
        Rewind();
        currentTime = t;
        Sample();
        return;
    }
    currentTime = totalDuration;
    Sample();
    EndPlay();
}

bool UIAnim::ChangePingpong(float now) {
    const float r = currentTime / totalDuration;
    const int64_t n = static_cast<int64_t>(r);
    if (n % 2 != 0) foward = !foward;
    if (loop) {
        foward ? Rewind() : FastFoward();
    } else if (n > 1 || foward) {
        Rewind();
        currentTime = 0;
        Sample();
        EndPlay();
        return false;
    } else {
        FastFoward();
    }
    const float t = (r - static_cast<float>(n)) * totalDuration;
    anchorTime = now - t;
    currentTime = t;
    // A return that starts exactly on the turn would step back past every point at time 0 and hold the first value
    // for the whole pass; at 0 it shows the last point and leaves the curves there.
    if (!foward && currentTime == 0) {
        Capture();
    } else {
        Sample();
    }
    return true;
}

void UIAnim::OnRelease() {
    animStopCallback = nullptr;
    onExtra = nullptr;
    Base::OnRelease();
}

}
