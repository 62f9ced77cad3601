/*
 * Checks the players built on top of the sound engine: effects that are fired and forgotten, lists
 * that hold back repeats, background tracks that fade, loop and take over from each other, and a
 * controller that seeks a play to follow a given time. The effect and background players are used
 * without an object, so their base paths and tracks are shared state that the tests set up and
 * count.
 */
#include "audio/players/audio_list.h"
#include "audio/players/audio_sync_controller.h"
#include "audio/players/bgm_player.h"
#include "audio/players/sound_fx.h"
#include "tests/support/sound_test.h"

using namespace Vorl;
using namespace Vorl::Wrapper;

namespace {

using SoundFxTest = SoundTest;
using BgmTest = SoundTest;

TEST_F(SoundFxTest, FiveHundredEffectsInARowAllSound) {
    WriteTone("tap.a", 0.03);
    // Taken before the first play, so that objects left behind by the 500 effects show in the
    // final count.
    const int64_t objects = Object::LiveCount();
    for (int i = 0; i < 500; ++i) {
        ASSERT_GE(SoundFx::Play(0, "tap.a"), 0) << i;
        // Forgetting the effects, as the play screen does when it closes, must not cost their slots or their sound.
        if (i % 7 == 0) MiniAudio::Reset();
        ASSERT_GT(Peak(Listen(0.04)), 0.4) << i;
    }
    EXPECT_EQ(MiniAudio::GetPlayCount(), 0);
    EXPECT_EQ(Object::LiveCount(), objects);
}

TEST_F(SoundFxTest, RefusesAnUnknownPathTypeAndANameThatLeavesItsFolder) {
    // This file exists outside the folder, so its refusal must come from the name and not from a
    // missing file.
    WriteTone("outside.a", 0.03);
    std::filesystem::create_directories(folder.Path() / "sfx/sub");
    WriteTone("sfx/a..b.a", 0.03);
    SoundFx::Open({{.path = UriOf("sfx")}});
    BgmPlayer::Open({{.path = UriOf("sfx")}});

    const std::pair<int, const char*> refused[] = {
        {-1, "a..b.a"}, {1, "a..b.a"}, {0, "../outside.a"}, {0, "sub/../../outside.a"}, {0, "..\\outside.a"}};
    for (const auto& [type, name] : refused) {
        EXPECT_EQ(SoundFx::Play(type, name), -1);
        EXPECT_FALSE(BgmPlayer::Play(type, name, true, true, {}));
        EXPECT_EQ(std::exchange(errors, {}).size(), 2);
    }
    EXPECT_GE(SoundFx::Play(0, "a..b.a"), 0);
}

TEST(BasePaths, NormalisesFoldersAndAddsExtensions) {
    const BasePaths paths({{"C:\\snd\\fx", ".ogg"}, {"pack:", ""}, {"", ""}});
    EXPECT_EQ(paths.ToFilename(0, "tap"), "C:/snd/fx/tap.ogg");
    EXPECT_EQ(paths.ToFilename(0, "tap", ".wav"), "C:/snd/fx/tap.wav");
    EXPECT_EQ(paths.ToFilename(1, "tap"), "pack:tap");
    EXPECT_EQ(paths.Find("\\tap"), 2);
    EXPECT_EQ(Folder({"pack:"}).GetPath(0, "tap"), "pack:/tap");
}

TEST_F(SoundFxTest, AListPlaysEachIdOnceABurst) {
    const auto list = MakeRef<AudioList>(2);
    const auto tone = LoadTone(0.1);
    const int id = list->Add(tone);
    EXPECT_EQ(list->Play(list->Add(nullptr), 1), -1);
    EXPECT_GE(list->Play(id, 1), 0);
    // The repeat is refused after 0.04 s and allowed after 0.06 s in all, so the burst ends
    // between the two.
    AudioList::Update(0.04f);
    EXPECT_EQ(list->Play(id, 1), -1);
    AudioList::Update(0.02f);
    EXPECT_GE(list->Play(id, 1), 0);
    list->Close(true);
    EXPECT_FALSE(tone->IsOpened());
}

TEST_F(BgmTest, FadesInAndOutAndIsReleasedAtItsEnd) {
    WriteTone("a.a", 3);
    for (const bool streaming : {true, false}) {
        const auto track =
            BgmPlayer::Play(0, "a.a", true, streaming, {.volume = 0.7f, .fadeInTime = 0.5f, .fadeOutTime = 2});
        const auto audio = track->Audio();
        const int handle = audio->Handle(), key = audio->UniqueKey();
        Listen(0.25);
        EXPECT_NEAR(MiniAudio::GetVolume(track->PlayId()), 0.35, 0.001);
        Listen(2.25);
        // At 2.5 s of 3, the 2 s fade-out has 0.5 s left: 0.7 * 0.5 / 2 = 0.175.
        EXPECT_NEAR(MiniAudio::GetVolume(track->PlayId()), 0.175, 0.001);
        Listen(0.6);
        EXPECT_EQ(BgmPlayer::Count(), 0);
        EXPECT_FALSE(MiniAudio::IsValidBuffer(handle, key));
    }
}

TEST_F(BgmTest, PlaySingleCrossFadesAndKeepsTheTrackThatPlays) {
    WriteTone("a.a", 3);
    WriteTone("b.a", 3);
    auto play = [](const char* name) {
        return BgmPlayer::PlaySingle(0, name, true, true, {.loop = true}, 0.5f, false);
    };
    const auto first = play("a.a");
    Listen(1);
    EXPECT_EQ(play("a.a"), first);
    const auto second = play("b.a");
    Listen(0.25);
    EXPECT_EQ(BgmPlayer::GetFadeAction(0, "a.a"), FadeAction::Stop);
    EXPECT_NEAR(MiniAudio::GetVolume(first->PlayId()), 0.5, 0.001);
    Listen(0.3);
    EXPECT_FALSE(BgmPlayer::IsPlaying(0, "a.a"));

    BgmPlayer::PauseAll(0.2f);
    Listen(1);
    EXPECT_TRUE(second->IsPaused());
    BgmPlayer::ResumeAll(0);
    EXPECT_GT(Peak(Listen(5)), 0.4);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(MiniAudio::GetPlayCount(), 1);
}

TEST_F(BgmTest, ALoopingWindowStartsOverAfterItsWaitAsOnePlay) {
    WriteTone("a.a", 4);
    BgmPlayer::SetGetDeltaTimeCallback([] { return float(FrameSeconds); });
    for (const bool streaming : {true, false}) {
        const auto track =
            BgmPlayer::Play(0, "a.a", true, streaming,
                            {.loop = true, .startTime = 1, .endTime = 2, .fadeOutTime = 0.1f, .waitTerm = 0.5f});
        // One round is 1 s of window and 0.5 s of wait. From 1.1 to 1.4 s there is silence; at 1.8
        // s the second round is 0.3 s old, so the track stands at 1.3.
        Listen(1.1);
        EXPECT_EQ(Peak(Listen(0.3)), 0);
        Listen(0.4);
        EXPECT_NEAR(track->Time(), 1.3, 0.04);
        EXPECT_EQ(MiniAudio::GetPlayCount(), 1);
    }
}

TEST_F(BgmTest, APreloadedTrackWaitsForItsPlayOrIsReleasedByAStop) {
    WriteTone("a.a", 1);
    ASSERT_TRUE(BgmPlayer::Preload(0, "a.a", true, true));
    EXPECT_EQ(Peak(Listen(0.1)), 0);
    // The track has not sounded yet, so the stop releases it at once despite the 0.5 s fade.
    BgmPlayer::StopAll(false, 0.5f);
    EXPECT_EQ(BgmPlayer::Count(), 0);
    EXPECT_EQ(MiniAudio::GetPlayCount(), 0);

    BgmPlayer::Preload(0, "a.a", true, true);
    const auto waiting = BgmPlayer::GetAt(0);
    EXPECT_EQ(BgmPlayer::Play(0, "a.a", true, true, {}), waiting);
    EXPECT_GT(Peak(Listen(0.1)), 0.4);
}

class SyncTest : public SoundTest {
protected:
    using Priority = AudioSyncController::Priority;

