/*
 * Runs both channels through a weighting filter, stores the mean power of each tenth of a second,
 * and takes both loudness figures from those stored powers. The constructor makes the only pass
 * over the samples. Windows then averages overlapping runs of blocks, and Integrated and Loudest
 * reduce the runs to one number in LUFS.
 */
#include "pack/music/render/loudness.h"

#include <numeric>

namespace Pack::Music {

namespace {

constexpr size_t BlockSize = SampleRate / 10;

/// The standard's treble shelf and bass cut.
class Weighting {
public:
    static_assert(SampleRate == 44100, "the coefficients are for this rate");

    // Two recursive filter stages in series. State carries over from sample to sample, so each
    // channel needs its own instance, fed in order. The older value must be overwritten before the
    // newer one.
    [[gnu::always_inline]] double operator()(double input) {
        // The offset keeps the state out of the slow denormal range during rests.
        const double shelf = input + 1e-15 + 1.66365511325602 * shelf1 - 0.712595428073225 * shelf2;
        const double bright = 1.53084123005035 * shelf - 2.65097999515473 * shelf1 + 1.16907907992159 * shelf2;
        shelf2 = shelf1;
        shelf1 = shelf;
        const double cut = bright + 1.98916967362980 * cut1 - 0.989199035787039 * cut2;
        // A steady input cancels here (c - 2c + c = 0), so the offset added above does not reach
        // the measured power.
        const double output = cut - 2 * cut1 + cut2;
        cut2 = cut1;
        cut1 = cut;
        return output;
    }

private:
    double shelf1 = 0, shelf2 = 0, cut1 = 0, cut2 = 0;
};

double ToLufs(double power) {
    return power > 0 ? std::max(Loudness::Silence, -0.691 + 10 * std::log10(power)) : Loudness::Silence;
}

double MeanAbove(const std::vector<double>& powers, double gate) {
    double sum = 0;
    int count = 0;
    for (double power : powers) {
        if (power <= gate) continue;
        sum += power;
        ++count;
    }
    return count ? sum / count : 0;
}

}

Loudness::Loudness(const Audio& audio) {
    Weighting left, right;
    for (size_t start = 0; start < audio.size(); start += BlockSize) {
        double sum = 0;
        const Frame* end = audio.data() + std::min(start + BlockSize, audio.size());
        for (const Frame* frame = audio.data() + start; frame != end; ++frame) {
            const double l = left(frame->left), r = right(frame->right);
            sum += l * l + r * r;
        }
        // A short last block is still divided by the full size, as if silence filled it up.
        powers.push_back(sum / BlockSize);
    }
}

// Moves on by one block at a time: five powers and `blocks` of 4 give two windows. The first
// window is made even if there are too few powers or none, so the result is never empty and
// Loudest can take its maximum.
std::vector<double> Loudness::Windows(size_t blocks) const {
    std::vector<double> windows;
    for (size_t start = 0; start == 0 || start + blocks <= powers.size(); ++start) {
        const auto end = powers.begin() + std::min(start + blocks, powers.size());
        windows.push_back(std::accumulate(powers.begin() + start, end, 0.0) / blocks);
    }
    return windows;
}

double Loudness::Integrated() const {
    constexpr double AbsoluteGate = 1.17e-7; // -70 LUFS
    const std::vector<double> windows = Windows(4);
    // The second gate lies 10 dB below the mean of what passed the first. Windows of 0.01 and
    // 0.0005 have a mean of 0.00525, so the gate is 0.000525 and only 0.01 counts, about -20.7
    // LUFS.
    return ToLufs(MeanAbove(windows, std::max(AbsoluteGate, MeanAbove(windows, AbsoluteGate) / 10)));
}

double Loudness::Loudest() const { return ToLufs(std::ranges::max(Windows(2))); }

}
