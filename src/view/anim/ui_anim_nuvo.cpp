/*
 * Runs a set of curves against one clock and writes their values to their targets. OnFrame derives
 * currentTime from the system time passed since anchorTime, then samples, wraps, bounces or ends
 * the play. Rewind, FastFoward and SetCurrentTime move the time and the curves' cursors together
 * but write nothing themselves, so a Sample must follow before the change shows. OnFrame does
 * nothing unless playing is set and paused is not, and ClearPlay resets both along with the repeat
 * count.
 */
#include "view/anim/ui_anim_nuvo.h"

#include <cmath>

#include "engine/scene/frame_time.h"

namespace Extension::Lumo3D::UI {

using namespace Engine;

REGISTER_COMPONENT(UIAnim_NUVO, Optional(curves), totalDuration, speed, loopType, repeatCount, pingpong,
                   playAutomatically, playAutomaticallyOptionalRewind, autoDisable);

// With points at 0, 1 and 2, position 3 and time 1, the point at 2 is passed and position stops at
// 2.
void UIAnim_NUVO::Curve::UpdateBackward(float time) {
    // A point exactly at the time is left ahead: a bounce that lands on the end of a cycle would otherwise reach the
    // first point at once, and the curve would stand still for the whole way back.
    while (position - 1 >= 0 && position - 1 < Count() && points[position - 1].time > time) --position;
}

// Without curves the result is 0, and OnFrame then ends a play on its first frame.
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
    // Seeking to the present time leaves the cursors as they are.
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
    // Stop clears playing; otherwise Play would take the animation for running and not start it
    // anew.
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

// Unlike Sample, this writes from the cursors where they stand and does not move them to
// currentTime first.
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
    // OnDisable leaves a running animation paused, so one that was interrupted goes on here even
    // without playAutomatically.
    if (!playAutomatically && !(playing && paused)) return;
    playAutomaticallyOptionalRewind ? RewindPlay() : Play();
}

void UIAnim_NUVO::OnDisable() {
    if (playing && !paused) paused = true;
}

void UIAnim_NUVO::OnFrame() {
    if (!playing || paused) return;
    // A length of zero would become a divisor further down.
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
        // Sample can run the extra listener, and a Stop made there has already reported the end
        // and cleared playing.
        if (playing) onStop.CallIfSet();
        ClearPlay();
        if (autoDisable) GetNode()->SetActive(false);
        return;
    }
    // This branch leaves anchorTime alone, so the quotient counts all cycles since then: length 2
    // at time 5 gives 2 cycles and a rest of 1.
    const float cycles = std::trunc(currentTime / totalDuration);
    currentRepeat = static_cast<uint32_t>(cycles);
    // Kept because Rewind zeroes currentTime.
    const double before = currentTime;
    Rewind();
    currentTime = static_cast<float>(before - static_cast<double>(cycles) * totalDuration);
    Sample();
}

// An odd number of bounces turns the direction. With length 2 and time 2.5 on the way forward, the
// ratio is 1.25, one bounce makes foward false, and the time becomes 0.5.
bool UIAnim_NUVO::ChangePingpong(float clock) {
    const float ratio = currentTime / totalDuration;
    const auto bounces = static_cast<int32_t>(std::trunc(ratio));
    if (bounces % 2 != 0) foward = !foward;
    if (loopType != AnimLoopType::None) {
        foward ? Rewind() : FastFoward();
    } else if (bounces > 1 || foward) {
        // Without a loop the play ends once it is back: the direction has turned forward again, or
        // one long frame covered both ways.
        Rewind();
        currentTime = 0;
        Sample();
        if (playing) onStop.CallIfSet();
        ClearPlay();
        return false;
    } else {
        FastFoward();
    }
    // Set after Rewind or FastFoward, since both overwrite currentTime.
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
