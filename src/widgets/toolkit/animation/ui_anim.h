#pragma once

#include "runtime/delegate.h"
#include "view/anim/ui_anim_curve.h"
#include "widgets/toolkit/animation/sprite_animation.h"

namespace Extension::Lumo3D::UI {

/// Plays keyframe curves on interface properties by game time: positions, scales, rotations, colours, an index, a
/// sprite frame, a fill, a group alpha, a nested animation or a receiver of its own. It plays, pauses, loops or swings
/// back and forth, and can be sought and sampled by code. Every end of playing is reported to the stop listener.
///
///     <UIAnim totalDuration="0.6" loop="true" playAutomatically="true">
///       <curve formula="ScaleXY" transform="star">
///         <point time="0" value="1" interpolator="QuadEaseOut"/> <point time="0.3" value="1.2"/> <point time="0.6" value="1"/>
///       </curve>
///     </UIAnim>
class UIAnim : public Component {
    COMPONENT(UIAnim, Component);

public:
    using Formula = UIAnimFormula;
    using Point = Keyframe;
    using ExtraListener = Delegate<void(const Handle<UIAnim>&, int32_t, float)>;

    /// One property of one target. Only the target that its formula uses need be bound.
    class Curve : public UIAnimCurve<UIAnim> {
    public:
        const List<Point>& Points() const { return points; }
        Formula GetFormula() const { return formula; }
        void SetFormula(Formula value) { formula = value; }
        int32_t CustomId() const { return customId; }
        void SetCustomId(int32_t value) { customId = value; }
        const Handle<UIAnim>& SubAnim() const { return subAnim; }
        void SetSubAnim(Handle<UIAnim> value) { subAnim = std::move(value); }

        STRUCT_FIELDS(formula, Optional(transform), Optional(graphic), Optional(image), Optional(canvasGroup),
                      Optional(indexable), Optional(spa), customId, Optional(subAnim), points);
    };

    List<Curve>& Curves() { return curves; }
    int32_t Count() const { return curves.Count(); }
    int32_t Last() const { return std::max(0, Count() - 1); }
    bool Available() const { return Count() > 0; }
    /// Empty outside the list.
    Curve* operator[](int32_t index) { return curves.HasIndex(index) ? &curves[index] : nullptr; }

    float TotalDuration() const { return totalDuration; }
    float Speed() const { return speed; }
    void SetSpeed(float value);
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return playing && paused; }
    float CurrentTime() const { return currentTime; }
    /// Moves the cursors and the clock; the targets change at the next sample.
    void SetCurrentTime(float value);
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool PingPong() const { return pingpong; }
    void SetPingPong(bool value) { pingpong = value; }
    bool PlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }
    const ExtraListener& OnExtraListener() const { return onExtra; }
    void SetOnExtraListener(ExtraListener value) { onExtra = std::move(value); }
    void SetStopedListener(Delegate<void()> callback) { animStopCallback = std::move(callback); }

    /// From the start when stopped, from where it was when paused. The next frame samples.
    void Play();
    void Pause();
    /// The targets keep their last values.
    void Stop();
    /// Stops and shows the start.
    void RewindStop();
    void RewindPlay();
    void Rewind();
    void FastFoward();
    void Sample();
    /// Writes every curve's value at the current time without moving the cursors.
    void Capture();
    /// The latest last key over all curves.
    void UpdateTotalDuration();
    /// Builds every easing now, so that the first play does not.
    void OptimizeInterpolator();

    /// The clock of every player: game time in seconds.
    static float GetSysTime();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnRelease() override;

private:
    void EndPlay();
    /// False when the swing is over.
    bool ChangePingpong(float now);

    List<Curve> curves;
    float totalDuration = 0;
    float speed = 1;
    bool playing = false;
    bool paused = false;
    float anchorTime = 0;
    float currentTime = 0;
    bool loop = false;
    bool pingpong = false;
    Delegate<void()> animStopCallback;
    bool foward = true;
    ExtraListener onExtra;
    bool playAutomatically = false;
};

}
