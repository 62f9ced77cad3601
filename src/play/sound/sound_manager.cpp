/*
 * Loads a play's song and sound effects, plays, pauses and moves them, and keeps the song in step
 * with the play's clock. Opening reads the chart, decodes the song on a worker thread, leaves the
 * clip in the player's record and then loads the effects; a step that fails sends the view back
 * with an error code. Loaded clips sit in a table indexed by sound type, and playback calls on an
 * empty slot do nothing. Play stores the song's play id in bgmHandle and Stop resets it to -1,
 * which is how the per-frame update knows whether there is a song to synchronise.
 */
#include "play/sound/sound_manager.h"

#include <limits>
#include <thread>

#include "audio/builtin/built_in_audio.h"
#include "audio/mindec.h"
#include "content/cdn/cdn_object.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/files/app_storage.h"
#include "foundation/text/make_file_uri.h"
#include "native/mixer/vorl_codes.h"
#include "native/uri_file.h"
#include "net/except_handler.h"
#include "play/chart/seq_context_wrapper.h"
#include "play/session/data_manager.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/busy.h"
#include "runtime/system/fault_point.h"
#include "runtime/system/thread_start.h"
#include "runtime/wait.h"

namespace Program::InGame {

using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::CdnHelper::CdnObject;
using Vorl::Extension::Clip;
namespace mindec = MiniDecoder::mindec;

namespace {

// CoroutinePreloadFx uses the number of a sound type as the index here, from 0 to HeartGaugeCount.
// The order must match the enum, or a type plays another type's sound.
constexpr const char* ResourceNames[] = {
    BuiltInAudio::NormalButton,   BuiltInAudio::ReturnButton,  BuiltInAudio::PlayMiss,
    BuiltInAudio::PlayMiss_01,    BuiltInAudio::Fevermode,     BuiltInAudio::SkillOn,
    BuiltInAudio::PlaySuccessFin, BuiltInAudio::PlayFailedFin, BuiltInAudio::HeartGaugeCount};

void Fatal(AnalystClientErrorCode code, const std::string& detail) {
    Core::ExceptHandler::SystemFatalError(code, detail);
}

// Guards the indexing of the clip table, since a sound type can be cast from any int.
bool InTable(SoundManager::SoundType type) { return int(type) >= 0 && int(type) < SoundManager::SoundTypeCount; }

}

float SoundManager::StutterData::UpdateStutterVolume(float volume, float deltaTime) {
    if (!IsPlayingMusicSutter()) return volume;
    musicStutterPlayTime += deltaTime;
    const float fall = musicStutterDownTime, hold = fall + musicStutterUpDelay, end = hold + musicStutterUpTime;
    const float time = musicStutterPlayTime;
    // Tested first so that a long frame that jumps past the end still restores full volume. The
    // order of the tests also keeps a fall or rise time of 0 from being divided by.
    if (time >= end) {
        StopMusicStutter();
        return 1;
    }
    if (time < fall) return 1 + (musicStutterVolume - 1) * (time / fall);
    if (time < hold) return musicStutterVolume;
    return musicStutterVolume + (1 - musicStutterVolume) * ((time - hold) / musicStutterUpTime);
}

// The effects are loaded even after the song has failed; a failure reported to the view is
// remembered in preloadFailed, not returned from here.
Task SoundManager::CoroutineOpen(Ref<CancellableSignal> signal, Ref<GameStartData> startData, Ref<IInGameView> view) {
    stutter = {};
    co_await CoroutinePreloadBgm(signal, startData, view);
    co_await CoroutinePreloadFx();
}

Task SoundManager::CoroutinePreloadBgm(Ref<CancellableSignal> signal, Ref<GameStartData> startData,
                                       Ref<IInGameView> view) {
    GameStartData::PlayerInfo& player = *startData->myPlayer;
    preloadFailed = damageReported = false;
    // Captures the view by reference, which holds across the waits because the parameter lives in
    // the coroutine's frame. Without a view the failure is still recorded.
    auto back = [this, &view](AnalystClientErrorCode code, std::string first = {}, std::string second = {}) {
        preloadFailed = true;
        if (view) view->ReturnToPrevScene(code, std::move(first), std::move(second), {});
    };
    // Memory that runs out (a song is some ten megabytes twice over) throws from the middle of a step. The step then
    // fails as any other: the play does not start, and the song's files stay, since nothing is wrong with them.
    auto attempt = [&back](AnalystClientErrorCode code, const std::string& detail, const auto& step) {
        // By the time this returns false the failure has been reported, so the caller just has to
        // leave. Reporting it again would send the view back twice.
        try {
            step();
            return true;
        } catch (const std::exception& failure) {
            Log::Warning(Format("GAME_SEQ:PRELOAD_EXCEPT:{0}, CODE:{1}, DETAIL:{2}", failure, int(code), detail));
            back(code, detail, failure.what());
            return false;
        }
    };
    // Emptied first, so that a load that fails or is cancelled does not leave an earlier song in
    // the record.
    player.bgm = nullptr;
    const int difficulty = player.gameInfo ? player.gameInfo->musicDifficult : -1;
    int opened = 0;
    if (!attempt(AnalystClientErrorCode::Ingame_FailedTo_UnknownExceptedToOpenSeq, std::to_string(difficulty),
                 [&] { opened = SeqContextWrapper::CreateContext(player.song.Get(), difficulty, player.context); })) {
        co_return;
    }
    if (opened == SeqContextWrapper::ChartDidNotOpen) {
        // Kept, it would end every later start here: it is fetched again, and the player is told so.
        damageReported =
            bool(CdnObject::SetAsideUnreadable(player.song->chartUris[difficulty], CdnObject::Notice::Damaged));
    }
    // A result of 0 without a context counts as a failure too, as the play cannot go on without
    // one.
    if (opened != 0 || !player.context) {
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToOpenSeq, std::to_string(opened));
        co_return;
    }
    bgmHandle = -1;
    const std::string uri = player.song->audioUri;
    // A cancelled load leaves quietly: no failure is recorded and the view is not sent back.
    if (CancellableSignal::IsCancelled(signal)) co_return;
    auto args = std::make_shared<DecodeBgmArgs>();
    // The song is an installed file: reading it takes a few milliseconds, decoding it is what needs the worker.
    bool read = false;
    // A file that cannot be read leaves `read` false without an exception, and is reported after
    // this block. A step that threw has been reported by then and has already left.
    if (!attempt(AnalystClientErrorCode::Ingame_FailedTo_FailedToReadAudioSource, uri, [&] {
            if (FaultPoint::Strikes("song file")) throw std::bad_alloc();
            std::optional<std::string> bytes = Native::ReadUri(Extension::MakeFileUri::Rebuild(uri));
            if (!bytes) return;
            args->source.assign(bytes->begin(), bytes->end());
            read = true;
        })) {
        co_return;
    }
    if (!read) {
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToReadAudioSource, uri);
        co_return;
    }
    if (!attempt(AnalystClientErrorCode::Ingame_FailedTo_FailedToOpenAudioDecoder, uri, [&] {
            if (FaultPoint::Strikes("decoder")) throw std::bad_alloc();
            // The decoder is opened on the bytes held in the record. The steps below close the
            // handle before they empty `source`, and that order has to stay.
            args->inHandle = mindec::open(args->source.data(), args->source.size(), 1);
        })) {
        co_return;
    }
    if (args->inHandle < 0) {
        damageReported = bool(CdnObject::SetAsideUnreadable(uri, CdnObject::Notice::Damaged));
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToOpenAudioDecoder, uri);
        co_return;
    }
    // The worker and this task share the record, so either may outlive the other. The hold lets no virtual time pass
    // while the song decodes, or a fast frame loop would count its seconds out before the song is ready.
    try {
        ThreadStart::Start("song decoding", [args, busy = Busy()]() mutable {
            OnThreadDecodeBgm(args);
            busy.Release();
        }).detach();
    } catch (const ThreadStartError& error) {
        // As a song that could not be decoded: the play is not started, and the next start tries again.
        Log::Error(error.what());
        // The exchange leaves -1 behind, so the record's destructor does not close the same handle
        // a second time.
        mindec::close(std::exchange(args->inHandle, -1));
        args->source = {};
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToDecodeAudio, uri, error.what());
        co_return;
    }
    while (!args->done.load(std::memory_order_acquire)) co_await NextFrame();
    // The worker has finished here: the acquire load that saw `done` makes its results visible,
    // and it no longer uses the handle. This must be read before the handle is closed.
    const int channels = mindec::get_channel(args->inHandle);
    const int format = channels == 1 ? Vorl::FORMAT_MONO16 : Vorl::FORMAT_STEREO16;
    const int rate = int(mindec::get_sample_rate(args->inHandle));
    mindec::close(std::exchange(args->inHandle, -1));
    args->source = {};
    if (args->error && args->code >= 0) {
        Fatal(AnalystClientErrorCode::SoundManager_ThreadDecodeBgm, uri);
        co_return;
    }
    // Asked after the decoder is closed and its source dropped, so a cancelled load cleans up as
    // well.
    if (CancellableSignal::IsCancelled(signal)) co_return;
    if (args->code < 0) {
        // Running out of memory says nothing about the file, so the file is set aside only when
        // decoding itself failed.
        if (!args->outOfMemory) {
            damageReported = bool(CdnObject::SetAsideUnreadable(uri, CdnObject::Notice::Damaged));
        }
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToDecodeAudio, uri, std::to_string(args->code));
        co_return;
    }
    Ref<Vorl::MiniAudio> audio = MakeRef<Vorl::MiniAudio>();
    const int loaded =
        audio->OpenByNativeBuffer(args->outDecodedBytes.data(), int(args->outDecodedBytes.size()), format, rate);
    args->outDecodedBytes = {};
    if (loaded < 0) {
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToOpenAudio, uri, std::to_string(loaded));
        co_return;
    }
    Ref<Clip> clip = MakeRef<Clip>();
    if (!clip->Open(audio)) {
        back(AnalystClientErrorCode::Ingame_FailedTo_FailedToOpenClip, uri);
        co_return;
    }
    // Reached after each step has passed, so a song in the record is a clip that opened.
    player.bgm = clip;
    // The controller keeps its own tolerances: the song is started and moved where the chart is, so the controller
    // is only the safety net, and looser checks would let a real fault pass unseen.
    audioSync->SetUseHistory(false);
}

