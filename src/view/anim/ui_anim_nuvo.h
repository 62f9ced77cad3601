#pragma once

#include "runtime/delegate.h"
#include "view/anim/ui_anim_curve.h"
#include "widgets/toolkit/animation/sprite_animation.h"

namespace Extension::Lumo3D::UI {

/// Plays a small keyframe animation on interface nodes: each curve drives one property of one target through its
/// points, on one shared clock of game time. Screens play it and listen for its end, or seek it each frame (set
/// CurrentTime, then Sample) as music play does for every falling note; seeking and sampling allocate nothing.
///
///     <UIAnim_NUVO totalDuration="1" loopType="Loop">
///       <curve formula="AnchoredY" transform="note"><point time="0" value="0"/><point time="1" value="-900"/></curve>
///     </UIAnim_NUVO>
class UIAnim_NUVO : public Component {
    COMPONENT(UIAnim_NUVO, Component);

public:
    enum class AnimLoopType { None, Repeat_Count, Loop };
    using Formula = UIAnimFormula;
    using OnExtra = Delegate<void(const Handle<UIAnim_NUVO>&, int32_t, float)>;

    /// Times count from the start of the animation. The easing of a segment is that of its earlier point.
    using Point = Keyframe;

    /// One property of one target, through points in ascending time.
    struct Curve : public UIAnimCurve<UIAnim_NUVO> {
        using UIAnimCurve::customId;
        using UIAnimCurve::formula;
        using UIAnimCurve::subAnim;

        /// Back while the earlier point lies later than `time`.
        void UpdateBackward(float time);

        STRUCT_FIELDS(formula, Optional(transform), Optional(graphic), Optional(image), Optional(canvasGroup),
                      Optional(indexable), Optional(spa), customId, Optional(subAnim), points);
    };

    const List<Curve>& Curves() const { return curves; }
    List<Curve>& Curves() { return curves; }
    int32_t Count() const { return curves.Count(); }
    int32_t Last() const { return std::max(0, Count() - 1); }
    bool Available() const { return Count() > 0; }
    Curve* Item(int32_t index) { return curves.HasIndex(index) ? &curves[index] : nullptr; }

    float TotalDuration() const { return totalDuration; }
    void SetTotalDuration(float value) { totalDuration = value; }
    /// The latest last point of all curves.
    void UpdateTotalDuration();
    /// Builds every easing now, so that the first play does not.
    void OptimizeInterpolator();

    float Speed() const { return speed; }
    void SetSpeed(float value);
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return playing && paused; }
    float CurrentTime() const { return currentTime; }
    /// Moves the cursors; nothing is written until Sample.
    void SetCurrentTime(float value);
    float NormalizedTime() const;
    void SetNormalizedTime(float value);
    AnimLoopType LoopType() const { return loopType; }
    void SetLoopType(AnimLoopType value) { loopType = value; }
    uint32_t RepeatCount() const { return repeatCount; }
    void SetRepeatCount(uint32_t value) { repeatCount = value; }
    bool PingPong() const { return pingpong; }
    void SetPingPong(bool value) { pingpong = value; }
    uint32_t CurrentRepeat() const { return currentRepeat; }
    const Delegate<void()>& OnStop() const { return onStop; }
    void SetOnStop(Delegate<void()> value) { onStop = std::move(value); }
    const OnExtra& OnExtraListener() const { return onExtra; }
    void SetOnExtraListener(OnExtra value) { onExtra = std::move(value); }
    bool PlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }
    bool PlayAutomaticallyOptionalRewind() const { return playAutomaticallyOptionalRewind; }
    void SetPlayAutomaticallyOptionalRewind(bool value) { playAutomaticallyOptionalRewind = value; }
    bool AutoDisable() const { return autoDisable; }
    void SetAutoDisable(bool value) { autoDisable = value; }

    /// From the start when stopped; from where it was when paused.
    void Play();
    void Pause();
    /// Reports the stop first, so a Play inside the report is undone.
    void Stop();
    void RewindStop();
    void RewindPlay();
    void Rewind();
    void FastFoward();
    void Sample();
    void Capture();
    static float GetSysTime();

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnRelease() override;

private:
    void ClearPlay();
    /// False when the animation has ended.
    bool ChangePingpong(float clock);

    List<Curve> curves;
    float totalDuration = 0;
    float speed = 1;
    bool playing = false;
    bool paused = false;
    float anchorTime = 0;
    float currentTime = 0;
    AnimLoopType loopType = AnimLoopType::None;
    uint32_t repeatCount = 0;
    uint32_t currentRepeat = 0;
    bool pingpong = false;
    Delegate<void()> onStop;
    bool foward = true;
    OnExtra onExtra;
    bool playAutomatically = false;
    bool playAutomaticallyOptionalRewind = false;
    bool autoDisable = false;
};

}
