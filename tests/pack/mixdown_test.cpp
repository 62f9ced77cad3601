/*
 * Measures the rendered sound itself: loudness, limiting, note timing, loop seams and the levels
 * of built files. Most tests make their input from a tone or a score given as text; the last
 * decodes files from the program's content folder, so it judges what an earlier build put there.
 */
#include "pack/music/render/mixdown.h"

#include <numbers>

#include <gtest/gtest.h>
#include <sndfile.h>

#include "pack/music/render/effects.h"
#include "pack/music/render/loudness.h"
#include "pack/step.h"
#include "runtime/system/program_folder.h"

namespace Pack::Music {
namespace {

Arrangement Arrange(const std::string& text) {
    const Score score = Score::Read(text, "tune.score");
    return Arrangement(score, score.order);
}

float PeakOf(std::span<const Frame> frames) {
    float peak = 0;
    for (Frame frame : frames) peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
    return peak;
}

// 997 is prime, so the samples fall on many points of the wave and their peak comes close to the
// amplitude.
Audio Tone(double seconds, float amplitude) {
    Audio tone(FrameAt(seconds));
    for (size_t index = 0; index < tone.size(); ++index)
        tone[index].left = tone[index].right =
            amplitude * float(std::sin(2 * std::numbers::pi * 997 * index / SampleRate));
    return tone;
}

Audio Decode(const std::filesystem::path& file) {
    SF_INFO format{};
    SNDFILE* input = sf_open(file.c_str(), SFM_READ, &format);
    if (!input || format.channels != 2) throw std::runtime_error("cannot read " + file.string());
    Audio audio(format.frames);
    // Reads interleaved floats straight into the frames, which relies on Frame being just left and
    // right, and on the file having two channels.
    sf_readf_float(input, &audio.at(0).left, format.frames);
    sf_close(input);
    return audio;
}

TEST(MixdownTest, LoudnessMatchesTheStandardsReferenceToneAndIgnoresRests) {
    Audio tone = Tone(5, GainOf(-23));
    EXPECT_NEAR(Loudness(tone).Integrated(), -23, 0.1);
    // Adds as much silence as there is tone; a plain average would fall by 3 dB, to about -26.
    tone.resize(tone.size() * 2);
    EXPECT_NEAR(Loudness(tone).Integrated(), -23, 0.2);
}

TEST(MixdownTest, TheLimiterCatchesALonePeakAndLeavesTheRestAlone) {
    Audio audio = Tone(1, 0.1f);
    audio[10000].right = -3;
    // The gain of 2 takes the tone from 0.1 to 0.2 and would take the spike to 6, so only the
    // frames around the spike may be turned down.
    Limit(audio, 2, 0.8f, false);
    EXPECT_LE(PeakOf(audio), 0.8001f);
    EXPECT_NEAR(PeakOf(std::span(audio).first(5000)), 0.2, 1e-3);
    EXPECT_NEAR(PeakOf(std::span(audio).last(5000)), 0.2, 1e-3);
}

TEST(MixdownTest, NotesAreHeardOnTheirTicksAcrossATempoChange) {
    for (const std::string instrument : {"marimba", "piano", "overdrive-guitar", "zither"}) {
        const Arrangement song =
            Arrange("voice lead " + instrument +
                    " reverb 0 gate 20\n"
                    "section a\n tempo 97\n lead . c4 . g5\nsection b\n tempo 131\n lead . e5 . c5\nplay a b");
        Synth synth;
        const Audio audio = MixSong(synth, song);
        for (const Note& note : song.notes) {
            // The window opens 50 ms before the note, so the onset should lie 0.05 s into it. With
            // the tempo change, e5 is due after four beats at 97 and one at 131: 2.474 + 0.458 =
            // 2.932 s.
            const auto around = std::span(audio).subspan(FrameAt(song.Seconds(note.tick) - 0.05), FrameAt(0.09));
            const float audible = PeakOf(around) / 4;
            const auto onset = std::ranges::find_if(around, [&](Frame frame) { return frame.Peak() > audible; });
            EXPECT_NEAR(double(onset - around.begin()) / SampleRate, 0.05, 0.003) << instrument << " " << note.tick;
        }
    }
}

TEST(MixdownTest, ALoopIsExactlyItsBarsLongAndItsEndRingsIntoItsStart) {
    Synth synth;
    const Audio loop =
        MixLoop(synth, Arrange("tempo 120\nvoice lead vibraphone gate 300\nsection a\n lead . . . c4\nplay a"));
    ASSERT_EQ(loop.size(), 2u * SampleRate);
    // The note on the last beat still sounds at the end and carries on into the start, so both
    // edges should be about equally loud.
    const float before = PeakOf(std::span(loop).last(400));
    EXPECT_NEAR(PeakOf(std::span(loop).first(400)), before, before / 5);
    EXPECT_NEAR(loop.front().left, loop.back().left, before / 10);
}

TEST(MixdownTest, BuiltSoundsAreEvenlyLoudAndNeverClip) {
    const std::filesystem::path content = ProgramFolder() / "content";
    for (const auto& [folder, target] : {std::pair("songs", SongLoudness), std::pair("builtin/bgm", LoopLoudness)}) {
        for (const auto& file : FilesBelow(content / folder, ".a")) {
            const Audio audio = Decode(file);
            EXPECT_NEAR(Loudness(audio).Integrated(), target, 1) << file;
            EXPECT_LT(PeakOf(audio), 0.95) << file;
        }
    }
    for (const auto& file : FilesBelow(content / "builtin/sfx", ".a")) {
        const Audio audio = Decode(file);
        // Effects are judged by their loudest moment, and only against being too quiet.
        EXPECT_GT(Loudness(audio).Loudest(), EffectLoudness - 13) << file;
        EXPECT_LT(PeakOf(audio), 0.95) << file;
    }
}

}
}
