#pragma once

#include <vector>

#include "pack/music/render/audio.h"

namespace Pack::Music {

/// How loud a sound is to the ear, in LUFS (ITU-R BS.1770).
class Loudness {
public:
    static constexpr double Silence = -100;

    explicit Loudness(const Audio& audio);

    /// Over the whole sound, its rests and quiet tails left out.
    double Integrated() const;
    /// Of its loudest fifth of a second: the measure for sounds too short to have an average.
    double Loudest() const;

private:
    std::vector<double> Windows(size_t blocks) const;

    /// The weighted mean square of each tenth of a second.
    std::vector<double> powers;
};

}
