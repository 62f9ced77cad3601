/*
 * Derives a sound's figures from its frame count, and turns its 16-bit samples into the stereo
 * floats that are mixed.
 */
#include "native/mixer/source.h"

namespace Mixer {

Source::Source(int32_t channels, int32_t rate, int64_t frames, int32_t bitrate) : length(frames) {
    const int32_t frameSize = channels * int32_t{sizeof(int16_t)};
    info = {.pcmSize = static_cast<int32_t>(frames * frameSize),
            .frequency = rate,
            .channelCount = channels,
            .bitrate = bitrate,
            .secTimeLength = static_cast<float>(static_cast<double>(frames) / rate),
            .pcmSizePerSec = rate * frameSize};
}

void Source::ToStereo(const int16_t* samples, std::span<float> stereo) const {
    // Maps -32768 to -1 and 32767 to just under 1.
    constexpr float Scale = 1.0f / 32768;
    float* out = stereo.data();
    if (info.channelCount == 2) {
        for (size_t i = 0; i < stereo.size(); ++i) out[i] = samples[i] * Scale;
    } else {
        // A mono sample goes to both sides, so half as many are read as floats are written.
        for (size_t i = 0; i < stereo.size() / 2; ++i) out[2 * i] = out[2 * i + 1] = samples[i] * Scale;
    }
}

// The base is built first, so it reads the size of `pcm` before the move empties it.
BufferSource::BufferSource(std::vector<int16_t> pcm, int32_t channels, int32_t rate, int32_t bitrate)
    : Source(channels, rate, std::ssize(pcm) / channels, bitrate), samples(std::move(pcm)) {}

void BufferSource::CopyTo(int64_t first, std::span<float> stereo) {
    ToStereo(&samples[first * Info().channelCount], stereo);
}

}
