#include "pack/music/render/effects.h"

#include <array>

namespace Pack::Music {

namespace {

/// Shorter than every delay of the reverb, so that each delay can work through a whole chunk at a time.
constexpr size_t ChunkSize = 200;
using Chunk = std::array<float, ChunkSize>;

class DelayLine {
public:
    explicit DelayLine(size_t length) : samples(length) {}

    /// A damped, decaying repeat of `input`, added to `output`.
    void Comb(const Chunk& input, Chunk& output) {
        constexpr double DecaySeconds = 1.5;
        constexpr float Damping = 0.35f;
        const float feedback = GainOf(-60.0 * double(samples.size()) / (DecaySeconds * SampleRate));
        float smooth = dull;
        float* out = output.data();
        Walk(input, [&](float in, float& delayed) {
            *out++ += delayed;
            smooth = delayed + (smooth - delayed) * Damping;
            delayed = in + smooth * feedback;
        });
        dull = smooth;
    }

    /// Smears single repeats into a wash, without colouring them.
    void Diffuse(Chunk& chunk) {
        float* out = chunk.data();
        Walk(chunk, [&](float in, float& delayed) {
            const float fed = in + 0.5f * delayed;
            *out++ = delayed - 0.5f * fed;
            delayed = fed;
        });
    }

private:
    [[gnu::always_inline]] void Walk(const Chunk& input, auto visit) {
        float* const begin = samples.data();
        float* const end = begin + samples.size();
        float* delayed = begin + position;
        for (float in : input) {
            visit(in, *delayed);
            if (++delayed == end) delayed = begin;
        }
        position = delayed - begin;
    }

    std::vector<float> samples;
    size_t position = 0;
    float dull = 0;
};

/// One side of the hall. The sides differ in their lengths, which is what makes it wide.
struct Wall {
    Chunk Reflect(const Chunk& input) {
        Chunk output{};
        for (DelayLine& comb : combs) comb.Comb(input, output);
        for (DelayLine& diffuser : diffusers) diffuser.Diffuse(output);
        return output;
    }

    std::vector<DelayLine> combs;
    std::vector<DelayLine> diffusers;
};

Wall MakeWall(size_t spread) {
    Wall wall;
    for (size_t length : {1151, 1277, 1423, 1559, 1693, 1831}) wall.combs.emplace_back(length + spread);
    for (size_t length : {557, 379, 223}) wall.diffusers.emplace_back(length + spread);
    return wall;
}

}

void AddReverb(std::span<const float> send, Audio& mix) {
    constexpr float InputGain = 0.24f;
    // Bass in the hall only muddies the mix. The offset keeps the delays out of the slow denormal range.
    constexpr float BassCut = 0.03f;
    constexpr float Offset = 1e-15f;

    Wall leftWall = MakeWall(0), rightWall = MakeWall(46);
    float bass = 0;
    for (size_t start = 0; start < mix.size(); start += ChunkSize) {
        const size_t count = std::min(ChunkSize, mix.size() - start);
        Chunk input{};
        for (size_t index = 0; index < count; ++index) {
            const float sample = send[start + index] + Offset;
            bass += (sample - bass) * BassCut;
            input[index] = (sample - bass) * InputGain + Offset;
        }
        const Chunk left = leftWall.Reflect(input), right = rightWall.Reflect(input);
        for (size_t index = 0; index < count; ++index) {
            Frame& frame = mix[start + index];
            frame.left += left[index];
            frame.right += right[index];
        }
    }
}

void AddEcho(Audio& audio, size_t delay, float feedback) {
    constexpr float Offset = 1e-15f;
    Audio line(delay);
    size_t position = 0;
    for (Frame& frame : audio) {
        const Frame repeat = line[position];
        line[position] = {((frame.left + frame.right) / 2 + repeat.right) * feedback + Offset, repeat.left * feedback};
        frame.left += repeat.left;
        frame.right += repeat.right;
        if (++position == delay) position = 0;
    }
}

void Limit(Audio& audio, float gain, float ceiling, bool loops) {
    constexpr size_t Block = 64;
    // The most that the gain changes from block to block: down within a few milliseconds, back in about a hundred.
    constexpr float AttackStep = 1.12f;
    constexpr float ReleaseStep = 1.006f;

    // A gain for each border between blocks, low enough for the blocks on both of its sides.
    const size_t blocks = (audio.size() + Block - 1) / Block;
    std::vector<float> gains(blocks + 1, gain);
    const auto framesOf = [&](size_t block) {
        return std::span(audio).subspan(block * Block, std::min(Block, audio.size() - block * Block));
    };
    for (size_t block = 0; block < blocks; ++block) {
        float peak = 0;
        for (Frame frame : framesOf(block)) peak = std::max(peak, frame.Peak());
        if (peak * gain <= ceiling) continue;
        gains[block] = std::min(gains[block], ceiling / peak);
        gains[block + 1] = ceiling / peak;
    }
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass) {
        if (pass > 0) gains.front() = gains.back() = std::min(gains.front(), gains.back());
        for (size_t block = blocks; block > 0; --block)
            gains[block - 1] = std::min(gains[block - 1], gains[block] * AttackStep);
        for (size_t block = 0; block < blocks; ++block)
            gains[block + 1] = std::min(gains[block + 1], gains[block] * ReleaseStep);
    }

    for (size_t block = 0; block < blocks; ++block) {
        float current = gains[block];
        const float step = (gains[block + 1] - current) / Block;
        for (Frame& frame : framesOf(block)) {
            frame = {frame.left * current, frame.right * current};
            current += step;
        }
    }
}

void FadeOut(Audio& audio, size_t frames) {
    frames = std::min(frames, audio.size());
    for (size_t left = 0; left < frames; ++left) {
        Frame& frame = audio[audio.size() - 1 - left];
        const float gain = float(left) / float(frames);
        frame = {frame.left * gain, frame.right * gain};
    }
}

}