    SyncTest() {
        sync.SetCheckTimeLow(0.05f);
        sync.SetCheckTimeHigh(0.03f);
        sync.SetSyncMissingLimit(10);
        sync.SetUseHistory(true);
    }

    // Pretends that the wanted time is off by the deviation. The clock does not move between
    // checks, so the play stays at 1 s until a seek. Without force, true means a deviation beyond
    // the tolerance in use.
    bool Check(float deviation, bool force = false) {
        return sync.Update(play, MiniAudio::GetTime(play) + deviation, force);
    }
    int Seeks() const { return sync.GetHistory()->Count(); }

    AudioSyncController sync;
    int play = LoadTone(5)->Play(1, 0, 1, false);
};

TEST_F(SyncTest, SeeksOnlyAfterARunOfMissesAndThenToleratesLess) {
    EXPECT_FALSE(Check(0.04f, true));
    sync.SetPriority(Priority::High);
    // High priority tolerates 0.03, so 0.035 is a miss, but ten in a row bring no seek. The check
    // at 0 ends the run, and the eleventh miss of the next run seeks.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(Check(0.035f));
    EXPECT_FALSE(Check(0));
    for (int i = 0; i < 10; ++i) Check(0.035f);
    EXPECT_EQ(Seeks(), 0);
    Check(0.035f);
    EXPECT_NEAR(MiniAudio::GetTime(play), 1.035, 1e-4);
    EXPECT_EQ(sync.CurrentPriority(), Priority::Low);

    // Low was given 0.05, yet after the seek 0.038 counts as a miss until four forced corrections
    // of 0.06 have been made.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Check(0.038f)) << i;
        Check(0.06f, true);
    }
    EXPECT_FALSE(Check(0.038f)) << "the fourth larger correction relaxes the tolerance";

    sync.SetIsHighLatency(true);
    Check(0.2f, true);
    // With high latency a deviation of 0.2 is corrected by just 0.1.
    EXPECT_NEAR(sync.GetHistory()->Last().add, 0.1, 1e-4);
}

TEST_F(SyncTest, ARaisedPriorityDecaysInStepAndAPausedPlayIsLeftAlone) {
    sync.SetPriority(Priority::High);
    for (int i = 0; i < 9; ++i) Check(0);
    Check(1);
    MiniAudio::Pause(play);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(Check(1, true));
    EXPECT_EQ(sync.CurrentPriority(), Priority::High);
    // High has lasted through 19 updates, the paused ones included, and falls to Low on this one,
    // which names no play.
    sync.Update(-1, 0, false);
    EXPECT_EQ(sync.CurrentPriority(), Priority::Low);
    EXPECT_EQ(Seeks(), 0);
}

}
