/*
 * Opens Wave and Vorbis sounds from memory and serves them by id for reading, seeking and queries.
 * mindec_init creates the table of streams and has to come before mindec_open; after
 * mindec_terminate no id is found. Calls that work on a stream take a share of it under the lock,
 * then use its reader without the lock. Failures mostly come back as negative codes, and Report
 * keeps the latest for mindec_error_internal.
 */
#include "native/decoder/mindec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <type_traits>

#include "native/decoder/sound_reader.h"
#include "native/slot_table.h"

using namespace MiniDecoder::mindec;
using Decoder::SoundReader;

namespace {

constexpr uint64_t MaxOpenCount = 4096;
constexpr uint64_t MaxReadFrames = std::numeric_limits<int32_t>::max();

// Held by shared pointers: closing drops the table's share, and the reader goes when the last
// running call has let go of its own.
struct Stream {
    uint8_t codec;
    std::unique_ptr<SoundReader> reader;
};

/// Guards the table only. A call holds a share of its stream, so it decodes without the lock.
std::mutex tableMutex;
std::optional<Native::SlotTable<Stream>> streams;
std::atomic<int64_t> lastError = OK;

// Hands the result through, so it can stand in a return statement. A success does not clear the
// error stored before.
int64_t Report(int64_t result) {
    if (result < 0) lastError = result;
    return result;
}

// The returned share keeps the stream alive if another thread closes the id meanwhile. Without a
// table the answer is null, as for an unknown id.
std::shared_ptr<Stream> Find(int64_t id) {
    std::scoped_lock lock(tableMutex);
    return streams ? streams->Find(id) : nullptr;
}

template <class Result>
Result WithReader(int64_t id, auto use) {
    if (const auto stream = Find(id)) return static_cast<Result>(use(*stream->reader));
    Report(ERROR_ID);
    // Signed results, double among them, carry the error code itself. Unsigned ones cannot, so
    // they give 0 and the code is found only through mindec_error_internal.
    return std::is_signed_v<Result> ? static_cast<Result>(ERROR_ID) : 0;
}

int64_t ReadFloats(SoundReader& reader, std::span<float> out) {
    // The reader delivers 16-bit samples, so they go through a buffer that starts as zeros.
    // Scaling maps -32768 to -1 and 16384 to 0.5.
    std::vector<int16_t> samples(out.size());
    const int64_t frames = reader.Read(samples);
    std::ranges::transform(samples, out.begin(), [](int16_t sample) { return sample / 32768.0f; });
    return frames;
}

int64_t SeekTo(SoundReader& reader, double frame) {
    // NaN fails the first comparison and so never reaches llround. With a length of 100, frame
    // 100.4 rounds to 100, the end, and is accepted; 100.5 rounds to 101 and is refused.
    const bool isInside = frame >= 0 && std::round(frame) <= static_cast<double>(reader.Length());
    return isInside && reader.Seek(std::llround(frame)) ? OK : Report(ERROR_DATA);
}

// The divisor sets the unit: the length gives a fraction of the whole, the rate gives seconds.
// Frame 24000 at a rate of 48000 is 0.5 seconds.
int64_t Tell(const SoundReader& reader, double framesPerUnit, double* out) {
    if (!out) return Report(ERROR_OUTPUT);
    *out = static_cast<double>(reader.Position()) / framesPerUnit;
    return OK;
}

}

bool mindec_init(uint64_t maxOpenCount) {
    std::scoped_lock lock(tableMutex);
    // A second init is refused until mindec_terminate, so a table with open streams is not
    // replaced.
    if (streams || maxOpenCount == 0 || maxOpenCount > MaxOpenCount) return false;
    streams.emplace(maxOpenCount);
    return true;
}

bool mindec_terminate() {
    std::scoped_lock lock(tableMutex);
    // True only if there was a table. A stream in use by a running call lives on until that call
    // ends.
    return std::exchange(streams, std::nullopt).has_value();
}

int64_t mindec_open(const void* source, uint64_t sourceSize, uint8_t codec) {
    if (codec != CODEC_WAVE && codec != CODEC_VORBIS) return Report(ERROR_CODEC);
    if (!source || sourceSize == 0) return Report(ERROR_FILE);
    const std::string_view bytes(static_cast<const char*>(source), sourceSize);
    // Opening the reader comes before the lock, so other calls need not wait for it. If there is
    // no table, the new reader is simply dropped.
    auto reader = codec == CODEC_VORBIS ? SoundReader::OpenVorbis(bytes) : SoundReader::OpenWave(bytes);
    if (!reader) return Report(ERROR_FORMAT);

    std::scoped_lock lock(tableMutex);
    if (!streams) return Report(ERROR_FULL);
    return Report(streams->Add(std::make_shared<Stream>(codec, std::move(reader)), ERROR_FULL));
}