// Closes the decoder when the waiting task is gone before it could. The record is shared, so this
// runs once its last holder lets go, and never under a worker that is still decoding.
SoundManager::DecodeBgmArgs::~DecodeBgmArgs() {
    if (inHandle >= 0) mindec::close(inHandle);
}

// Runs on the worker thread and touches nothing but the record. No exception may leave it, because
// one that escapes a thread ends the program; each failure becomes a negative code instead.
void SoundManager::OnThreadDecodeBgm(const std::shared_ptr<DecodeBgmArgs>& args) {
    args->error = false;
    try {
        const int64_t bytesPerSample = mindec::sizeof_format(0);
        const int64_t channels = mindec::get_channel(args->inHandle);
        const uint64_t length = mindec::get_sample_length(args->inHandle);
        // For example, 2 bytes, 2 channels and 10,584,000 samples, which is four minutes at 44,100
        // a second, make 42,336,000 bytes.
        const uint64_t size = uint64_t(bytesPerSample) * uint64_t(channels) * length;
        // The mixer takes a buffer of at most 2 GB; a song that says it is longer is damaged or not ours.
        if (bytesPerSample <= 0 || channels <= 0 || length == 0 ||
            size > uint64_t(std::numeric_limits<int32_t>::max())) {
            args->code = -1;
        } else {
            if (FaultPoint::Strikes("decoded buffer")) throw std::bad_alloc();
            // The limit above also makes sure that this size fits the int that the audio buffer is
            // opened with.
            args->outDecodedBytes.resize(size);
            uint64_t read = 0;
            args->code = mindec::read(args->inHandle, 0, length, args->outDecodedBytes.data(), &read);
        }
        if (args->code < 0) {
            args->outDecodedBytes = {};
            args->error = true;
        }
    } catch (const std::bad_alloc&) {
        // Gives up whatever was allocated at once, as memory is what ran short.
        args->outDecodedBytes = {};
        args->code = -1;
        args->error = true;
        args->outOfMemory = true;
    } catch (...) {
        args->code = -1;
        args->error = true;
    }
    // Must stay the last step. From here on the waiting task may close the handle and take the
    // buffer, so a later write to the record would race with it.
    args->done.store(true, std::memory_order_release);
}

