#pragma once

#include "native/sequencer/seq_codes.h"
#include "native/sequencer/seq_records.h"

// The chart sequencer: opens charts as contexts and plays them against the clock. Main thread only.
//
// A call that fails answers with a negative code (as the value of a float or double result), with null or with false,
// and leaves the code for seq_error. A text is passed as its length and its bytes; a final zero byte may be counted.
extern "C" {

int32_t seq_open(int32_t contextCapacity, int32_t seqCapacity, int32_t streamCapacity);
void seq_close();
bool seq_is_opened();
int32_t seq_error();
void seq_error_clear();

/// `data` is the text of a chart, ending in a zero byte.
int32_t seq_context_open(const void* data);
/// Reads the stream from its position to its end, and leaves it open.
int32_t seq_context_open_from_stream(int32_t streamId);
int32_t seq_context_open_from_file(int32_t pathLen, const char* path);
int32_t seq_context_open_from_uri(int32_t uriLen, const char* uri);
/// The arguments are those of seq_stream_open.
int32_t seq_context_open_advanced(int32_t streamType, int32_t streamOptionFlag, int32_t streamStart, int32_t streamSize,
                                  int32_t pathLen, const void* path);
int32_t seq_context_close(int32_t contextId);
int32_t seq_context_close_all();
bool seq_context_is_opened(int32_t contextId);
const SEQInfo* seq_context_get_info(int32_t contextId);
const SEQTempo* seq_context_get_tempo(int32_t contextId, int32_t tempoId);
/// Our charts carry no objects, so no id has one.
const SEQObject* seq_context_get_object(int32_t contextId, int32_t objectId);
/// Null for a channel without events.
const SEQChannel* seq_context_get_channel(int32_t contextId, int32_t channelId);
const SEQEvent* seq_context_get_event(int32_t contextId, int32_t eventId);
const SEQTempo* seq_context_get_last_tempo(int32_t contextId);
float seq_context_get_beat_count(int32_t contextId);
float seq_context_get_measure_count(int32_t contextId);
int32_t seq_context_get_path_len(int32_t contextId);
const char* seq_context_get_path(int32_t contextId);

int32_t seq_sequencer_open(int32_t contextId, int32_t tick, int32_t viewEventCapacity);
int32_t seq_sequencer_close(int32_t seqId);
int32_t seq_sequencer_close_all();
int32_t seq_sequencer_close_all_by_context(int32_t contextId);
bool seq_sequencer_is_opened(int32_t seqId);
/// Only seek and update move the position; it stays within the chart.
int32_t seq_sequencer_seek(int32_t seqId, int32_t tick);
int32_t seq_sequencer_play(int32_t seqId);
int32_t seq_sequencer_stop(int32_t seqId);
int32_t seq_sequencer_pause(int32_t seqId);
int32_t seq_sequencer_state(int32_t seqId);
/// Moves a playing sequencer on by the time since its last update, play or seek.
int32_t seq_sequencer_update(int32_t seqId);

/// Collects the events that touch the window, in id order. With `isSkip`, ids up to `beforeStartEventId` are left out.
bool seq_sequencer_view_event(int32_t seqId, int32_t tickStart, int32_t duration, bool isSkip,
                              int32_t beforeStartEventId);
int32_t seq_sequencer_view_event_count(int32_t seqId);
int32_t seq_sequencer_view_event_id(int32_t seqId, int32_t index);
const SEQEvent* seq_sequencer_view_event_get(int32_t seqId, int32_t index);
/// 0 for an event at the start, rising to 1 at the span up from it and falling to -1 at the span down, and no further.
float seq_sequencer_event_timing_by_tick(int32_t seqId, int32_t eventId, int32_t tickStart, int32_t durationUp,
                                         int32_t durationDown);
float seq_sequencer_event_timing_by_sec(int32_t seqId, int32_t eventId, float secStart, float secUp, float secDown);

int32_t seq_sequencer_get_cur_tick(int32_t seqId);
double seq_sequencer_get_cur_tick_real(int32_t seqId);
float seq_sequencer_get_cur_sec(int32_t seqId);
int32_t seq_sequencer_get_cur_ms(int32_t seqId);
double seq_sequencer_get_cur_normalized_time(int32_t seqId);
const SEQTimes* seq_sequencer_get_cur_times(int32_t seqId);
float seq_sequencer_get_cur_beat(int32_t seqId);
float seq_sequencer_get_cur_measure(int32_t seqId);
float seq_sequencer_get_cur_beat_timing_01(int32_t seqId);
float seq_sequencer_get_cur_tick_in_beat(int32_t seqId);
float seq_sequencer_get_cur_measure_timing_01(int32_t seqId);
float seq_sequencer_get_cur_beat_in_measure(int32_t seqId);
float seq_sequencer_get_cur_tick_in_measure(int32_t seqId);
const SEQRhythms* seq_sequencer_get_cur_rhythms(int32_t seqId);
int32_t seq_sequencer_get_cur_tempo_id(int32_t seqId);
const SEQTempo* seq_sequencer_get_cur_tempo(int32_t seqId);

int32_t seq_sequencer_set_speed(int32_t seqId, double speed);
double seq_sequencer_get_speed(int32_t seqId);
/// These change the speed by `deltaBpm / baseBpm` and answer with the new speed.
double seq_sequencer_increase_bpm(int32_t seqId, double baseBpm, double deltaBpm);
double seq_sequencer_decrease_bpm(int32_t seqId, double baseBpm, double deltaBpm);
/// The chart's tempo at the position, times the speed.
double seq_sequencer_get_cur_total_bpm(int32_t seqId);

/// Monotonic. Like the calculations that take no context, it works while the library is closed.
uint64_t seq_platform_time_ms();
double seq_calc_round_usec(double sec);
float seq_calc_round_usec_f(float sec);
bool seq_calc_is_power_of_2(int32_t x);
int32_t seq_calc_upper_power_of_2(int32_t x);
int32_t seq_calc_lower_power_of_2(int32_t x);
double seq_calc_tick_in_tempo(int32_t contextId, int32_t tempoId, double tickReal);
float seq_calc_sec_in_tempo(int32_t contextId, int32_t tempoId, float sec);
int32_t seq_calc_search_tempo_by_tick(int32_t contextId, int32_t tick);
int32_t seq_calc_search_tempo_by_sec(int32_t contextId, float sec);
float seq_calc_convert_tick_to_sec(int32_t contextId, int32_t tick);
/// The nearest tick; the chart's last for a time past its end. A time before its start fails.
int32_t seq_calc_convert_sec_to_tick(int32_t contextId, float sec);
float seq_calc_convert_tick_to_sec_by_tempo(int32_t contextId, int32_t tempoId, int32_t tick);
int32_t seq_calc_convert_sec_to_tick_by_tempo(int32_t contextId, int32_t tempoId, float sec);
int32_t seq_calc_sec_to_tick_by_bpm(float sec, int32_t tickPerBeat, double beatPerMinute);
int32_t seq_calc_sec_to_tick_by_bpm_round(float sec, int32_t tickPerBeat, double beatPerMinute);
int32_t seq_calc_sec_to_tick_by_bpm_ceil(float sec, int32_t tickPerBeat, double beatPerMinute);
float seq_calc_tick_to_sec_by_bpm(int32_t tick, int32_t tickPerBeat, double beatPerMinute);
float seq_calc_beat_count(float tickReal, int32_t tickPerBeat);
float seq_calc_measure_count(float tickReal, int32_t tickPerBeat);
float seq_calc_measure_count_by_beat(float beatCount);

/// A "file://" URI names a file, and a text without a scheme an asset of the package.
int32_t seq_stream_check_uri_type(int32_t uriLen, const char* uri, SEQStreamUriParse* outUriParse);
/// A read-only copy of `streamSize` bytes from `streamStart` on; of a file, size 0 means the rest. For a stream over
/// memory, `path` points to the memory.
int32_t seq_stream_open(int32_t streamType, int32_t streamOptionFlag, int32_t streamStart, int32_t streamSize,
                        int32_t pathLen, const void* path);
int32_t seq_stream_open_from_uri(int32_t uriLen, const char* uri);
int32_t seq_stream_close(int32_t streamId);
int32_t seq_stream_close_all();
int32_t seq_stream_close_all_by_type(int32_t streamType);
bool seq_stream_is_opened(int32_t streamId);
int32_t seq_stream_read(int32_t streamId, void* dest, int32_t size);
/// Always fails.
int32_t seq_stream_write(int32_t streamId, const void* src, int32_t size);
int32_t seq_stream_seek(int32_t streamId, int32_t offset, int32_t origin);
int32_t seq_stream_tell(int32_t streamId);
int32_t seq_stream_get_type(int32_t streamId);
int32_t seq_stream_get_option(int32_t streamId);
int32_t seq_stream_get_position(int32_t streamId);
int32_t seq_stream_get_size(int32_t streamId);
int32_t seq_stream_get_path_length(int32_t streamId);
const char* seq_stream_get_path(int32_t streamId);
/// The stream's bytes.
const void* seq_stream_get_extra(int32_t streamId);

/// The package is a plain folder here, so there is nothing to hand over or release.
int32_t seq_aasset_openFromNative(void* jniMode, void* nativeMode);
void seq_aasset_closeFromNative();
}