int64_t mindec_read(int64_t id, uint8_t format, uint64_t sampleCount, void* outBytes, uint64_t* outSampleReaded) {
    // Cleared first, so the caller finds 0 after any early failure.
    if (outSampleReaded) *outSampleReaded = 0;
    return WithReader<int64_t>(id, [=](SoundReader& reader) -> int64_t {
        // No Report here, as mindec_sizeof_format has already stored the error.
        if (mindec_sizeof_format(format) < 0) return ERROR_FORMAT;
        if (!outBytes || sampleCount > MaxReadFrames) return Report(ERROR_OUTPUT);

        // Near the end fewer frames are due: with 1000 asked for and 300 left, 300 is a success
        // and less is a data error. The limit checked above keeps the cast in range.
        const int64_t expected = std::min(static_cast<int64_t>(sampleCount), reader.Length() - reader.Position());
        // `sampleCount` is in frames, so 1000 of them in stereo need room for 2000 values in
        // `outBytes`.
        const size_t count = sampleCount * reader.Channels();
        const int64_t frames = format == FORMAT_SIGNED_2 ? reader.Read({static_cast<int16_t*>(outBytes), count})
                                                         : ReadFloats(reader, {static_cast<float*>(outBytes), count});
        if (outSampleReaded) *outSampleReaded = frames;
        return frames == expected ? OK : Report(ERROR_DATA);
    });
}

void mindec_close(int64_t id) {
    std::scoped_lock lock(tableMutex);
    if (streams) streams->Remove(id);
}

void mindec_close_all() {
    std::scoped_lock lock(tableMutex);
    if (streams) streams->Clear();
}

int64_t mindec_seek(int64_t id, double value01) {
    // 0 is the start and 1 the end; values outside that range generally end in ERROR_DATA, apart
    // from what rounding brings back to the end.
    return WithReader<int64_t>(id, [=](auto& reader) { return SeekTo(reader, value01 * reader.Length()); });
}

int64_t mindec_seek_time(int64_t id, double time) {
    return WithReader<int64_t>(id, [=](auto& reader) { return SeekTo(reader, time * reader.Rate()); });
}

int64_t mindec_seek_sample(int64_t id, int64_t sample) {
    return WithReader<int64_t>(id, [=](auto& reader) { return SeekTo(reader, sample); });
}

int64_t mindec_tell(int64_t id, double* outValue01) {
    return WithReader<int64_t>(id, [=](auto& reader) { return Tell(reader, reader.Length(), outValue01); });
}

int64_t mindec_tell_time(int64_t id, double* outTime) {
    return WithReader<int64_t>(id, [=](auto& reader) { return Tell(reader, reader.Rate(), outTime); });
}

int64_t mindec_tell_sample(int64_t id) {
    return WithReader<int64_t>(id, [](auto& reader) { return reader.Position(); });
}

uint8_t mindec_is_done(int64_t id) {
    // An unknown id gives 0 too, the same answer as for a stream that is not finished.
    return WithReader<uint8_t>(id, [](auto& reader) { return reader.Position() == reader.Length(); });
}

uint8_t mindec_get_codec(int64_t id) {
    // Uses Find directly, so an unknown id gives 0 without being stored as an error.
    const auto stream = Find(id);
    return stream ? stream->codec : 0;
}

uint8_t mindec_get_channel(int64_t id) {
    return WithReader<uint8_t>(id, [](auto& reader) { return reader.Channels(); });
}

uint64_t mindec_get_sample_rate(int64_t id) {
    return WithReader<uint64_t>(id, [](auto& reader) { return reader.Rate(); });
}

uint64_t mindec_get_sample_length(int64_t id) {
    return WithReader<uint64_t>(id, [](auto& reader) { return reader.Length(); });
}

double mindec_get_time_length(int64_t id) {
    return WithReader<double>(id, [](auto& reader) { return static_cast<double>(reader.Length()) / reader.Rate(); });
}

int64_t mindec_count_opened() {
    std::scoped_lock lock(tableMutex);
    return streams ? streams->Count() : 0;
}

int64_t mindec_count_limit() {
    std::scoped_lock lock(tableMutex);
    return streams ? streams->Capacity() : 0;
}

int64_t mindec_error_internal() { return lastError; }

// The size of one value of one channel, in bytes. mindec_read also uses it to check the format.
int64_t mindec_sizeof_format(uint8_t format) {
    switch (format) {
        case FORMAT_SIGNED_2: return sizeof(int16_t);
        case FORMAT_FLOAT_4: return sizeof(float);
        default: return Report(ERROR_FORMAT);
    }
}
