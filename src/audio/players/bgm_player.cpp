/*
 * Keeps one shared list of tracks and takes each from preload or play through its wait to its
 * removal. Calls act at once or only begin a fade; Update then sets volumes, finishes fades and
 * replays or removes what has ended. Having base paths is what marks the player as open. Removing
 * an entry closes its sound, and the loops over the list run backwards because a step may take out
 * its own entry.
 */
#include "audio/players/bgm_player.h"

#include "audio/sound/streaming_config.h"
#include "runtime/numeric.h"

namespace Vorl::Wrapper {
namespace {

float masterVolume = 1;
float secondaryMasterVolume = 1;
List<Ref<BgmTrack>> tracks;
Ref<BasePaths> paths;
Delegate<float()> getDeltaTimeCallback;

Ref<MiniAudio> Load(int pathType, const std::string& name, bool useBaseFolder, bool streaming) {
    // Checked even for a whole URI, because nothing may be loaded while the player is closed.
    if (!paths) return nullptr;
    const std::string uri = useBaseFolder ? paths->ToFilename(pathType, name) : name;
    if (uri.empty()) return nullptr;
    return MiniAudio::OpenOneshot(uri, streaming, MiniAudio::StreamingConfig::CheckTimeMax());
}

// Whoever still holds the track keeps the object but not its sound: Audio is null from here on.
void Remove(int index) { tracks.RemoveAt(index)->Dispose(); }

void UpdateTrack(int index) {
    const Ref<BgmTrack> track = tracks[index];
    if (track->IsWaited()) return;

    if (track->IsStopped() || track->IsOver()) {
        // Without a callback the whole wait term is added at once, so the wait ends in this same
        // update. A negative term is never done, and such a track goes on to the volume and fade
        // steps below.
        track->AddWaitTimeInternal(getDeltaTimeCallback ? getDeltaTimeCallback() : track->WaitTerm());
        if (track->IsDoneWait()) {
            // DoPlay puts the wait time back to 0, so each round waits anew. If the replay fails,
            // the entry is removed.
            const bool isReplayed = track->IsLoop() && track->Audio()->IsValid() && track->DoPlay();
            if (!isReplayed) Remove(index);
            return;
        }
    }

    if (track->IsPlaying()) MiniAudio::SetVolume(track->PlayId(), track->CurrentVolume());
    if (!track->IsFadeActionDone()) return;
    const FadeAction action = track->FadeAction();
    // Cleared before the pause, or the finished fade would still hold after a resume and the next
    // update would pause the track again.
    track->StopFadeAction();
    if (action == FadeAction::Pause) {
        track->Pause(0);
    } else {
        BgmPlayer::Stop(index, 0);
    }
}

}

void BgmPlayer::Open(List<Wrapper::BasePaths::Element> basePaths) {
    // This drops the delta time callback too, so set it after Open.
    Close();
    paths = MakeRef<Wrapper::BasePaths>(std::move(basePaths));
}

void BgmPlayer::Close() {
    StopAll(true, 0);
    paths = nullptr;
    getDeltaTimeCallback = nullptr;
}

bool BgmPlayer::IsCreated() { return static_cast<bool>(paths); }

Ref<BasePaths> BgmPlayer::BasePaths() { return paths; }

void BgmPlayer::Update() {
    for (int i = Count() - 1; i >= 0; --i) UpdateTrack(i);
}

Delegate<float()> BgmPlayer::GetDeltaTimeCallback() { return getDeltaTimeCallback; }

void BgmPlayer::SetGetDeltaTimeCallback(Delegate<float()> callback) { getDeltaTimeCallback = std::move(callback); }

float BgmPlayer::MasterVolume() { return masterVolume; }

void BgmPlayer::SetMasterVolume(float value) { masterVolume = Clamp01(value); }

float BgmPlayer::SecondaryMasterVolume() { return secondaryMasterVolume; }

void BgmPlayer::SetSecondaryMasterVolume(float value) { secondaryMasterVolume = Clamp01(value); }

Ref<BgmTrack> BgmPlayer::Play(int pathType, const std::string& name, bool useBaseFolder, bool streaming,
                              const BgmSettings& settings) {
    if (const int index = FindIndex(pathType, name); index >= 0) {
        const Ref<BgmTrack> known = tracks[index];
        // A started track is handed back and the new settings are ignored. A preloaded one starts
        // with them; if that fails, or the streaming mode differs, a fresh load replaces the
        // entry.
        if (known->IsStreaming() == streaming && (!known->IsWaited() || known->Start(settings))) return known;
        Remove(index);
    }

    const Ref<MiniAudio> audio = Load(pathType, name, useBaseFolder, streaming);
    if (!audio) return nullptr;
    const auto track = MakeRef<BgmTrack>(pathType, name, audio);
    if (!track->Start(settings)) {
        track->Dispose();
        return nullptr;
    }
    tracks.Add(track);
    return track;
}

Ref<BgmTrack> BgmPlayer::PlaySingle(int pathType, const std::string& name, bool useBaseFolder, bool streaming,
                                    const BgmSettings& settings, float stopFadeTime, bool force) {
    StopAllWithoutSelectedBgm(pathType, name, force, stopFadeTime);
    return Play(pathType, name, useBaseFolder, streaming, settings);
}

bool BgmPlayer::Preload(int pathType, const std::string& name, bool useBaseFolder, bool streaming) {
    return PreloadWithExternal(Load(pathType, name, useBaseFolder, streaming), pathType, name);
}

bool BgmPlayer::PreloadWithExternal(Ref<MiniAudio> audio, int pathType, const std::string& name) {
    // On false the sound stays the caller's; once added, it belongs to the entry.
    if (!audio || !IsCreated()) return false;
    if (const int index = FindIndex(pathType, name); index >= 0) {
        // The same sound may be offered twice, and Remove would close it just before it is added
        // again.
        if (tracks[index]->Audio() == audio) return true;
        Remove(index);
    }
    tracks.Add(MakeRef<BgmTrack>(pathType, name, std::move(audio)));
    return true;
}

bool BgmPlayer::Stop(int pathType, const std::string& name, float fadeTime) {
    return Stop(FindIndex(pathType, name), fadeTime);
}

bool BgmPlayer::Stop(int index, float fadeTime) {
    const Ref<BgmTrack> track = GetAt(index);
    if (!track) return false;
    // Read first, because Stop may end the play. The answer is also true when only a fade has
    // begun.
    const bool wasValid = track->IsValid();
    if (track->Stop(fadeTime)) Remove(index);
    return wasValid;
}

void BgmPlayer::StopAll(bool force, float fadeTime) {
    for (int i = Count() - 1; i >= 0; --i) {
        if (force || GetFadeAction(i) != FadeAction::Stop) Stop(i, fadeTime);
    }
}

void BgmPlayer::StopAllWithoutSelectedBgm(int pathType, const std::string& without, bool force, float fadeTime) {
    const int index = FindIndex(pathType, without);
    const bool isSpared = index >= 0 && GetFadeAction(index) != FadeAction::Stop;
    // Taken out without being disposed, so that StopAll cannot reach it. It comes back at the end
    // of the list, so indexes found earlier no longer hold.
    const Ref<BgmTrack> spared = isSpared ? tracks.RemoveAt(index) : nullptr;
    StopAll(force, fadeTime);
    if (spared) tracks.Add(spared);
}

bool BgmPlayer::Pause(int pathType, const std::string& name, float fadeTime) {
    return Pause(FindIndex(pathType, name), fadeTime);
}

bool BgmPlayer::Pause(int index, float fadeTime) { return tracks.HasIndex(index) && tracks[index]->Pause(fadeTime); }

bool BgmPlayer::Resume(int pathType, const std::string& name, float fadeTime) {
    return Resume(FindIndex(pathType, name), fadeTime);
}

bool BgmPlayer::Resume(int index, float fadeTime) { return tracks.HasIndex(index) && tracks[index]->Resume(fadeTime); }

void BgmPlayer::PauseAll(float fadeTime) {
    // A fade that has run out must take effect first, or the new one would overwrite its action
    // and a track due to stop would only pause.
    Update();
    for (int i = Count() - 1; i >= 0; --i) Pause(i, fadeTime);
}

void BgmPlayer::ResumeAll(float fadeTime, float) {
    Update();
    for (int i = Count() - 1; i >= 0; --i) Resume(i, fadeTime);
}

FadeAction BgmPlayer::GetFadeAction(int pathType, const std::string& name) {
    return GetFadeAction(FindIndex(pathType, name));
}

FadeAction BgmPlayer::GetFadeAction(int index) {
    return tracks.HasIndex(index) ? tracks[index]->FadeAction() : FadeAction::None;
}

int BgmPlayer::FindIndex(int pathType, const std::string& name) {
    // The pair is the key, so one URI played under two path types has two entries.
    return tracks.FindIndex([&](const auto& track) { return track->PathType() == pathType && track->Name() == name; });
}

int BgmPlayer::Count() { return tracks.Count(); }

Ref<BgmTrack> BgmPlayer::GetAt(int idx) { return tracks.GetOrDefault(idx); }

}
