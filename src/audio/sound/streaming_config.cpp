/*
 * Turns an expected length into a position from 0 to 1 and reads page count, preload and page
 * seconds off their ranges at that point.
 */
#include "audio/sound/streaming_config.h"

#include "runtime/numeric.h"

namespace Vorl {
namespace {

template <class T>
float Between(const MiniAudio::MinMax<T>& range, float t01) {
    return static_cast<float>(range.Min()) + static_cast<float>(range.Max() - range.Min()) * t01;
}

}

// Each group is lower bound, upper bound and starting value: Min starts at 4 and Max at 8, both
// kept within 2 to 1024.
MiniAudio::MinMax<int> MiniAudio::StreamingConfig::buffer({2, 1024, 4}, {2, 1024, 8});
MiniAudio::MinMax<int> MiniAudio::StreamingConfig::preload({0, 512, 2}, {0, 512, 3});
MiniAudio::MinMax<float> MiniAudio::StreamingConfig::offsetSeconds({0.01f, 3600, 0.25f}, {0.01f, 3600, 0.5f});
MiniAudio::MinMax<float> MiniAudio::StreamingConfig::checkTime({0, 60, 0}, {0, 60, 60});

float MiniAudio::StreamingConfig::GetT01(float audioLength) {
    // Written as a negation so that NaN gives 0 too.
    if (!(audioLength >= CheckTimeMin())) return 0;
    if (audioLength > CheckTimeMax()) return 1;
    const float span = CheckTimeMax() - CheckTimeMin();
    // Equal limits would divide by zero. With 0 and 60, a length of 30 gives 0.5.
    return span > 0 ? (audioLength - CheckTimeMin()) / span : 0;
}

int MiniAudio::StreamingConfig::GetBuffer(float t01) { return TruncateToInt<int>(Between(buffer, t01)); }

// Truncation drops the fraction: 0.5 gives 2.5 and so 2 pages, and with the starting values 3 is
// reached only at 1.
int MiniAudio::StreamingConfig::GetPreload(float t01) { return TruncateToInt<int>(Between(preload, t01)); }

float MiniAudio::StreamingConfig::GetSeconds(float t01) { return Between(offsetSeconds, t01); }

}
