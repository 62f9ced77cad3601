/*
 * Checks the mixer by what comes out of it: most tests play a 400 Hz tone, take the mixed samples
 * with Listen and compare them with a computed sine, with another rendering or with silence.
 * Listening is also what moves those plays forward. Tests that mount the mixer anew advance the
 * fixture's clock instead and read the play's time. The timeline tests measure drift, heap use and
 * recovery from a stall, and the last test runs real device threads on SDL's dummy driver.
 */
#include <cstdlib>
#include <numbers>

#include <sanitizer/allocator_interface.h>

#include "audio/configure.h"
#include "native/mixer/vorl.h"
#include "runtime/system/busy.h"
#include "runtime/system/program_folder.h"
#include "tests/support/drift_run.h"
#include "tests/support/sound_test.h"

using namespace Vorl;

namespace {

/// The most that the fixture's tone changes from one output sample to the next; anything clearly above is a click.
constexpr float ToneSlope = 0.5 * 2 * std::numbers::pi * 400 / Mixer::OfflineRate;

// Gives 0 for an empty list or a single sample, so a test has to show separately that something
// was heard.
float SteepestStep(const std::vector<float>& samples) {
    float steepest = 0;
    for (size_t i = 1; i < samples.size(); ++i) steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
    return steepest;
}

/// The worst difference from the fixture's tone, begun at `offset` seconds, once any fade-in is over.
float ErrorAgainstTone(const std::vector<float>& samples, double offset = 0) {
    double worst = 0;
    // The first RampFrames samples are skipped, as a fade-in makes them differ from the plain
    // tone. A list no longer than that gives 0.
    for (size_t i = Mixer::RampFrames; i < samples.size(); ++i) {
        const double time = offset + double(i) / Mixer::OfflineRate;
        worst = std::max(worst, std::abs(samples[i] - 0.5 * std::sin(2 * std::numbers::pi * 400 * time)));
    }
    return float(worst);
}

using MixerTest = SoundTest;

TEST_F(MixerTest, AnyRateLoopsAtItsPitchWithoutAGap) {
    for (const int rate : {8000, 22000, 44100, 48000, 96000, 384000}) {
        // 0.05 s hold 20 whole periods of 400 Hz, so the end joins the start smoothly. Listening
        // for 0.5 s plays the loop ten times, and a gap or a wrong pitch at a seam would add up
        // against the sine.
        const auto tone = LoadTone(0.05, rate);
        tone->Play(1, 0, 0, true);
        EXPECT_LT(ErrorAgainstTone(Listen(0.5)), 0.002) << rate;
        tone->Close();
        // Lets the closed tone run out, so that it does not sound into the next rate.
        Listen(0.1);
    }
}

TEST_F(MixerTest, AStreamSoundsExactlyLikeTheWholeBufferAcrossPagesSeeksAndLoops) {
    const std::string uri = WriteTone("tone.a", 3.01);
    auto render = [&](bool streaming) {
        const auto audio = MiniAudio::OpenOneshot(uri, streaming, 0);
        // Starting at 1.3 s, 3.5 s of listening pass the end at 3.01 s and stop near 1.79 s of the
        // second pass. The seek to 2.74 s then crosses the end once more and stops near 0.73 s.
        const int play = audio->Play(1, 0, 1.3f, true);
        auto mixed = Listen(3.5);
        MiniAudio::SetTime(play, 2.74f);
        std::ranges::copy(Listen(1), std::back_inserter(mixed));
        audio->Close();
        Listen(0.1);
        return mixed;
    };
    const auto whole = render(false);
    // Two silent renderings would also be equal, so the reference must first be shown to sound.
    EXPECT_GT(Peak(whole), 0.4);
    // With the feeder running, it decodes the stream's first pages, and the mix waits for them.
    for (const bool withFeeder : {false, true}) {
        if (withFeeder) ASSERT_EQ(MiniAudio::StartAsync(0.002f), OK);
        auto difference = render(true);
        // The subtraction below indexes both lists by the length of whole.
        ASSERT_EQ(difference.size(), whole.size());
        for (size_t i = 0; i < whole.size(); ++i) difference[i] -= whole[i];
        EXPECT_LT(Peak(difference), 1e-4) << withFeeder;
    }
}

TEST_F(MixerTest, NoCommandClicks) {
    // A period lasts 2.5 ms, so 0.000625 s is a quarter of it: the tone starts on its crest, where
    // a sudden cut makes the largest jump. The seek to 0.501875 s lands three quarters into a
    // period, in the trough, which is the farthest jump a seek can make.
    const int play = LoadTone(1)->Play(1, 0, 0.000625f, true);
    const std::function<void()> commands[] = {
        [&] { vorl_set_volume(play, 0); },       [&] { vorl_set_volume(play, 1); }, [&] { vorl_set_panning(play, 1); },
        [&] { vorl_set_panning(play, 0); },      [&] { vorl_pause(play); },         [&] { vorl_resume(play); },
        [&] { vorl_set_time(play, 0.501875f); }, [] { vorl_pause_all(true); },      [] { vorl_pause_all(false); },
        [] { vorl_set_volume_master(0.3f); },    [&] { vorl_stop(play); },
    };
    // Every wait is a whole number of periods, so the commands fall on the tone's crests.
    std::vector<float> mixed = Listen(0.05);
    for (const auto& command : commands) {
        command();
        std::ranges::copy(Listen(0.05), std::back_inserter(mixed));
    }
    // Shows that the tone reached its full height of 0.5, without which the small steps would
    // prove nothing.
    EXPECT_GT(Peak(mixed), 0.49);
    EXPECT_LT(SteepestStep(mixed), ToneSlope * 1.2);
    EXPECT_EQ(Peak(Listen(0.05)), 0);
}

TEST_F(MixerTest, ThirtyTwoLoudPlaysStayWithinFullScaleAndAThirtyThirdIsRefused) {
    const auto tone = LoadTone(0.1);
    for (int i = 0; i < 32; ++i) ASSERT_GE(tone->Play(1, 0, 0, false), 0);
    EXPECT_EQ(tone->Play(1, 0, 0, false), ERR_PLAY_FULL);
    // 32 tones of height 0.5 in step would add up to 16; the output must still end at 1.
    EXPECT_NEAR(Peak(Listen(0.2)), 1, 1e-6);
    // The tones last 0.1 s and 0.2 s have been heard, so all 32 places are free again.
    EXPECT_EQ(vorl_query_idle_count(), 32);
}

TEST_F(MixerTest, AnEndedPlayKeepsItsIdAndAReleasedBufferItsKey) {
    const auto tone = LoadTone(0.1);
    const int ended = tone->Play(1, 0, 0, false);
    Listen(0.11);
    const int next = tone->Play(1, 0, 0, true);
    EXPECT_NE(next, ended);
    EXPECT_EQ(vorl_stop(ended), ERR_PLAY_NOT_PLAYING);
    EXPECT_EQ(vorl_get_time(ended), ERR_PLAY_NOT_PLAYING);
    // An id not yet given out is invalid, which is a different answer from that for a play that
    // has ended.
    EXPECT_EQ(vorl_get_state(next + 1), ERR_PLAY_INVALID_PLAY);

    const int buffer = tone->Handle(), key = tone->UniqueKey();
    tone->Close();
    EXPECT_EQ(vorl_get_state(next), ERR_PLAY_NOT_PLAYING);
    // The new buffer gets the old one's handle, so the handle alone cannot tell them apart. The
    // key can: the old pair must no longer be valid.
    ASSERT_EQ(LoadTone(0.1)->Handle(), buffer);
    EXPECT_LT(vorl_buffer_is_valid(buffer, key), 0);
}

TEST_F(MixerTest, PauseAllIsAGateApartFromEachPlaysOwnPause) {
    const auto tone = LoadTone(5);
    const int running = tone->Play(1, 0, 0, false), paused = tone->Play(1, 0, 0, false);
    Listen(1);
    vorl_pause(paused);
    vorl_pause_all(true);
    // Lets the fade-out pass, so that the next second can be expected to be exactly silent.
    Listen(0.1);
    EXPECT_EQ(Peak(Listen(1)), 0);
    vorl_pause_all(false);
    Listen(1);
    // One second before the gate closed and one after it opened make 2. The other play stays at
    // the 1 s where its own pause caught it, since opening the gate does not resume it.
    EXPECT_NEAR(vorl_get_time(running), 2, 1e-4);
    EXPECT_NEAR(vorl_get_time(paused), 1, 1e-4);
    EXPECT_EQ(vorl_get_state(paused), STATE_PAUSED);
}

TEST_F(MixerTest, WithoutADevicePlaysFollowTheClock) {
    MiniAudio::Unmount();
    ASSERT_EQ(MiniAudio::Mount(8, 8, 0, Lumo::Configure::GetRecommandedDeviceIndex()), OK);
    const std::string uri = WriteTone("tone.a", 2);
    const int once = MiniAudio::PlayOneshotStreaming(uri, 1, 0, 0, 0);
    const int looping = MiniAudio::OpenOneshot(uri, true, 0)->Play(1, 0, 0, true);

    clock->Advance(TimeSpan::FromMilliseconds(1503));
    EXPECT_NEAR(vorl_get_time(once), 1.503, 1e-4);
    EXPECT_EQ(vorl_get_state(once), STATE_PLAYING);
    clock->Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(vorl_get_state(once), ERR_PLAY_NOT_PLAYING);
    // A day is 86400 s, a whole number of passes through the 2 s tone, so the loop is back at the
    // place where it stood.
    EXPECT_NEAR(vorl_get_time(looping), 1.503, 1e-4);
}

TEST_F(MixerTest, WithTheFeederAStreamIsBusyUntilItCanBeginAndThenFollowsTheClock) {
    MiniAudio::Unmount();
    ASSERT_EQ(MiniAudio::Mount(8, 8, 0, Lumo::Configure::GetRecommandedDeviceIndex()), OK);
    // Its rounds are a second apart: only being woken gets the streams ready sooner.
    ASSERT_EQ(MiniAudio::StartAsync(1), OK);
    const std::string uri = WriteTone("tone.a", 2);
    const int once = MiniAudio::PlayOneshotStreaming(uri, 1, 0, 0.5f, 0);
    // A stream closed straight after it was opened must not leave the feeder busy, or the wait
    // below would run out.
    MiniAudio::OpenOneshot(uri, true, 0)->Close();
    EXPECT_NEAR(vorl_get_time(once), 0.5, 1e-4);

    // 900 ms is less than one round of the feeder, so waiting for its next regular round would be
    // too late.
    ASSERT_TRUE(Busy::WaitUntilIdle(std::chrono::milliseconds(900)));
    clock->Advance(TimeSpan::FromMilliseconds(1000));
    // The clock has not moved until now, so the play goes from its start at 0.5 s to 1.5 s,
    // however long the feeder took.
    EXPECT_NEAR(vorl_get_time(once), 1.5, 1e-4);
    EXPECT_EQ(vorl_get_state(once), STATE_PLAYING);
}

TEST(MixerTimeline, TheSongStaysOnTheChartsClockWhateverTheCardsCrystalDoes) {
    // Left alone, 300 parts per million would add up to 27 ms.
    for (const double crystalError : {-300e-6, 300e-6}) {
        const auto result = DriftRun::Measure(crystalError);
        // There is one click for each second of the song, so a lost or doubled click shows in the
        // count.
        EXPECT_EQ(result.clickCount, DriftRun::SongSeconds);
        EXPECT_LT(result.drift, 0.005);
        EXPECT_LT(result.reportedError, 0.001);
        EXPECT_LT(result.latency, 0.020);
    }
}

TEST(MixerTimeline, PullsAllocateNothingAndRecoverFromAStall) {
    const auto clock = VirtualClock::Install();
    Mixer::VoiceBank voices(1);
    Mixer::Timeline timeline(voices);
    timeline.SendToDevice(48000);
    Mixer::Voice& voice = voices.Voices()[0];
    std::vector<int16_t> lateSound(4 * 48000);
    // Three seconds of silence and then one of a constant 20000, which is about 0.61 of full scale
    // and so above the 0.5 looked for below.
    std::fill(lateSound.begin() + 3 * 48000, lateSound.end(), 20000);
    voice.source = std::make_shared<Mixer::BufferSource>(std::move(lateSound), 1, 48000, 0);
    voices.Start(voice, 0);

    // The hooks are plain functions that cannot capture, so the counter has to be static;
    // thread_local keeps the allocations of other threads out of it.
    static thread_local int heapCalls = 0;
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++heapCalls; },
                                                          [](const volatile void*) { ++heapCalls; }));
    double heardAt = 0;
    // 480 stereo frames are 10 ms at 48000 Hz, as much as the clock advances between ordinary
    // pulls.
    std::array<float, 2 * 480> block;
    for (int i = 0; i < 400; ++i) {
        // The 51st pull comes a full second after the one before it, as if the device had stalled.
        clock->Advance(TimeSpan::FromMilliseconds(i == 50 ? 1000 : 10));
        timeline.Pull(block);
        if (heardAt == 0 && block.back() > 0.5f) heardAt = Clock::ElapsedSeconds();
    }
    EXPECT_EQ(heapCalls, 0);
    // The sound is due at 3 s on the clock. Without catching up, the 990 ms lost in the stall
    // would push it to about 4 s.
    EXPECT_NEAR(heardAt, 3.01, 0.011);
    EXPECT_EQ(voice.state, Mixer::Voice::State::Free);
    Clock::SetSource(nullptr);
}

