/*
 * Drives sounds, plays and clips with short generated tones and checks what is heard, what the
 * engine reports and what reaches the error log. Listen moves time on and gives back the sound
 * made meanwhile, so positions and peaks can be worked out beforehand. Handles and plays belong to
 * the engine as a whole, which is why several tests count the plays left over.
 */
#include "audio/sound/audio_log.h"
#include "audio/sound/clip.h"
#include "audio/sound/streaming_config.h"
#include "tests/support/sound_test.h"

using namespace Vorl;
using Extension::Clip;

namespace {

using MiniAudioTest = SoundTest;
using AudioClipTest = SoundTest;

TEST_F(MiniAudioTest, AStreamRestartsFromEveryState) {
    const auto stream = MiniAudio::OpenOneshot(WriteTone("tone.a", 1), true, 0);
    EXPECT_FLOAT_EQ(stream->Info().TotalSeconds(), 1);
    EXPECT_EQ(MiniAudio::GetState(stream->Handle()), ERR_STREAMING_NOT_PLAYING);

    // The states are entered in this order on one stream, each from the play before it: fresh,
    // playing, paused, stopped and ended. The last one ends because the play stands at 0.5 s of a
    // 1 s tone.
    const std::function<void()> states[] = {
        [] {},
        [&] { Listen(0.1); },
        [&] { MiniAudio::Pause(stream->Handle()); },
        [&] { MiniAudio::Stop(stream->Handle()); },
        [&] { Listen(1); },
    };
    for (const auto& enterState : states) {
        enterState();
        const int play = stream->Play(0.5f, 0, 0.3f, false);
        EXPECT_EQ(play, stream->Handle());
        Listen(0.1);
        // The tone peaks at 0.5, so half volume gives 0.25. Two listens of 0.1 s from a start at
        // 0.3 bring the time below to 0.5.
        EXPECT_NEAR(Peak(Listen(0.1)), 0.25, 0.02);
        EXPECT_NEAR(MiniAudio::GetTime(play), 0.5, 0.001);
        EXPECT_EQ(MiniAudio::GetPlayCount(), 1);
    }
}

TEST_F(MiniAudioTest, ClosingANeverStartedStreamGivesItsSlotBack) {
    const std::string uri = WriteTone("tone.a", 0.1);
    MiniAudio::OpenOneshot(uri, true, 0)->Close();
    EXPECT_EQ(MiniAudio::GetPlayCount(), 0);
    MiniAudio::OpenOneshot(uri, true, 0);
    MiniAudio::CloseAll();
    EXPECT_EQ(MiniAudio::GetPlayCount(), 0);
}

TEST_F(MiniAudioTest, AStaleSoundLeavesTheNewOwnerOfItsHandleAlone) {
    const auto stale = LoadTone(0.1);
    MiniAudio::CloseAll();
    const auto fresh = LoadTone(0.1);
    // The rest means something only if the handle is reused: the stale sound must then be told
    // apart by more than its handle.
    ASSERT_EQ(fresh->Handle(), stale->Handle());

    EXPECT_EQ(stale->Play(1, 0, 0, false), -1);
    EXPECT_TRUE(std::exchange(errors, {}).at(0).starts_with("VORL:PLAY:INVALID_HANDLE:0, UKEY:"));
    stale->Close();
    EXPECT_TRUE(fresh->IsValid());
}

TEST_F(MiniAudioTest, OnlyUnexpectedFailuresAreLogged) {
    const auto tone = LoadTone(0.1);
    const int play = tone->Play(1, -1, 0, false);
    EXPECT_EQ(MiniAudio::GetPanning(play), -1);
    EXPECT_FALSE(MiniAudio::IsRepeat(play));
    EXPECT_TRUE(MiniAudio::SetTag(play, "a노b"));
    EXPECT_EQ(MiniAudio::GetTag(play), "a?b");
    Listen(0.2);
    // The 0.1 s tone has ended, so these calls fail in an expected way and must add nothing to the
    // errors compared at the end.
    EXPECT_EQ(MiniAudio::GetTime(play), 0);
    EXPECT_EQ(MiniAudio::GetVolume(play), ERR_PLAY_NOT_PLAYING);
    EXPECT_FALSE(MiniAudio::Stop(play));

    MiniAudio::Error::SetEnabled(true);
    EXPECT_EQ(tone->Open("no.a", true, 0), ERR_IO_NOT_FOUND);
    MiniAudio::Error::SetEnabled(false);
    EXPECT_FALSE(tone->IsOpened());
    EXPECT_EQ(MiniAudio::Error::Get(0).msg, "OPEN_ERROR:URI:no.a, TYPE:PCMStreaming, HANDLE:-1, UKEY:-1");
    MiniAudio::Error::Clear();
    EXPECT_FALSE(MiniAudio::SetVolume(-1, 0.5f));
    EXPECT_EQ(std::exchange(errors, {}),
              (std::vector<std::string>{"VORL:OPEN:FAILED:-10606, URI:no.a",
                                        "VORL:SET_VOLUME_FAILED:-10203, PID:-1, VOLUME:0.5"}));
}

TEST(StreamingConfig, GrowsWithTheExpectedLengthWithinItsBounds) {
    using Config = MiniAudio::StreamingConfig;
    // The seconds are a sixteenth of the buffer count in each case, as in 7 / 16 = 0.4375.
    const std::tuple<float, int, int, float> cases[] = {{-1, 4, 2, 0.25}, {45, 7, 2, 0.4375}, {600, 8, 3, 0.5}};
    for (const auto& [length, buffers, preload, seconds] : cases) {
        const float t01 = Config::GetT01(length);
        EXPECT_EQ(std::tuple(Config::GetBuffer(t01), Config::GetPreload(t01), Config::GetSeconds(t01)),
                  std::tuple(buffers, preload, seconds));
    }

    MiniAudio::ClampedValue<float> value(1, 10, 50);
    value.SetUpper(5);
    EXPECT_EQ(value.Value(), 5);
    // NaN compares false with both bounds, yet it must still end up at the lower one.
    value.SetValue(NAN);
    EXPECT_EQ(value.Value(), 1);
}

TEST_F(AudioClipTest, PlaysAgainAfterItsEndAndAfterAStopWhilePaused) {
    for (const bool streaming : {false, true}) {
        Clip clip;
        ASSERT_TRUE(clip.Open(WriteTone("tone.a", 0.2), streaming, -1));
        EXPECT_TRUE(clip.Play());
        EXPECT_FALSE(clip.Play());
        Listen(0.3);
        EXPECT_TRUE(clip.Play());

        clip.Pause();
        clip.Stop();
        Listen(0.1);
        EXPECT_TRUE(clip.Play());
        EXPECT_GT(Peak(Listen(0.1)), 0.4);
    }
    EXPECT_EQ(MiniAudio::GetPlayCount(), 0) << "a dropped clip closes its sound";
}

TEST_F(AudioClipTest, ResumesItsOwnPlayButDoesNotReviveAnEndedOne) {
    Clip clip;
    clip.Open(LoadTone(4));
    clip.Play();
    const int play = clip.PlayId();
    EXPECT_TRUE(clip.Pause());
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_TRUE(clip.Play(0.5f, 0, 3, false));
    EXPECT_EQ(clip.PlayId(), play);
    EXPECT_NEAR(Peak(Listen(0.5)), 0.25, 0.01);
    EXPECT_NEAR(MiniAudio::GetTime(play), 3.5, 0.001);

    // From 3.5 s, one more second runs past the 4 s end. The pause then has nothing to hold, and
    // the next Play must not start the tone again.
    Listen(1);
    clip.Pause();
    EXPECT_FALSE(clip.Play());
    EXPECT_EQ(Peak(Listen(0.1)), 0);
}

}