Task SoundManager::CoroutinePreloadFx() {
    // The effects stay loaded from one open to the next until UnloadAll clears this flag.
    if (isPreloaded) co_return;
    const std::string base = Extension::MakeFileUri::Rebuild(Core::AppStorage::FolderBuiltIn().GetFilename("sfx/"));
    for (int index = 0; index <= int(SoundType::HeartGaugeCount); ++index) {
        const SoundType type = SoundType(index);
        // The old clip goes first, so a file that does not open leaves the slot empty. Add turns
        // the null clip away, and the sound is then silent instead of stopping the load.
        Unload(type);
        Add(type, OpenClip(type, base + ResourceNames[index]));
        // One clip a frame spreads the work instead of holding up a single frame with all of it.
        co_await NextFrame();
    }
    isPreloaded = true;
}

void SoundManager::Close() {
    UnloadAll();
    // Whatever the play left sounding in the mixer goes with it.
    Vorl::MiniAudio::Reset();
    // A play that kept the sync's history leaves it in the log, one seek a line.
    if (audioSync->UseHistory() && audioSync->GetHistory() && !audioSync->GetHistory()->IsEmpty()) {
        std::string text = "GAME_SEQ:AUDIO_SYNC:\n";
        const List<Vorl::Wrapper::AudioSyncController::History>& history = *audioSync->GetHistory();
        for (int i = 0; i < history.Count(); ++i) text += Format("IDX:{0}, {1}\n", i, history[i].ToString());
        Log::Info(text);
    }
    audioSync->Clear();
    bgmHandle = -1;
    player = nullptr;
}

