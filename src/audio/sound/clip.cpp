/*
 * Drives one sound and the single play started from it. The settings are kept here and handed over
 * by Play, while the setters also pass them to a play that still runs. The mixer ends a play
 * without telling the clip, so isPlaying may be out of date until IsPlaying asks for the state.
 */
#include "audio/sound/clip.h"

#include "runtime/system/fault_point.h"

namespace Vorl::Extension {

bool Clip::Open(std::string uri, bool streaming, float streamingLength) {
    if (uri.empty()) return false;
    // Closed before the new sound is opened, so a failed open leaves the clip empty.
    Close();
    return Open(MiniAudio::OpenOneshot(std::move(uri), streaming, streamingLength));
}

bool Clip::Open(Ref<MiniAudio> audio) {
    if (!audio || FaultPoint::Strikes("clip")) return false;
    // Opening the sound already held must not close it; its play goes on.
    if (audio != rawAudio) Close();
    rawAudio = std::move(audio);
    return true;
}

void Clip::Close() {
    Stop();
    if (rawAudio) std::exchange(rawAudio, nullptr)->Close();
}

bool Clip::Play() {
    if (!rawAudio) return false;
    // Tested first, so that resuming every clip after a pause does not start those over that had already ended.
    if (isPaused) return Resume();
    if (IsPlaying()) return false;
    playId = rawAudio->Play(volume, panning, offset, loop);
    // On failure playId holds the negative code, and isPlaying keeps Stop from using it.
    isPlaying = playId >= 0;
    return isPlaying;
}

bool Clip::Play(float newVolume, float newPanning, float newOffset, bool newLoop) {
    // The setters reach a running or paused play too: a paused one moves to newOffset and then
    // resumes, and a running one changes although Play returns false.
    SetVolume(newVolume);
    SetPanning(newPanning);
    SetOffset(newOffset);
    SetLoop(newLoop);
    return Play();
}

bool Clip::Pause() {
    if (!isPlaying || isPaused) return false;
    // Set even if the play has just ended and the mixer refuses. The next Play then only fails in
    // Resume, and the one after it starts the sound again.
    isPaused = true;
    return MiniAudio::Pause(playId);
}

bool Clip::Resume() {
    if (!isPaused) return false;
    isPaused = false;
    return MiniAudio::Resume(playId);
}

void Clip::Stop() {
    isPaused = false;
    if (!isPlaying) return;
    isPlaying = false;
    MiniAudio::Stop(std::exchange(playId, INVALID_ID));
}

bool Clip::IsPlaying() {
    if (!isPlaying) return false;
    const int state = MiniAudio::GetState(playId);
    // A paused play counts as alive, so the setters still reach it.
    isPlaying = state == STATE_PLAYING || state == STATE_PAUSED;
    return isPlaying;
}

void Clip::SetVolume(float value) {
    volume = value;
    if (IsPlaying()) MiniAudio::SetVolume(playId, value);
}

void Clip::SetPanning(float value) {
    panning = value;
    if (IsPlaying()) MiniAudio::SetPanning(playId, value);
}

void Clip::SetOffset(float value) {
    offset = value;
    if (IsPlaying()) MiniAudio::SetTime(playId, value);
}

void Clip::SetLoop(bool value) {
    loop = value;
    if (IsPlaying()) MiniAudio::SetRepeat(playId, value);
}

}
