#pragma once

#include "native/mixer/vorl_codes.h"
#include "native/mixer/vorl_records.h"

// The mixer: plays whole buffers and Ogg Vorbis streams. Call it from the main thread; it guards itself against its own
// threads. A call that fails answers with a code of vorl_codes.h, or null, and leaves the code for vorl_error.
extern "C" {

/// Succeeds without a sound device too: plays then advance in silence.
int32_t vorl_init(int32_t bufferMax, int32_t playMax, float defaultFramerate);
int32_t vorl_init_advanced(int32_t deviceIdx, int32_t bufferMax, int32_t playMax, float defaultFramerate);
void vorl_terminate();
bool vorl_is_activated();
/// Stops the plays of whole buffers and clears the errors. Streams play on, so that leaving a screen cuts off neither
/// the music nor the sound of the button.
int32_t vorl_reset();
/// Opens the output again if it is broken or missing. Plays keep their place.
int32_t vorl_restore();

/// An update decodes the pages that the streams will need next. Plays advance with the clock, not with updates.
int32_t vorl_update(float deltaTime);
bool vorl_is_async();
int32_t vorl_async_start(float asyncFramerate);
void vorl_async_stop();
void vorl_set_def_framerate(float seconds);
float vorl_get_def_framerate();
void vorl_set_async_framerate(float seconds);
float vorl_get_async_framerate();
uint64_t vorl_time_ms();
void vorl_sleep(uint32_t ms);

int32_t vorl_error();
/// Both give the last failure to open the output, which fails no call.
int32_t vorl_error_internal();
int32_t vorl_error_al();
void vorl_error_clear();
/// Writes to the log file if one is set, else to the program's log.
void vorl_log(int32_t level, uint32_t option, const char* contents);
int32_t vorl_log_set_file(const char* filename);
const char* vorl_log_get_file();

/// Device 0 is always the system's default output, whichever that is at the time.
void vorl_device_info_load();
void vorl_device_info_close();
int32_t vorl_device_get_count();
int32_t vorl_device_get_default();
const char* vorl_device_get_name(int32_t deviceIdx);
const char* vorl_device_selected_name();
int32_t vorl_device_selected_play_limit_mono();
int32_t vorl_device_selected_play_limit_stereo();
/// Opaque. The device is null while the mixer runs silently.
void* vorl_device_get_device();
void* vorl_device_get_context();
int32_t vorl_device_get_alc_error();
bool vorl_device_is_broken();
/// A desktop never takes the sound away from a program, so this holds whenever the library is up.
bool vorl_device_is_focused();
/// Gives up a broken device and goes on in silence.
void vorl_device_clear_broken();

/// Copies the PCM. A URI's length may count a final zero byte.
int32_t vorl_buffer_load(const void* pcmBuffer, int32_t pcmSize, int32_t format, int32_t frequency);
int32_t vorl_buffer_load_from_ov_oneshot_from_uri(const char* uri, int32_t uriLen);
int32_t vorl_buffer_load_from_ov_oneshot(const void* ovBuffer, int32_t ovBufferSize);
/// Also stops the buffer's plays.
int32_t vorl_buffer_release(int32_t bufferId);
int32_t vorl_buffer_release_all();
int32_t vorl_buffer_unique_key(int32_t bufferId);
int32_t vorl_buffer_is_valid(int32_t bufferId, int32_t uniqueKey);
const MINIAUDIO_BUFFER_INFO* vorl_buffer_info(int32_t bufferId);

/// A stream takes a play slot from its load until it ends or is stopped; to hear it again, load it again.
int32_t vorl_buffer_load_from_ov_streaming_from_uri(const char* uri, int32_t uriLen, int32_t streamingBufferCount,
                                                    int32_t streamingBufferForceLoadCount, float streamingSecPageTime);
/// Copies the bytes, so after a success the callback has already been called.
int32_t vorl_buffer_load_from_ov_streaming(const void* ovBuffer, int32_t ovBufferSize,
                                           MINIAUDIO_OV_STREAMING_RELEASE_OVBUFFER_CALLBACK releaseOvBufferCallback,
                                           void* releaseOvBufferTag, int32_t streamingBufferCount,
                                           int32_t streamingBufferForceLoadCount, float streamingSecPageTime);
/// Answers with the play id.
int32_t vorl_streaming_play(int32_t playId, bool loop, float volume, float offsetSeconds);
const MINIAUDIO_BUFFER_INFO* vorl_streaming_info(int32_t playId);

/// Play ids are never used twice. A call on a play that has ended answers ERR_PLAY_NOT_PLAYING. Volumes run from 0 to
/// 1, pannings from -1 (left) to 1.
int32_t vorl_play(int32_t bufferId, bool loop, float volume);
int32_t vorl_play_advanced(int32_t bufferId, bool loop, float volume, float offsetSeconds, float panning);
/// Also gives back a stream that was never started.
int32_t vorl_stop(int32_t playId);
int32_t vorl_pause(int32_t playId);
int32_t vorl_resume(int32_t playId);
int32_t vorl_get_state(int32_t playId);
int32_t vorl_get_play_type(int32_t playId);
int32_t vorl_get_unique_key(int32_t playId);
int32_t vorl_is_valid(int32_t playId, int32_t uniqueKey);
int32_t vorl_pcm_playid_to_bufferid(int32_t playId);
int32_t vorl_set_tag(int32_t playId, const char* tag, int32_t tagSize);
/// Valid until the next call that starts a play or sets a tag. The size counts the final zero byte.
const char* vorl_get_tag(int32_t playId);
int32_t vorl_get_tag_size(int32_t playId);
int32_t vorl_stop_all();
int32_t vorl_stop_pcm_all();
/// A gate that holds every play, new ones too, and leaves each one's own pause and state alone.
void vorl_pause_all(bool pause);
int32_t vorl_get_play_count();
int32_t vorl_get_play_max();
int32_t vorl_query_idle_count();

int32_t vorl_set_volume(int32_t playId, float volume);
float vorl_get_volume(int32_t playId);
void vorl_set_volume_master(float masterVolume);
float vorl_get_volume_master();
int32_t vorl_set_panning(int32_t playId, float panning);
float vorl_get_panning(int32_t playId);
/// Past the end, a looping play wraps and any other ends.
int32_t vorl_set_time(int32_t playId, float seconds);
/// Follows the clock smoothly, whatever the size of the device's buffer.
float vorl_get_time(int32_t playId);
float vorl_get_time_total(int32_t playId);
int32_t vorl_set_time01(int32_t playId, float time01);
float vorl_get_time01(int32_t playId);
int32_t vorl_set_repeat(int32_t playId, bool repeat);
/// 1 or 0.
int32_t vorl_is_repeat(int32_t playId);

/// These fail with ERR_IO_NOT_SUPPORT. To decode without playing, use the decoder library.
int32_t vorl_streaming_load(MINIAUDIO_STREAMING_DATAS streamingDatas, int32_t streamingBufferCount,
                            int32_t streamingBufferForceLoadCount);
int32_t vorl_streaming_debug_dump(int32_t playId, MINIAUDIO_STREAMING_ADVANCED_INFO* info);
int32_t vorl_ov_open(MINIAUDIO_OV_DATA* ov, const void* ovBuffer, int32_t ovBufferSize, bool streaming,
                     float streamingSecPageTime);
int32_t vorl_ov_close(MINIAUDIO_OV_DATA* ov);
int32_t vorl_ov_read(MINIAUDIO_OV_DATA* ov);
void vorl_ov_read_fully(MINIAUDIO_OV_DATA* ov);

/// The package is a plain folder here, so there is nothing to hand over or release.
int32_t vorl_aasset_openFromNative(void* jniMode, void* nativeMode);
void vorl_aasset_closeFromNative();
}
