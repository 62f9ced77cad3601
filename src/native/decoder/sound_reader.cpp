/*
 * Keeps the position and the limits of a sound while a derived reader supplies Decode and MoveTo.
 * Describe has to succeed before Read, which divides by the channel count that it sets.
 */
#include "native/decoder/sound_reader.h"

#include <algorithm>
#include <limits>

namespace Decoder {

bool SoundReader::Describe(int64_t channelCount, int64_t framesPerSecond, int64_t frameCount, int64_t bitsPerSecond) {
    constexpr int64_t MaxCount = std::numeric_limits<int32_t>::max();
    if (channelCount < 1 || channelCount > 2) return false;
    // Two channels take 4 bytes a frame, so at most 2147483647 / 4 = 536870911 frames fit.
    const int64_t maxFrames = MaxCount / (channelCount * int64_t{sizeof(int16_t)});
    if (framesPerSecond < 1 || framesPerSecond > maxFrames || frameCount < 1 || frameCount > maxFrames) return false;

    channels = static_cast<int32_t>(channelCount);
    rate = static_cast<int32_t>(framesPerSecond);
    length = frameCount;
    bitrate = static_cast<int32_t>(std::clamp<int64_t>(bitsPerSecond, 0, MaxCount));
    return true;
}

int64_t SoundReader::Read(std::span<int16_t> samples) {
    const int64_t wanted = std::min<int64_t>(std::ssize(samples) / channels, length - position);
    int64_t done = 0;
    while (done < wanted && !isLost) {
        // Decode may give fewer frames than asked, so the loop asks again for the rest; 0 or an
        // error marks the reader lost until a Seek succeeds.
        const int64_t decoded =
            std::max<int64_t>(Decode(samples.subspan(done * channels, (wanted - done) * channels)), 0);
        isLost = decoded == 0;
        done += decoded;
        position += decoded;
    }
    std::ranges::fill(samples.subspan(done * channels), 0);
    return done;
}

bool SoundReader::Seek(int64_t frame) {
    if (frame < 0 || frame > length) return false;
    if (frame == position && !isLost) return true;
    position = frame;
    isLost = !MoveTo(frame);
    return !isLost;
}

}
