#pragma once

#include <vector>

// For tests and benchmarks: mixing into memory, at the pace of a virtual clock.
namespace Mixer {

inline constexpr int OfflineRate = 48000;

/// Call it after vorl_init. From now until vorl_terminate everything that is mixed is kept for TakeOfflineMix.
void StartOfflineMix();

/// What was mixed up to the clock's present, as left and right pairs. Call it once a frame: it also feeds the streams.
std::vector<float> TakeOfflineMix();

}
