#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Decoder {

/// Decodes one sound held in memory to interleaved 16-bit samples. The encoded bytes must outlive the reader.
///
/// Sounds are downloaded, so only those open that have one or two channels and whose decoded size in bytes fits a
/// signed 32-bit count: callers size their buffers on that promise.
class SoundReader {
public:
    /// These give null for bytes that are not such a sound. Vorbis throws std::bad_alloc, here and from Read and
    /// Seek, when the machine has too little memory left to call its library safely.
    static std::unique_ptr<SoundReader> OpenVorbis(std::string_view bytes);
    /// Takes 16-bit PCM only.
    static std::unique_ptr<SoundReader> OpenWave(std::string_view bytes);

    virtual ~SoundReader() = default;

    int32_t Channels() const { return channels; }
    int32_t Rate() const { return rate; }
    int32_t Bitrate() const { return bitrate; }
    /// Lengths and positions count frames of one sample a channel.
    int64_t Length() const { return length; }
    int64_t Position() const { return position; }

    /// The number of frames decoded; the rest of `samples` is zeroed. It falls short only at the end of the sound, or
    /// where the sound is damaged.
    int64_t Read(std::span<int16_t> samples);
    bool Seek(int64_t frame);

protected:
    /// False if the sound is not one that we take.
    bool Describe(int64_t channelCount, int64_t framesPerSecond, int64_t frameCount, int64_t bitsPerSecond);

private:
    /// Decodes some frames from the position on; none, or less, if it cannot.
    virtual int64_t Decode(std::span<int16_t> samples) = 0;
    virtual bool MoveTo(int64_t frame) = 0;

    int32_t channels = 0;
    int32_t rate = 0;
    int32_t bitrate = 0;
    int64_t length = 0;
    int64_t position = 0;
    /// After damage the decoder no longer stands at `position`; only a seek brings the two together again.
    bool isLost = false;
};

}