// Synchronises the song while there is one, then sets the volumes. The key sound is given the
// song's volume, so a stutter dips both alike.
void SoundManager::OnUpdate(float deltaTime) {
    if (bgmHandle != -1) audioSync->Update(bgmHandle, AudioElapsedTime(), false);
    const float volume = stutter.UpdateStutterVolume(BgmAudioVolume(), deltaTime);
    SetKeyAudioVolume(volume);
    SetBgmAudioVolume(volume);
}

Ref<Clip> SoundManager::GetClip(SoundType type) const { return InTable(type) ? clips[size_t(type)] : nullptr; }

bool SoundManager::Add(SoundType type, Ref<Clip> clip) {
    if (!InTable(type) || !clip || !clip->IsOpened()) return false;
    // The clip being replaced is closed here. Adding the clip that is in the slot already must not
    // close it, hence the comparison.
    if (Slot(type) && Slot(type) != clip) Slot(type)->Close();
    Slot(type) = std::move(clip);
    return true;
}

// Gives null instead of a clip that did not open.
Ref<Clip> SoundManager::OpenClip(SoundType, const std::string& uri) {
    Ref<Clip> clip = MakeRef<Clip>();
    return clip->Open(uri, false, -1) ? clip : nullptr;
}

void SoundManager::Unload(SoundType type) {
    if (!InTable(type) || !Slot(type)) return;
    Slot(type)->Close();
    Slot(type) = nullptr;
}

void SoundManager::UnloadAll() {
    for (int index = 0; index < SoundTypeCount; ++index) Unload(SoundType(index));
    // Lets the next CoroutinePreloadFx load the effects again; with the flag left set, it would
    // return at once and the slots would stay empty.
    isPreloaded = false;
}

void SoundManager::Play(SoundType type, bool isLoop) {
    const Ref<Clip> clip = GetClip(type);
    if (!clip) return;
    if (clip->Loop() != isLoop) clip->SetLoop(isLoop);
    // A sound that is still playing starts over; the same clip does not sound twice at a time.
    if (clip->IsPlaying()) clip->Stop();
    clip->Play();
    if (type == SoundType::Bgm) {
        // Read after the clip has started, so that the sync follows this playback and not the one
        // before.
        bgmHandle = clip->PlayId();
        audioSync->SetPriority(Vorl::Wrapper::AudioSyncController::Priority::High);
    }
}

void SoundManager::Stop(SoundType type) {
    if (const Ref<Clip> clip = GetClip(type)) clip->Stop();
    // Cleared even when the slot is empty, which keeps OnUpdate from synchronising a song that was
    // stopped.
    if (type == SoundType::Bgm) bgmHandle = -1;
}

