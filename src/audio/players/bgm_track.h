#pragma once

#include "audio/sound/mini_audio.h"

namespace Vorl::Wrapper {

/// What happens to a track once it has faded out.
enum class FadeAction { None, Pause, Stop };

/// How a track is played. Times are seconds of the sound.
struct BgmSettings {
    /// Replay after the end and the wait term.
    bool loop = false;
    float volume = 1;
    /// The window that is played; an end of 0 or less is the end of the sound.
    float startTime = 0;
    float endTime = 0;
    /// Both lie inside the window.
    float fadeInTime = 0;
    float fadeOutTime = 0;
    /// How long the entry stays after its end; for ever if negative.
    float waitTerm = 0;
};

/// One entry of BgmPlayer. It owns its sound. A "local time" counts from the start of the window.
class BgmTrack : public Object {
public:
    BgmTrack(int pathType, std::string name, Ref<MiniAudio> audio);

    int PathType() const { return pathType; }
    const std::string& Name() const { return name; }
    bool IsStreaming() const { return isStreaming; }
    const Ref<MiniAudio>& Audio() const { return audio; }
    int PlayId() const;
    int UniqueKey() const;

    /// Preloaded and not yet started.
    bool IsWaited() const { return wait; }
    bool IsLoop() const { return settings.loop; }
    float TargetVolume() const { return settings.volume; }
    float StartTime() const { return settings.startTime; }
    float EndTime() const { return settings.endTime; }
    float Length() const { return std::max(EndTime() - StartTime(), 0.0f); }
    float FadeInTime() const { return settings.fadeInTime; }
    float FadeOutTime() const { return settings.fadeOutTime; }
    float WaitTerm() const { return settings.waitTerm; }
    float WaitTime() const { return waitTime; }
    Wrapper::FadeAction FadeAction() const { return fadeAction; }

    /// The mixer still knows its play.
    bool IsValid() const;
    bool IsPlaying() const { return IsValid() && MiniAudio::GetState(PlayId()) == STATE_PLAYING; }
    bool IsPaused() const { return IsValid() && MiniAudio::GetState(PlayId()) == STATE_PAUSED; }
    bool IsStopped() const { return !IsValid(); }
    bool IsOver() const { return EndTime() > 0 && Time() >= EndTime(); }
    bool IsEnd() const { return !IsLoop() && IsOver(); }
    bool IsDoneWait() const { return WaitTerm() >= 0 && waitTime >= WaitTerm(); }
    bool IsFadeAction() const { return fadeAction != Wrapper::FadeAction::None; }
    bool IsFadeActionDone() const;

    /// These are -1 when there is no play, or no fade action.
    float Time() const;
    float GetLocalTime(float time) const;
    float FadeActionVolume() const;
    float CurrentVolume() const { return GetVolume(GetLocalTime(Time())); }

    /// The rest is for BgmPlayer.
    bool Start(const BgmSettings& newSettings);
    bool DoPlay();
    /// Each answers false when it has only begun a fade.
    bool Stop(float fadeTime);
    bool Pause(float fadeTime);
    bool Resume(float fadeTime);
    void StopFadeAction();
    void AddWaitTimeInternal(float deltaTime) { waitTime += deltaTime; }
    void Dispose();

private:
    float GetFadeVolume(float localTime) const;
    float GetVolume(float localTime) const;
    bool SetFadeAction(float fadeTime, Wrapper::FadeAction action);

    int pathType;
    std::string name;
    Ref<MiniAudio> audio;
    bool isStreaming;
    int pcmPlayId = INVALID_ID;
    int pcmUniqueKey = INVALID_ID;
    bool wait = true;
    BgmSettings settings;
    float waitTime = 0;
    /// The local time at which the fade action began.
    float fadeActionTime = 0;
    float fadeActionLength = 0;
    Wrapper::FadeAction fadeAction = Wrapper::FadeAction::None;
};

}
