/*
 * Loads sounds either as buffers, decoded whole into 16-bit samples, or as streams, which keep
 * their encoded bytes beside a reader. Both kinds of loader check for room before they read or
 * decode anything. A buffer goes into library->buffers and is known by its id there, while a
 * stream claims a voice at once and is known by its play id. Releasing buffers first stops the
 * voices concerned. The calls at the end, for callback streams and direct decoding, answer
 * ERR_IO_NOT_SUPPORT.
 */
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "native/mixer/library.h"
#include "native/mixer/stream_source.h"
#include "native/mixer/vorl.h"
#include "native/uri_file.h"
#include "runtime/system/fault_point.h"

using namespace Mixer;
using namespace Vorl;
using Decoder::SoundReader;

namespace {

constexpr int32_t MinPageCount = 2;
constexpr int32_t MaxPageCount = 1024;
constexpr int64_t DecodeStepFrames = 1 << 16;
// Keeps the bitrate within int32_t: a stereo frame has 4 bytes, so vorl_buffer_load multiplies the
// frequency by up to 4 * 8 = 32.
constexpr int32_t MaxFrequency = std::numeric_limits<int32_t>::max() / 32;

int32_t nextBufferKey = 0;

std::string_view BytesAt(const void* bytes, int32_t size) {
    return bytes && size > 0 ? std::string_view(static_cast<const char*>(bytes), size) : std::string_view();
}

/// Why no buffer can be loaded now, or OK.
int32_t CheckBufferRoom() {
    if (!library) return Report(ERR_LOAD_AL_NOT_INIT);
    return library->buffers.IsFull() ? Report(ERR_LOAD_BUFFER_FULL) : OK;
}

int32_t AddBuffer(std::vector<int16_t> samples, int32_t channels, int32_t rate, int32_t bitrate) {
    auto source = std::make_shared<BufferSource>(std::move(samples), channels, rate, bitrate);
    return Report(
        library->buffers.Add(std::make_shared<Buffer>(nextBufferKey++, std::move(source)), ERR_LOAD_BUFFER_FULL));
}

int32_t DecodeToBuffer(std::string_view encoded) {
    const auto reader = SoundReader::OpenVorbis(encoded);
    if (!reader) return Report(ERR_OV_FAIL);

    // It grows as the sound proves itself: a damaged file may claim gigabytes.
    std::vector<int16_t> samples;
    // Decodes at most 65536 frames a step: 150000 frames take two full steps and one of 18928. A
    // sound without frames skips the loop and gives an empty buffer.
    while (reader->Position() < reader->Length()) {
        const int64_t frames = std::min(DecodeStepFrames, reader->Length() - reader->Position());
        const size_t count = frames * reader->Channels();
        samples.resize(samples.size() + count);
        // The span is made anew each round because resize may move the samples. A short read fails
        // the whole load, and what was decoded so far is dropped.
        if (reader->Read(std::span(samples).last(count)) != frames) return Report(ERR_OV_FAIL);
    }
    samples.shrink_to_fit();
    return AddBuffer(std::move(samples), reader->Channels(), reader->Rate(), reader->Bitrate());
}

/// Why no such stream can be loaded now, or OK.
int32_t CheckStreamRoom(int32_t pageCount, int32_t preloadCount, float secondsPerPage) {
    if (!library) return Report(ERR_PLAY_BAD_CONTEXT);
    // The negated comparison refuses NaN as well.
    if (pageCount < MinPageCount || preloadCount < 0 || !(secondsPerPage > 0))
        return Report(ERR_STREAMING_INVALID_COUNT);
    if (pageCount > MaxPageCount) return Report(ERR_STREAMING_TOO_MANY_COUNT);
    return vorl_query_idle_count() == 0 ? Report(ERR_PLAY_FULL) : OK;
}

int32_t AddStream(std::string bytes, int32_t pageCount, int32_t preloadCount, float secondsPerPage) {
    // The reader is opened on a view of these bytes, so they must keep their address when
    // ownership passes to the StreamSource. Moving the unique_ptr leaves the string in place,
    // whereas moving a short string itself would move its characters.
    auto encoded = std::make_unique<const std::string>(std::move(bytes));
    auto reader = SoundReader::OpenVorbis(*encoded);
    if (!reader) return Report(ERR_OV_FAIL);
    const auto source =
        std::make_shared<StreamSource>(std::move(encoded), std::move(reader), pageCount, preloadCount, secondsPerPage);
    int32_t playId = -1;
    {
        // The id is copied while the lock is held, and the voice is not touched after that.
        // GetReady is called once the lock has been released.
        const auto lock = library->Lock();
        const Voice* voice = library->Claim(source, -1);
        if (!voice) return Report(ERR_PLAY_FULL);
        playId = voice->id;
    }
    library->GetReady(source);
    return playId;
}

template <class Result = int32_t>
Result WithBuffer(int32_t bufferId, auto use) {
    if (!library) return Fail<Result>(ERR_LOAD_AL_NOT_INIT);
    const auto buffer = library->buffers.Find(bufferId);
    return buffer ? use(*buffer) : Fail<Result>(ERR_LOAD_INVALID_BUFFER);
}

}

