#pragma once

#include "audio/players/base_paths.h"
#include "audio/players/bgm_track.h"
#include "runtime/delegate.h"

namespace Vorl::Wrapper {

/// Plays background music. A track is named by a path type and a name, and has one entry from its start (or preload)
/// until it has been stopped or has ended and waited; several sound at once while one fades into the next.
///
/// While the player is closed every operation answers with false, nothing or -1. Fade times are in seconds.
class BgmPlayer {
public:
    using Data = BgmTrack;
    using FadeAction = Wrapper::FadeAction;

    static void Open(List<Wrapper::BasePaths::Element> basePaths);
    static void Close();
    static bool IsCreated();
    static Ref<Wrapper::BasePaths> BasePaths();
    /// Once a frame: applies the fades, and ends, replays or removes tracks.
    static void Update();

    /// Gives the frame time by which wait terms are counted; without it they pass at once. Close drops it.
    static Delegate<float()> GetDeltaTimeCallback();
    static void SetGetDeltaTimeCallback(Delegate<float()> callback);

    /// Two factors from 0 to 1 for every track.
    static float MasterVolume();
    static void SetMasterVolume(float value);
    static float SecondaryMasterVolume();
    static void SetSecondaryMasterVolume(float value);
    static float GetTotalMasterVolume() { return MasterVolume() * SecondaryMasterVolume(); }

    /// Without `useBaseFolder` the name is the whole URI. A track that has been started is returned as it is.
    static Ref<Data> Play(int pathType, const std::string& name, bool useBaseFolder, bool streaming,
                          const BgmSettings& settings);
    /// Stops the other tracks first, as StopAllWithoutSelectedBgm does.
    static Ref<Data> PlaySingle(int pathType, const std::string& name, bool useBaseFolder, bool streaming,
                                const BgmSettings& settings, float stopFadeTime, bool force);

    /// These add an entry that waits for its Play.
    static bool Preload(int pathType, const std::string& name, bool useBaseFolder, bool streaming);
    static bool PreloadWithExternal(Ref<MiniAudio> audio, int pathType, const std::string& name);

    static bool Stop(int pathType, const std::string& name, float fadeTime);
    static bool Stop(int index, float fadeTime);
    /// Tracks that already fade to a stop are left to finish, unless `force`.
    static void StopAll(bool force, float fadeTime);
    static void StopAllWithoutSelectedBgm(int pathType, const std::string& without, bool force, float fadeTime);

    /// With a fade time these answer false.
    static bool Pause(int pathType, const std::string& name, float fadeTime);
    static bool Pause(int index, float fadeTime);
    static bool Resume(int pathType, const std::string& name, float fadeTime);
    static bool Resume(int index, float fadeTime);
    static void PauseAll(float fadeTime);
    /// Tracks come back at their own volume, whatever `resumeVolume` is.
    static void ResumeAll(float fadeTime, float resumeVolume = 1);

    /// Whether the track has an entry, sounding or not.
    static bool IsPlaying(int pathType, const std::string& name) { return FindIndex(pathType, name) >= 0; }
    static FadeAction GetFadeAction(int pathType, const std::string& name);
    static FadeAction GetFadeAction(int index);
    static int FindIndex(int pathType, const std::string& name);
    static int Count();
    static Ref<Data> GetAt(int idx);
};

}