// Unlike Stop, this keeps bgmHandle, so the same song can be synchronised again on resuming.
void SoundManager::Pause(SoundType type) {
    if (const Ref<Clip> clip = GetClip(type)) clip->Pause();
}

void SoundManager::Resume(SoundType type) {
    const Ref<Clip> clip = GetClip(type);
    // Clips that are not paused are left alone, so ResumeAll does not start sounds that were
    // stopped or never played.
    if (!clip || !clip->IsPaused()) return;
    clip->Resume();
    if (bgmHandle != -1) audioSync->Update(bgmHandle, AudioElapsedTime(), false);
}

void SoundManager::PauseAll() {
    for (int index = 0; index < SoundTypeCount; ++index) Pause(SoundType(index));
}

void SoundManager::ResumeAll() {
    for (int index = 0; index < SoundTypeCount; ++index) Resume(SoundType(index));
}

void SoundManager::StopAll() {
    for (int index = 0; index < SoundTypeCount; ++index) Stop(SoundType(index));
}

bool SoundManager::IsPlaying() {
    for (const Ref<Clip>& clip : clips) {
        if (clip && clip->IsPlaying()) return true;
    }
    return false;
}

float SoundManager::GetOffset(SoundType type) const {
    const Ref<Clip> clip = GetClip(type);
    return clip ? clip->Offset() : 0;
}

void SoundManager::SetOffset(SoundType type, float seconds) {
    const Ref<Clip> clip = GetClip(type);
    if (!clip) return;
    clip->SetOffset(seconds);
    // A move of the song is passed to the sync at once instead of waiting for the next frame.
    // Moving another sound does not concern it.
    if (type == SoundType::Bgm && bgmHandle != -1) audioSync->Update(bgmHandle, AudioElapsedTime(), true);
}

float SoundManager::BgmAudioVolume() const {
    const Ref<Clip> clip = GetClip(SoundType::Bgm);
    // The value -1 stands for no clip, which sets it apart from a song at volume 0.
    return clip ? clip->Volume() : -1;
}

void SoundManager::SetBgmAudioVolume(float volume) {
    if (const Ref<Clip> clip = GetClip(SoundType::Bgm)) clip->SetVolume(volume);
}

float SoundManager::KeyAudioVolume() const {
    const Ref<Clip> clip = GetClip(SoundType::Key);
    return clip ? clip->Volume() : -1;
}

void SoundManager::SetKeyAudioVolume(float volume) {
    if (const Ref<Clip> clip = GetClip(SoundType::Key)) clip->SetVolume(volume);
}

void SoundManager::PlayMusicStutter() {
    // A stutter that is still running goes on undisturbed; starting it over would make the volume
    // jump back up in the middle of the dip.
    if (!stutter.IsPlayingMusicSutter()) stutter.musicStutterPlayTime = 0;
}

float SoundManager::AudioElapsedTime() const {
    if (!player || !player->Time()) return 0;
    // The song's own time, held at 0 until its start: with a start at 2 seconds, 1.5 elapsed gives
    // 0 and 5 elapsed gives 3.
    return std::max(0.0f, float(player->Time()->Elapsed()) - player->StartData()->myPlayer->BgmStartTime());
}

// The song is two clips, the music and the key sound, and each is moved before it is played so
// that both start from the same place. On a first start bgmHandle is -1, so the move leaves the
// sync alone until Play has supplied the new id.
void SoundManager::PlaySong(float offset) {
    for (const SoundType type : {SoundType::Bgm, SoundType::Key}) {
        SetOffset(type, offset);
        Play(type, false);
    }
}

void SoundManager::StopSong() {
    Stop(SoundType::Bgm);
    Stop(SoundType::Key);
}

void SoundManager::PauseSong() {
    Pause(SoundType::Bgm);
    Pause(SoundType::Key);
}

void SoundManager::ResumeSong() {
    Resume(SoundType::Bgm);
    Resume(SoundType::Key);
}

void SoundManager::SetSongOffset(float offset) {
    SetOffset(SoundType::Bgm, offset);
    SetOffset(SoundType::Key, offset);
}

}
