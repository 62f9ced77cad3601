#pragma once

#include "widgets/toolkit/images/optimized_filled_image.h"

namespace Extension::Lumo3D::UI {

/// A sprite list that plays its own frames on a gauge, one every `oneFrameSeconds`, over a range of the list, and
/// passes the gauge's fill through: one component animates a bar's texture and fills it.
///
///     <SpriteAnimatedGauge gauge="bar" sprites="fx/flow_0, fx/flow_1, fx/flow_2" animationCount="3"/>
class SpriteAnimatedGauge : public SpritesComponent {
    COMPONENT(SpriteAnimatedGauge, SpritesComponent);

public:
    const Handle<Gauge>& GetGauge() const { return gauge; }
    float FillAmount() const { return gauge ? gauge->FillAmount() : 0; }
    void SetFillAmount(float value);
    bool EnablePixelOffset() const { return enablePixelOffset; }
    void SetEnablePixelOffset(bool value) { enablePixelOffset = value; }
    Rect PixelOffset() const { return pixelOffset; }
    void SetPixelOffset(Rect value);
    float OneFrameSeconds() const { return oneFrameSeconds; }
    void SetOneFrameSeconds(float value) { oneFrameSeconds = value; }
    int AnimationStart() const { return animationStart; }
    void SetAnimationStart(int value) { animationStart = value; }
    int AnimationCount() const { return animationCount; }
    void SetAnimationCount(int value) { animationCount = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    int PausedIndex() const { return pausedIndex; }
    /// A frame of the range to hold; -1 plays on.
    void SetPausedIndex(int value) { pausedIndex = value; }
    /// The last frame of the range, within the list.
    int AnimationLast() const;
    int CurrentIndex() const { return currentIndex; }
    void SetCurrentIndex(int value);
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    bool IsPlaying() const { return isPlaying; }

    /// -1 starts at the range's start.
    void Play(int startIdx = -1);
    /// Keeps the frame shown.
    void Stop();
    /// Stops as a range that has run out, so that the time reads 1.
    void MarkAsEnd();
    void SetFrame(int idx, bool force);
    /// At most one frame a call.
    virtual void UpdateFrame(float deltaTime);

    void OnFrame() override;

protected:
    bool UsePixelOffset() const override { return enablePixelOffset; }
    Rect GetPixelOffset(int /*index*/) const override { return pixelOffset; }

private:
    Handle<Gauge> gauge;
    bool enablePixelOffset = false;
    Rect pixelOffset;
    float oneFrameSeconds = 1 / 60.0f;
    int animationStart = 0;
    int animationCount = 2;
    bool loop = true;
    int currentIndex = 0;
    bool isPlaying = false;
    float deltaSum = 0;
    int pausedIndex = -1;
};

}
