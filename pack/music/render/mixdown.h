#pragma once

#include "pack/music/render/audio.h"
#include "pack/music/render/synth.h"
#include "pack/music/score/arrangement.h"

namespace Pack::Music {

/// In LUFS. Every sound of a kind is brought to the same loudness.
constexpr double SongLoudness = -15;
constexpr double LoopLoudness = -17;
constexpr double EffectLoudness = -15;
/// In dB below full scale, with room for the overshoot of the Vorbis coding.
constexpr double PeakCeiling = -2;
/// How long a song rings on after its last bar.
constexpr double SongTailSeconds = 2;

/// Frame 0 is tick 0 in all three.
Audio MixSong(Synth& synth, const Arrangement& arrangement);
/// Exactly as long as the arrangement; what rings past the end is heard at the start, so it loops without a seam.
Audio MixLoop(Synth& synth, const Arrangement& arrangement);
/// Ends as soon as it has died away. `level` is in dB against EffectLoudness.
Audio MixEffect(Synth& synth, const Arrangement& arrangement, double level);

}
