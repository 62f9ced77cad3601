/*
 * Steps through a range of a sprite list over time and puts each frame on a gauge. While playing,
 * OnFrame passes the frame time to UpdateFrame, which advances through SetFrame, where a range
 * that runs out wraps or ends. The index and the time spent on the current frame together form the
 * position that the normalized time reads and sets.
 */
#include "widgets/toolkit/animation/sprite_animated_gauge.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(SpriteAnimatedGauge, Optional(gauge), enablePixelOffset, pixelOffset, oneFrameSeconds,
                   animationStart, animationCount, loop, pausedIndex);

void SpriteAnimatedGauge::SetFillAmount(float value) {
    if (gauge) gauge->SetFillAmount(value);
}

void SpriteAnimatedGauge::SetPixelOffset(Rect value) {
    if (value == pixelOffset) return;
    pixelOffset = value;
    ResetPixelOffset();
}

int SpriteAnimatedGauge::AnimationLast() const {
    // Start 4 with count 3 ends at 6, or sooner if the list does.
    return std::min(Last(), animationCount > 0 ? animationStart + animationCount - 1 : animationStart);
}

void SpriteAnimatedGauge::SetCurrentIndex(int value) {
    deltaSum = 0;
    SetFrame(value, true);
}

float SpriteAnimatedGauge::NormalizedTime() const {
    if (animationCount < 1) return 1;
    // After MarkAsEnd the sum exceeds one frame, so this clamps to 1 and the last frame reads as
    // complete.
    const float part = Math::Clamp01(deltaSum / oneFrameSeconds);
    return Math::Clamp01((static_cast<float>(currentIndex - animationStart) + part) / static_cast<float>(animationCount));
}

void SpriteAnimatedGauge::SetNormalizedTime(float value) {
    if (animationCount < 1) return;
    const float t = Math::Clamp01(value);
    // The whole part is the frame, the rest the time spent on it: start 0, count 4 and 0.6 give
    // 2.4, so frame 2, 40 % through.
    const float a = static_cast<float>(animationStart) + t * static_cast<float>(animationCount);
    const int idx = static_cast<int>(a);
    currentIndex = idx;
    deltaSum = oneFrameSeconds * (a - static_cast<float>(idx));
    SetFrame(idx, true);
    // At 1 the index lies one past the range; SetFrame has brought it back to the last frame, or
    // to the start when looping.
    if (t == 1 && !loop) MarkAsEnd();
}

void SpriteAnimatedGauge::Play(int startIdx) {
    deltaSum = 0;
    isPlaying = true;
    SetFrame(startIdx == -1 ? animationStart : startIdx, true);
}

void SpriteAnimatedGauge::Stop() {
    isPlaying = false;
    deltaSum = 0;
}

void SpriteAnimatedGauge::MarkAsEnd() {
    isPlaying = false;
    deltaSum = oneFrameSeconds + 0.1f;
}

void SpriteAnimatedGauge::SetFrame(int idx, bool force) {
    const int last = AnimationLast();
    if (idx > last) {
        if (loop) {
            // Wraps to the start of the range, not of the list.
            idx = std::max(0, animationStart);
        } else if (currentIndex == last) {
            // The last frame has had its full time by now, so the run ends; a jump from elsewhere
            // lands on that frame instead.
            MarkAsEnd();
            return;
        } else {
            idx = last;
        }
    }
    if (!IsValid() || idx < 0 || idx > Count() - 1 || (!force && idx == currentIndex)) return;
    currentIndex = idx;
    if (const Ref<SpriteCache> entry = (*this)[idx]; entry && gauge) gauge->SetSprite(entry->GetSprite());
}

void SpriteAnimatedGauge::UpdateFrame(float deltaTime) {
    deltaSum += deltaTime;
    if (deltaSum < oneFrameSeconds) return;
    // Time left over is dropped, so a slow frame delays the animation instead of skipping sprites.
    deltaSum = 0;
    SetFrame(currentIndex + 1, false);
}

void SpriteAnimatedGauge::OnFrame() {
    if (!isPlaying || !IsValid() || animationCount <= 1) return;
    if (pausedIndex >= 0 && pausedIndex < animationCount) {
        SetFrame(pausedIndex, false);
    } else {
        UpdateFrame(FrameTime::Delta());
    }
}

}
