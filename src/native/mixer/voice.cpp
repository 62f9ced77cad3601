/*
 * Plays a source from a fractional position, resampling it to the output rate and adding it to a
 * stereo block. Mix sets the gains to aim at and calls Render, which works in chunks: Gather
 * copies source frames into a scratch buffer, and Resample weighs and sums them. The ramp is kept
 * in level, so it can span several blocks. Render leaves the position alone; Mix commits its
 * answer through MoveTo, while MixFadeOut drops it.
 */
#include "native/mixer/voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Mixer {
namespace {

/// The source frames that one output frame is made from: the one before it, its own and two after.
constexpr size_t Taps = 4;
constexpr size_t ScratchFrames = 1024;
constexpr int FractionBits = 32;
constexpr double FractionScale = uint64_t{1} << FractionBits;

using Float4 = float __attribute__((vector_size(16)));

Float4 Load(const float* values) {
    Float4 loaded;
    std::memcpy(&loaded, values, sizeof loaded);
    return loaded;
}

/// Catmull-Rom weights for 1024 places between two frames, each weight twice over: for the left and right channel.
struct Weights {
    static constexpr int Bits = 10;
    std::array<std::array<Float4, 2>, 1 << Bits> rows;

    Weights() {
        for (size_t i = 0; i < rows.size(); ++i) {
            const float t = static_cast<float>(i) / rows.size();
            const float a = t * (t * (1 - 0.5f * t) - 0.5f);
            const float b = t * t * (1.5f * t - 2.5f) + 1;
            const float c = t * (t * (2 - 1.5f * t) + 0.5f);
            const float d = t * t * (0.5f * t - 0.5f);
            // At t = 0 the weights are 0, 1, 0, 0, which gives the frame itself; at t = 0.5 they
            // are -0.0625, 0.5625, 0.5625, -0.0625.
            rows[i] = {Float4{a, a, b, b}, Float4{c, c, d, d}};
        }
    }
};

const Weights weights;

/// The inner loop of all sound. `in` starts one frame before the first position; `phase` and `step` are fixed-point.
void Resample(const float* in, uint64_t phase, uint64_t step, std::span<float> stereo, std::array<float, 2> gain,
              std::array<float, 2> slope) {
    const auto* rows = weights.rows.data();
    for (float *out = stereo.data(), *end = out + stereo.size(); out != end; out += 2, phase += step) {
        const float* taps = in + 2 * (phase >> FractionBits);
        // The top 10 of the 32 fraction bits pick the row: a fraction of 0.5 gives row 512.
        const auto& row = rows[static_cast<uint32_t>(phase) >> (FractionBits - Weights::Bits)];
        const Float4 sum = Load(taps) * row[0] + Load(taps + 4) * row[1];
        // The gain steps before it is used, so the last frame of a ramp sounds at its target.
        out[0] += (sum[0] + sum[2]) * (gain[0] += slope[0]);
        out[1] += (sum[1] + sum[3]) * (gain[1] += slope[1]);
    }
}

}

void Voice::MoveTo(double frame) {
    const auto length = static_cast<double>(source->Length());
    position = loop ? std::fmod(frame, length) : std::min(frame, length);
    // Of 1000 frames, 1250 becomes 250 in a loop and 1000 otherwise; only the latter equals the
    // length and ends the play.
    if (position == length) state = State::Free;
    source->Follow(static_cast<int64_t>(position), loop);
}

// A level that is set, but at zero gain, makes the next AimAt start a ramp instead of jumping to
// its target.
void Voice::FadeIn() { level = {.isSet = true}; }

void Voice::Mix(std::span<float> stereo, double outputRate, float masterVolume) {
    const float loudness = volume * masterVolume;
    // Panning only lowers the opposite side: 0.5 leaves half the loudness on the left and all of
    // it on the right.
    AimAt({loudness * std::min(1 - panning, 1.0f), loudness * std::min(1 + panning, 1.0f)});
    MoveTo(Render(stereo, source->Rate() / outputRate));
}

void Voice::Skip(int64_t frames, double outputRate) {
    FadeIn();
    MoveTo(position + static_cast<double>(frames) * source->Rate() / outputRate);
}

void Voice::MixFadeOut(std::span<float> stereo, double outputRate) {
    AimAt({0, 0});
    Render(stereo.first(2 * RampFrames), source->Rate() / outputRate);
}

void Voice::AimAt(Gains target) {
    if (!level.isSet) {
        level = {.gain = target, .target = target, .isSet = true};
    } else if (target != level.target) {
        // A ramp interrupted by a new target goes on from the gain it has reached, over a full
        // RampFrames.
        level.target = target;
        level.framesToTarget = RampFrames;
    }
}

void Voice::Gather(int64_t first, std::span<float> stereo) const {
    const int64_t length = source->Length();
    while (!stereo.empty()) {
        const int64_t frame = loop ? (first + length) % length : first;
        int64_t count = std::ssize(stereo) / 2;
        if (frame >= 0 && frame < length) {
            count = std::min(count, length - frame);
            source->CopyTo(frame, stereo.first(2 * count));
        } else {
            if (frame < 0) count = std::min(count, -frame);
            std::ranges::fill(stereo.first(2 * count), 0.0f);
        }
        first += count;
        stereo = stereo.subspan(2 * count);
    }
}

double Voice::Render(std::span<float> stereo, double step) {
    std::array<float, 2 * ScratchFrames> scratch;
    const auto fixedStep = static_cast<uint64_t>(step * FractionScale);
    // Keeps the source frames needed within the scratch: a step of 2 allows 510 output frames,
    // which need 1022.
    const auto maxFrames = static_cast<size_t>((ScratchFrames - Taps - 1) / step) + 1;

    double at = position;
    while (!stereo.empty()) {
        size_t frames = std::min(stereo.size() / 2, maxFrames);
        Gains slope{};
        if (level.framesToTarget > 0) {
            // A chunk ends where the ramp does, since one slope serves all its frames.
            frames = std::min(frames, level.framesToTarget);
            for (int side : {0, 1}) slope[side] = (level.target[side] - level.gain[side]) / level.framesToTarget;
        }

        // Taking each chunk's phase from the double keeps the truncation of fixedStep from adding
        // up across chunks.
        const auto phase = static_cast<uint64_t>((at - std::floor(at)) * FractionScale);
        const size_t needed = ((phase + (frames - 1) * fixedStep) >> FractionBits) + Taps;
        Gather(static_cast<int64_t>(at) - 1, std::span(scratch).first(2 * needed));
        Resample(scratch.data(), phase, fixedStep, stereo.first(2 * frames), level.gain, slope);

        if (level.framesToTarget > 0) level.framesToTarget -= frames;
        // Worked back from the target, so the ramp's end is exact: from 0 to 1 with 156 of 256
        // frames left, the gain is 0.390625.
        for (int side : {0, 1}) level.gain[side] = level.target[side] - slope[side] * level.framesToTarget;
        at += static_cast<double>(frames) * step;
        stereo = stereo.subspan(2 * frames);
    }
    return at;
}

}