int32_t vorl_buffer_load(const void* pcmBuffer, int32_t pcmSize, int32_t format, int32_t frequency) {
    if (const int32_t refusal = CheckBufferRoom(); refusal < 0) return refusal;
    // Any other format gives 0 channels, which is refused below before frameSize serves as a
    // divisor.
    const int32_t channels = format == FORMAT_MONO16 ? 1 : format == FORMAT_STEREO16 ? 2 : 0;
    const int32_t frameSize = channels * int32_t{sizeof(int16_t)};
    if (!pcmBuffer || channels == 0 || pcmSize < frameSize || frequency < 1 || frequency > MaxFrequency) {
        return Report(ERR_LOAD_INVALID_BUFFER);
    }
    if (FaultPoint::Strikes("mixer buffer")) throw std::bad_alloc();
    // Takes whole frames only: 10 bytes of stereo make 2 frames, so 4 samples or 8 bytes are
    // copied and the last 2 bytes are dropped.
    std::vector<int16_t> samples(pcmSize / frameSize * channels);
    std::memcpy(samples.data(), pcmBuffer, samples.size() * sizeof(int16_t));
    return AddBuffer(std::move(samples), channels, frequency, frequency * frameSize * 8);
}

int32_t vorl_buffer_load_from_ov_oneshot_from_uri(const char* uri, int32_t uriLen) {
    if (const int32_t refusal = CheckBufferRoom(); refusal < 0) return refusal;
    const auto encoded = Native::ReadUri(Native::TextAt(uri, uriLen));
    return encoded ? DecodeToBuffer(*encoded) : Report(ERR_IO_NOT_FOUND);
}

int32_t vorl_buffer_load_from_ov_oneshot(const void* ovBuffer, int32_t ovBufferSize) {
    if (const int32_t refusal = CheckBufferRoom(); refusal < 0) return refusal;
    return ovBuffer ? DecodeToBuffer(BytesAt(ovBuffer, ovBufferSize)) : Report(ERR_IO_BUFFER_IS_NULL);
}

int32_t vorl_buffer_release(int32_t bufferId) {
    return WithBuffer(bufferId, [=](const Buffer&) -> int32_t {
        // Must come before Remove, so that no voice plays on under the id of a buffer that is
        // gone.
        library->StopIf([=](const Voice& voice) { return voice.bufferId == bufferId; });
        library->buffers.Remove(bufferId);
        return OK;
    });
}

int32_t vorl_buffer_release_all() {
    if (!library) return Report(ERR_LOAD_AL_NOT_INIT);
    vorl_stop_pcm_all();
    library->buffers.Clear();
    return OK;
}

int32_t vorl_buffer_unique_key(int32_t bufferId) {
    return WithBuffer(bufferId, [](const Buffer& buffer) { return buffer.uniqueKey; });
}

