/*
 * Defines stereo sound as a list of frames and converts seconds to frames and decibels to linear
 * gain.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace Pack::Music {

constexpr int SampleRate = 44100;

struct Frame {
    float left = 0;
    float right = 0;

    float Peak() const { return std::max(std::abs(left), std::abs(right)); }
};

/// Stereo sound at SampleRate; full scale is 1.
using Audio = std::vector<Frame>;

// Seconds must not be negative, as the result is unsigned; 0.5 gives 22050.
inline size_t FrameAt(double seconds) { return static_cast<size_t>(std::llround(seconds * SampleRate)); }

inline float GainOf(double decibels) { return static_cast<float>(std::pow(10.0, decibels / 20)); }

}
