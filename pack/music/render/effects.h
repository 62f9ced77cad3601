#pragma once

#include <span>

#include "pack/music/render/audio.h"

namespace Pack::Music {

/// Adds to `mix` the sound of a medium hall that is fed with `send`, which has a sample for each frame.
void AddReverb(std::span<const float> send, Audio& mix);

/// Adds repeats that bounce between the sides, each `feedback` times as loud as the one before.
void AddEcho(Audio& audio, size_t delay, float feedback);

/// Multiplies by `gain`, easing off just ahead of each peak that would pass `ceiling`. The end counts as lying before
/// the start if the sound `loops`.
void Limit(Audio& audio, float gain, float ceiling, bool loops);

/// Fades the last `frames` to nothing.
void FadeOut(Audio& audio, size_t frames);

}
