/*
 * Plays one sound inside its time window and works out its volume from the play position: the
 * window's fade in and out, times the player's master volumes, times the fade action. Start must
 * come first, since it sets the window; DoPlay can then repeat it. A fade action only notes when
 * it began and what follows, and BgmPlayer's update carries it out.
 */
#include "audio/players/bgm_track.h"

#include "audio/players/bgm_player.h"
#include "runtime/numeric.h"

namespace Vorl::Wrapper {

// The sound must not be null. isStreaming reads the member, so audio has to stay declared before
// it.
BgmTrack::BgmTrack(int pathType, std::string name, Ref<MiniAudio> sound)
    : pathType(pathType),
      name(std::move(name)),
      audio(std::move(sound)),
      isStreaming(audio->PlayType() == PlayType::PCMStreaming) {}

int BgmTrack::PlayId() const {
    if (!audio) return INVALID_ID;
    return isStreaming ? audio->Handle() : pcmPlayId;
}

int BgmTrack::UniqueKey() const {
    if (!audio) return INVALID_ID;
    return isStreaming ? audio->UniqueKey() : pcmUniqueKey;
}

bool BgmTrack::IsValid() const { return MiniAudio::IsValidPlay(PlayId(), UniqueKey()); }

bool BgmTrack::IsFadeActionDone() const {
    if (!IsFadeAction()) return false;
    const float localTime = GetLocalTime(Time());
    if (localTime < 0) return false;
    const float elapsed = localTime - fadeActionTime;
    // Time runs backwards when the track loops in the middle of its fade.
    return elapsed >= fadeActionLength || (fadeAction == Wrapper::FadeAction::Stop && elapsed < 0);
}

float BgmTrack::Time() const {
    if (!IsValid()) return -1;
    const float time = MiniAudio::GetTime(PlayId());
    // In a window from 10 to 70 a position of 75 counts as 70, a local time of 60. An empty
    // window, as before Start, does not clamp.
    return Length() == 0 ? time : Clamp(time, StartTime(), EndTime());
}

float BgmTrack::GetLocalTime(float time) const {
    if (time < 0) return -1;
    return Length() == 0 ? time : Clamp(time - StartTime(), 0, Length());
}

float BgmTrack::FadeActionVolume() const {
    const float localTime = GetLocalTime(Time());
    if (!IsFadeAction() || localTime < 0) return -1;
    // A fade of 4 seconds begun at local time 20 gives 0.75 at 21.
    return fadeActionLength > 0 ? 1 - Clamp01((localTime - fadeActionTime) / fadeActionLength) : 0;
}

float BgmTrack::GetFadeVolume(float localTime) const {
    if (localTime < 0) return -1;
    // A fade in of 0 never gets here, so nothing is divided by zero. One second into a fade of 2,
    // a volume of 0.8 gives 0.4.
    if (localTime < FadeInTime()) return TargetVolume() * localTime / FadeInTime();
    const float left = Length() - localTime;
    return FadeOutTime() > 0 ? TargetVolume() * Clamp01(left / FadeOutTime()) : TargetVolume();
}

float BgmTrack::GetVolume(float localTime) const {
    const float faded = GetFadeVolume(localTime);
    if (faded < 0) return 0;
    return faded * BgmPlayer::GetTotalMasterVolume() * (IsFadeAction() ? FadeActionVolume() : 1);
}

bool BgmTrack::Start(const BgmSettings& newSettings) {
    settings = newSettings;
    if (settings.endTime <= 0) settings.endTime = audio->Info().TotalSeconds();
    wait = false;
    return DoPlay();
}

bool BgmTrack::DoPlay() {
    if (!audio) return false;
    // A buffer would otherwise sound twice: its last play runs on past the end of the window.
    if (!isStreaming && IsValid()) MiniAudio::Stop(pcmPlayId);
    waitTime = 0;
    // The first volume is that of local time 0, so a fade in begins silent instead of loud until
    // the next update.
    const int playId = audio->Play(GetVolume(GetLocalTime(StartTime())), 0, StartTime(), IsLoop());
    if (playId < 0) return false;
    if (!isStreaming) {
        pcmPlayId = playId;
        pcmUniqueKey = MiniAudio::GetUniqueKey(playId);
    }
    return true;
}

bool BgmTrack::SetFadeAction(float fadeTime, Wrapper::FadeAction action) {
    const float localTime = GetLocalTime(Time());
    // The update skips a track that was never started, so its fade would never end.
    if (fadeTime <= 0 || localTime < 0 || wait) return false;
    fadeActionTime = localTime;
    // At 58 seconds of a 60 second window a fade of 5 is cut to 2, so that it ends with the
    // window.
    fadeActionLength = std::min(fadeTime, Length() - localTime);
    fadeAction = action;
    return true;
}

bool BgmTrack::Stop(float fadeTime) {
    // Only a fade just begun keeps the entry; true lets BgmPlayer remove it, even if nothing was
    // sounding.
    if (SetFadeAction(fadeTime, Wrapper::FadeAction::Stop)) return false;
    if (IsValid()) MiniAudio::Stop(PlayId());
    return true;
}

bool BgmTrack::Pause(float fadeTime) {
    if (SetFadeAction(fadeTime, Wrapper::FadeAction::Pause)) return false;
    return IsValid() && MiniAudio::Pause(PlayId());
}

bool BgmTrack::Resume(float fadeTime) {
    if (!SetFadeAction(fadeTime, Wrapper::FadeAction::None)) return IsValid() && MiniAudio::Resume(PlayId());
    MiniAudio::SetVolume(PlayId(), 0);
    MiniAudio::Resume(PlayId());
    return false;
}

void BgmTrack::StopFadeAction() {
    fadeActionTime = fadeActionLength = 0;
    fadeAction = Wrapper::FadeAction::None;
}

void BgmTrack::Dispose() {
    // The member is null before Close runs, so a second Dispose does nothing and PlayId answers
    // INVALID_ID.
    if (audio) std::exchange(audio, nullptr)->Close();
}

}
