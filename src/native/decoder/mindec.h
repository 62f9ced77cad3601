#pragma once

#include <cstdint>

namespace MiniDecoder::mindec {

/// A result is a success (often an id) from 0 up, or one of these.
enum : int64_t {
    OK = 0,
    ERROR_ID = -1,
    ERROR_FULL = -2,
    ERROR_FORMAT = -3,
    ERROR_CODEC = -4,
    ERROR_FILE = -5,
    ERROR_DATA = -6,
    ERROR_OUTPUT = -7,
    ERROR_IMPL = -8,
};

enum : uint8_t { CODEC_WAVE = 0, CODEC_VORBIS = 1 };
enum : uint8_t { FORMAT_SIGNED_2 = 0, FORMAT_FLOAT_4 = 1 };

}

// The decoder: turns an encoded sound in memory into interleaved PCM. Any thread may call it, but calls for one stream
// must not overlap. "Samples" are frames of one value a channel. Results without a sign are 0 for an unknown id.
extern "C" {

bool mindec_init(uint64_t maxOpenCount);
bool mindec_terminate();

/// `source` must stay in place until the stream is closed. Refuses with ERROR_FORMAT what is not a sound in that
/// codec, has more than two channels, or takes more bytes in FORMAT_SIGNED_2 than a signed 32-bit count can hold.
int64_t mindec_open(const void* source, uint64_t sourceSize, uint8_t codec);
/// Writes all `sampleCount` frames: those that it could not decode are zero. Fails with ERROR_DATA if that was for
/// damage and not for the end of the sound.
int64_t mindec_read(int64_t id, uint8_t format, uint64_t sampleCount, void* outBytes, uint64_t* outSampleReaded);
void mindec_close(int64_t id);
void mindec_close_all();

int64_t mindec_seek(int64_t id, double value01);
int64_t mindec_seek_time(int64_t id, double time);
int64_t mindec_seek_sample(int64_t id, int64_t sample);
int64_t mindec_tell(int64_t id, double* outValue01);
int64_t mindec_tell_time(int64_t id, double* outTime);
int64_t mindec_tell_sample(int64_t id);
uint8_t mindec_is_done(int64_t id);

uint8_t mindec_get_codec(int64_t id);
uint8_t mindec_get_channel(int64_t id);
uint64_t mindec_get_sample_rate(int64_t id);
uint64_t mindec_get_sample_length(int64_t id);
double mindec_get_time_length(int64_t id);

int64_t mindec_count_opened();
int64_t mindec_count_limit();
/// The code of the last call that failed.
int64_t mindec_error_internal();
int64_t mindec_sizeof_format(uint8_t format);
}
