/*
 * Starts, updates and shuts down the mixer, and looks after the streams that are played once and
 * have no other owner. PlayOneshotStreaming puts such a stream into a shared list, and Update
 * closes it once its play has ended. The generation counter, also shared, makes every MiniAudio
 * opened before a change stale without having to find it. Work that still needs those objects must
 * therefore come before the counter moves.
 */
#include "audio/sound/audio_log.h"
#include "audio/sound/mini_audio.h"
#include "native/mixer/vorl.h"

namespace Vorl {
namespace {

// Compared only for equality, so a step may raise it more than once.
int generationCurrent = 0;
List<Ref<MiniAudio>> oneshotStreamings;
Delegate<void(const std::string&)> onUnreadable;

/// Logs what `step` throws, so that the steps after it still run.
void Guarded(std::string_view format, auto step) {
    try {
        step();
    } catch (const std::exception& error) {
        MiniAudio::Log::Print(LogType::Error, format, error);
    }
}

}

int MiniAudio::Mount(int maxBuffer, int maxPlay, float defaultFramerate, int selectedDevice) {
    // Raised before the mixer starts, so older sounds are stale even if that fails.
    ++generationCurrent;
    // Remains INVALID_ID if the start throws, so the failure is also logged and returned below.
    int result = INVALID_ID;
    Guarded("VORL:MOUNT:INIT_EXCEPT:{0}", [&] {
        result = selectedDevice == -1 ? vorl_init(maxBuffer, maxPlay, defaultFramerate)
                                      : vorl_init_advanced(selectedDevice, maxBuffer, maxPlay, defaultFramerate);
    });
    if (IsError(result)) Log::Print(LogType::Error, "VORL:MOUNT:INIT_FAILED:{0}, AL_ERR:{1}", result, vorl_error_al());
    return result;
}

void MiniAudio::Unmount() {
    Guarded("VORL:UNMOUNT_EXCEPT_1:{0}", CloseAll);
    Guarded("VORL:UNMOUNT_EXCEPT_3:{0}", vorl_terminate);
    // CloseAll normally raises it already; this also covers a CloseAll that threw before getting
    // there.
    ++generationCurrent;
}

int MiniAudio::CloseAll() {
    // Every stream is stopped, not only the one-shots: once its owner is stale, nobody could give its slot back.
    StopAll();
    // Must follow StopAll: a stale one-shot would fail CheckValid, and its Close would no longer
    // reach the mixer. The buffers can be released afterwards because that call needs no owner.
    ++generationCurrent;
    return vorl_buffer_release_all();
}

bool MiniAudio::Reset() {
    oneshotStreamings.Clear();
    return IsSuccess(vorl_reset());
}

void MiniAudio::SetOnUnreadable(Delegate<void(const std::string&)> listener) { onUnreadable = std::move(listener); }

void MiniAudio::ReportUnreadable(const std::string& uri) {
    // PCM opened from memory has no URI, so there is no file to report.
    if (!uri.empty()) onUnreadable.CallIfSet(uri);
}

int MiniAudio::GenerationCurrent() { return generationCurrent; }

bool MiniAudio::IsActivate() { return vorl_is_activated(); }

bool MiniAudio::IsAsync() { return vorl_is_async(); }

int MiniAudio::StartAsync(float asyncFramerate) { return vorl_async_start(asyncFramerate); }

void MiniAudio::StopAsync() { vorl_async_stop(); }

int MiniAudio::Update(float deltaTime) {
    // In async mode only the mixer's own update is skipped; ended one-shots are still collected
    // below.
    const int result = IsActivate() && !IsAsync() ? vorl_update(deltaTime) : OK;
    // Runs backwards because a removal shifts the later entries. With three streams, removing
    // index 1 leaves index 0 where it was.
    for (int i = oneshotStreamings.Count() - 1; i >= 0; --i) {
        // A paused stream has a state of 0 or more and stays. RemoveAt hands over the reference,
        // which keeps the object alive for Close.
        if (IsError(GetState(oneshotStreamings[i]->handle))) oneshotStreamings.RemoveAt(i)->Close();
    }
    return result;
}

List<std::string> MiniAudio::GetDeviceList(int& defaultIdx) {
    // Devices are loaded only when none are known, and before the default is asked for.
    if (vorl_device_get_count() == 0) vorl_device_info_load();
    List<std::string> names;
    for (int i = 0; i < vorl_device_get_count(); ++i) names.Add(vorl_device_get_name(i));
    defaultIdx = vorl_device_get_default();
    return names;
}

int MiniAudio::PlayOneshotStreaming(std::string uri, float volume, float panning, float offsetSeconds,
                                    float streamingLength) {
    const auto audio = OpenOneshot(std::move(uri), true, streamingLength);
    if (!audio) return INVALID_ID;
    // Never loops, since a looping stream would not end and Update would not close it.
    const int playId = audio->Play(volume, panning, offsetSeconds, false);
    if (const int key = IsError(playId) ? playId : GetUniqueKey(playId); IsError(key)) {
        audio->Close();
        return key;
    }
    // The list holds the reference that lets Update close the stream later; the caller gets just
    // the id.
    oneshotStreamings.Add(audio);
    return playId;
}

int MiniAudio::StopOneshotStreamings() {
    // Taken first, because the loop empties the list.
    const int count = oneshotStreamings.Count();
    for (int i = count - 1; i >= 0; --i) oneshotStreamings.RemoveAt(i)->Close();
    return count;
}

int MiniAudio::StopAll() {
    // One-shots are closed through their owners first, which also empties the list; the call below
    // stops whatever else plays.
    StopOneshotStreamings();
    return vorl_stop_all();
}

int MiniAudio::StopPCMAll() { return vorl_stop_pcm_all(); }

void MiniAudio::PauseAll(bool pause) { vorl_pause_all(pause); }

void MiniAudio::SetMasterVolume(float volume) { vorl_set_volume_master(volume); }

int MiniAudio::GetPlayCount() { return vorl_get_play_count(); }

int MiniAudio::GetPlayMax() { return vorl_get_play_max(); }

int MiniAudio::QueryIdleCount() { return vorl_query_idle_count(); }

// A negative code becomes 0, so a failed query looks like a limit of none.
int MiniAudio::GetPlayLimitMono() { return std::max(vorl_device_selected_play_limit_mono(), 0); }

int MiniAudio::GetPlayLimitStereo() { return std::max(vorl_device_selected_play_limit_stereo(), 0); }

bool MiniAudio::IsValidBuffer(int bufferId, int uniqueKey) {
    return IsSuccess(vorl_buffer_is_valid(bufferId, uniqueKey));
}

bool MiniAudio::IsValidPlay(int playId, int uniqueKey) { return IsSuccess(vorl_is_valid(playId, uniqueKey)); }

}
