#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "audio/players/audio_sync_controller.h"
#include "audio/sound/clip.h"
#include "foundation/cancellable_signal.h"
#include "play/session/in_game_manager.h"
#include "play/session/time_controller.h"
#include "runtime/task.h"

namespace Program::InGame {

using Extension::CancellableSignal;

/// The sound of one play: the song, decoded whole before the play so that nothing streams while it runs, its key
/// sounds, and the play's effects. It keeps the song on the play's clock and dips it when a note is missed.
class SoundManager : public Object, public ISongPlayer {
public:
    enum class SoundType {
        NormalButton,
        ReturnButton,
        PlayMiss,
        PlayMiss_01,
        Fevermode,
        SkillOn,
        PlaySuccessFin,
        PlayFailedFin,
        HeartGaugeCount,
        Bgm,
        Key
    };
    static constexpr int SoundTypeCount = 11;

    /// The dip of the music after a miss: down, held, and up again.
    struct StutterData {
        float musicStutterVolume = 0;
        float musicStutterDownTime = 0.1f;
        float musicStutterUpDelay = 0;
        float musicStutterUpTime = 0.4f;
        float musicStutterPlayTime = -1; // seconds since it began; negative while none runs

        bool IsPlayingMusicSutter() const { return musicStutterPlayTime >= 0; }
        void StopMusicStutter() { musicStutterPlayTime = -1; }
        /// The volume for this frame, `deltaTime` after the last.
        float UpdateStutterVolume(float volume, float deltaTime);
    };

    /// What the decoding thread and the preparation share. The thread writes the rest, then `done`. Whichever lets go
    /// of it last closes the decoder, so that a preparation stopped while the thread decodes leaves it the stream.
    struct DecodeBgmArgs {
        DecodeBgmArgs() = default;
        DecodeBgmArgs(const DecodeBgmArgs&) = delete;
        DecodeBgmArgs& operator=(const DecodeBgmArgs&) = delete;
        ~DecodeBgmArgs();

        int64_t inHandle = -1;
        std::vector<uint8_t> source;
        std::vector<uint8_t> outDecodedBytes;
        int64_t code = 0;
        std::atomic<bool> done = false;
        bool error = false;
        /// The song could not be held: nothing is wrong with its file.
        bool outOfMemory = false;
    };

    /// Prepares the chart and the song of the start data, then the effects. A failure goes back to the page the play
    /// came from through `view`.
    Task CoroutineOpen(Ref<CancellableSignal> signal, Ref<GameStartData> startData, Ref<IInGameView> view);
    Task CoroutinePreloadBgm(Ref<CancellableSignal> signal, Ref<GameStartData> startData, Ref<IInGameView> view);
    Task CoroutinePreloadFx();
    static void OnThreadDecodeBgm(const std::shared_ptr<DecodeBgmArgs>& args);

    /// The play whose clock the song follows.
    void SetPlayer(Ref<DataManager> dataManager) { player = dataManager; }
    void Close();
    /// Once a late frame.
    void OnUpdate(float deltaTime);

    Ref<Vorl::Extension::Clip> GetClip(SoundType type) const;
    bool Add(SoundType type, Ref<Vorl::Extension::Clip> clip);
    Ref<Vorl::Extension::Clip> OpenClip(SoundType type, const std::string& uri);
    void Unload(SoundType type);
    void UnloadAll();
    void Play(SoundType type, bool isLoop);
    void Stop(SoundType type);
    void Pause(SoundType type);
    void Resume(SoundType type);
    void PauseAll();
    void ResumeAll();
    void StopAll();
    bool IsPlaying();
    float GetOffset(SoundType type) const;
    void SetOffset(SoundType type, float seconds);
    float BgmAudioVolume() const;
    void SetBgmAudioVolume(float volume);
    /// -1 without a clip.
    float KeyAudioVolume() const;
    void SetKeyAudioVolume(float volume);
    void PlayMusicStutter();
    StutterData Stutter() const { return stutter; }
    /// Where the song should be by the play's clock: 0 before its start.
    float AudioElapsedTime() const;
    bool IsPreloaded() const { return isPreloaded; }
    /// The preparation sent the player back: the play must not open.
    bool PreloadFailed() const { return preloadFailed; }
    /// The preparation failed on a damaged file, whose own notice tells the player and starts the game again.
    bool DamageReported() const { return damageReported; }
    const Vorl::Wrapper::AudioSyncController& AudioSync() const { return *audioSync; }

    // The clock's hold on the song and the key sounds.
    void PlaySong(float offset) override;
    void StopSong() override;
    void PauseSong() override;
    void ResumeSong() override;
    void SetSongOffset(float offset) override;

private:
    Ref<Vorl::Extension::Clip>& Slot(SoundType type) { return clips[size_t(type)]; }

    std::array<Ref<Vorl::Extension::Clip>, SoundTypeCount> clips{};
    bool isPreloaded = false;
    bool preloadFailed = false;
    bool damageReported = false;
    StutterData stutter;
    Ref<Vorl::Wrapper::AudioSyncController> audioSync = MakeRef<Vorl::Wrapper::AudioSyncController>();
    int32_t bgmHandle = -1;
    Handle<DataManager> player;
};

}