TEST(MixerDevice, PlaysOnItsOwnThreadsWhileTheGameSendsCommands) {
    // The driver has to be named before Mount, which opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(MiniAudio::Mount(8, 8, 0, Lumo::Configure::GetRecommandedDeviceIndex()), OK);
    ASSERT_NE(vorl_device_get_device(), nullptr);
    EXPECT_EQ(MiniAudio::StartAsync(0.002f), OK);

    const auto music =
        MiniAudio::OpenOneshot((ProgramFolder() / "content/songs/soda_pop/soda_pop.a").string(), true, 0);
    for (int i = 0; i < 40; ++i) {
        const int play = music->Play(1, 0, float(i), true);
        vorl_sleep(5);
        EXPECT_GE(MiniAudio::GetTime(play), i - 0.1);
        if (i % 8 == 0) MiniAudio::Stop(play);
    }
    EXPECT_FALSE(vorl_device_is_broken());
    EXPECT_EQ(vorl_restore(), OK);
    MiniAudio::Unmount();

    setenv("SDL_AUDIODRIVER", "none-such", 1);
    // A driver that does not exist still mounts as OK, with no device behind it.
    EXPECT_EQ(MiniAudio::Mount(8, 8, 0, -1), OK);
    EXPECT_EQ(vorl_device_get_device(), nullptr);
    MiniAudio::Unmount();
    unsetenv("SDL_AUDIODRIVER");
}

}