// The id alone does not prove that this is still the buffer the caller loaded. Each new buffer
// takes the next key, so a different key under the same id gives ERR_LOAD_ALREADY_RELEASED.
int32_t vorl_buffer_is_valid(int32_t bufferId, int32_t uniqueKey) {
    return WithBuffer(bufferId, [=](const Buffer& buffer) {
        return Report(buffer.uniqueKey == uniqueKey ? OK : ERR_LOAD_ALREADY_RELEASED);
    });
}

// Points into the buffer's own source, so the record must not be used after the buffer is
// released.
const MINIAUDIO_BUFFER_INFO* vorl_buffer_info(int32_t bufferId) {
    return WithBuffer<const MINIAUDIO_BUFFER_INFO*>(bufferId,
                                                    [](const Buffer& buffer) { return &buffer.source->Info(); });
}

int32_t vorl_buffer_load_from_ov_streaming_from_uri(const char* uri, int32_t uriLen, int32_t pageCount,
                                                    int32_t preloadCount, float secondsPerPage) {
    if (const int32_t refusal = CheckStreamRoom(pageCount, preloadCount, secondsPerPage); refusal < 0) return refusal;
    auto encoded = Native::ReadUri(Native::TextAt(uri, uriLen));
    return encoded ? AddStream(std::move(*encoded), pageCount, preloadCount, secondsPerPage) : Report(ERR_IO_NOT_FOUND);
}

int32_t vorl_buffer_load_from_ov_streaming(const void* ovBuffer, int32_t ovBufferSize,
                                           MINIAUDIO_OV_STREAMING_RELEASE_OVBUFFER_CALLBACK release, void* releaseTag,
                                           int32_t pageCount, int32_t preloadCount, float secondsPerPage) {
    if (const int32_t refusal = CheckStreamRoom(pageCount, preloadCount, secondsPerPage); refusal < 0) return refusal;
    if (!ovBuffer) return Report(ERR_IO_BUFFER_IS_NULL);
    const int32_t playId =
        AddStream(std::string(BytesAt(ovBuffer, ovBufferSize)), pageCount, preloadCount, secondsPerPage);
    // AddStream works on its own copy of the bytes, so the caller's can go as soon as the stream
    // is loaded. After a failure the callback is not called, and the bytes remain the caller's to
    // free.
    if (playId >= 0 && release) release(playId, releaseTag);
    return playId;
}

const MINIAUDIO_BUFFER_INFO* vorl_streaming_info(int32_t playId) {
    // A stream may end, and be freed by the feeder, while the caller still reads its record.
    static MINIAUDIO_BUFFER_INFO copy;
    // Every success overwrites the same static record, so a caller must read it before asking
    // about another stream.
    return WithVoice<const MINIAUDIO_BUFFER_INFO*>(playId, [](const Voice& voice) {
        return voice.IsStream() ? &(copy = voice.source->Info())
                                : Fail<MINIAUDIO_BUFFER_INFO*>(ERR_STREAMING_NOT_STREAMING);
    });
}

int32_t vorl_streaming_load(MINIAUDIO_STREAMING_DATAS, int32_t, int32_t) { return Report(ERR_IO_NOT_SUPPORT); }

int32_t vorl_streaming_debug_dump(int32_t, MINIAUDIO_STREAMING_ADVANCED_INFO*) { return Report(ERR_IO_NOT_SUPPORT); }

int32_t vorl_ov_open(MINIAUDIO_OV_DATA*, const void*, int32_t, bool, float) { return Report(ERR_IO_NOT_SUPPORT); }

int32_t vorl_ov_close(MINIAUDIO_OV_DATA*) { return Report(ERR_IO_NOT_SUPPORT); }

int32_t vorl_ov_read(MINIAUDIO_OV_DATA*) { return Report(ERR_IO_NOT_SUPPORT); }

void vorl_ov_read_fully(MINIAUDIO_OV_DATA*) { Report(ERR_IO_NOT_SUPPORT); }
