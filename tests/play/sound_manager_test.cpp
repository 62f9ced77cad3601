/*
 * Loads a song through the sound manager, plays it along with a chart and compares the two
 * positions. Prepare steps the loading coroutine to its end, and a load that fails reports through
 * the view, which keeps the code for the test to read. Before Play the test links both sides: the
 * manager gets the player's data, and the chart's time gets the manager as its song player. The
 * stutter test needs none of this.
 */
#include <chrono>
#include <gtest/gtest.h>

#include "play/sound/sound_manager.h"
#include "runtime/system/program_folder.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using Code = Model::Domain::Type::AnalystClientErrorCode;

class ReturningView : public Object, public IInGameView {
public:
    void PlayTutorial(TutorialCode) override {}
    void PlayIntro() override {}
    void PlayHpToScore() override {}
    void PlayOutro(ResultType) override {}
    void ActivePopRevive() override {}
    void OnReady() override {}
    void ReturnToPrevScene(AnalystClientErrorCode code, std::string value1, std::string, std::string) override {
        returned = code;
        detail = value1;
    }
    // Stays empty until the view is told to go back, so a test can tell a good load from an error.
    // The last call wins.
    std::optional<AnalystClientErrorCode> returned;
    std::string detail;
};

/// The first song as it ships with the game.
class PlaySound : public PlayFixture {
protected:
    PlaySound() {
        const auto installed = ProgramFolder() / "content/builtin/music_ogg";
        song->code = 1;
        song->audioUri = (installed / "ma.1.a").string();
        song->chartUris = {(installed / "mp.1.0.d").string()};
        info->noteDrop = 1;
        start->SetGameMode(*info);
        start->myPlayer->Init(info, {{1, 100, 100, nullptr}}, 1, 0, 0);
        start->myPlayer->song = song;
    }

    // A failed assertion in here returns from Prepare but not from the calling test, so the tests
    // check the outcome themselves afterwards.
    void Prepare() {
        // The song decodes on a worker, which a loaded machine may keep waiting for a while.
        Task preparing = sound->CoroutinePreloadBgm(nullptr, start, view);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (preparing.Step()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    Ref<SoundManager> sound = MakeRef<SoundManager>();
    Ref<ReturningView> view = MakeRef<ReturningView>();
};

TEST_F(PlaySound, TheSongIsDecodedWholeAndFollowsTheChartFromWhereItStarts) {
    Prepare();
    ASSERT_FALSE(view->returned);
    ASSERT_TRUE(start->myPlayer->bgm);
    ASSERT_TRUE(start->myPlayer->context);
    EXPECT_EQ(start->myPlayer->bgm->RawAudio()->PlayType(), Vorl::PlayType::PCMFull);
    sound->Add(SoundManager::SoundType::Bgm, start->myPlayer->bgm);

    player = MakeRef<PlayerManager>();
    player->Open(start, touches, rules);
    sound->SetPlayer(player->DataManager());
    Data().Time()->SetSongPlayer(sound);
    player->Play();
    const float songStart = start->myPlayer->BgmStartTime();
    ASSERT_GT(songStart, 0);
    const Ref<Vorl::Extension::Clip> bgm = sound->GetClip(SoundManager::SoundType::Bgm);
    // Stops 0.1 seconds short of the song's start, where the music must still be silent; the next
    // 0.2 seconds carry the chart across it.
    Frames(songStart - 0.1);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_EQ(sound->AudioElapsedTime(), 0);
    Frames(0.2);
    ASSERT_TRUE(bgm->IsPlaying());
    // It starts at the second the chart has reached, not from its beginning a frame late.
    EXPECT_NEAR(Vorl::MiniAudio::GetTime(bgm->PlayId()), sound->AudioElapsedTime(), 0.002);

    // A pause and a rewind to before the song's start silence it until the chart gets there again.
    PlayTo(songStart + 1.0);
    player->Pause();
    // The chart stands about 1.0 past the song's start, so going back by 3.0 puts it before the
    // start. The start must then be armed again, or the music would stay silent on the second
    // pass.
    player->Resume(3.0);
    EXPECT_FALSE(bgm->IsPlaying());
    EXPECT_TRUE(Data().Time()->SongStartArmed());
    PlayTo(songStart + 0.5);
    ASSERT_TRUE(bgm->IsPlaying());
    EXPECT_NEAR(Vorl::MiniAudio::GetTime(bgm->PlayId()), sound->AudioElapsedTime(), 0.002);
    sound->OnUpdate(float(FrameSeconds));
    EXPECT_NEAR(Vorl::MiniAudio::GetTime(bgm->PlayId()), sound->AudioElapsedTime(), 0.03);
    sound->Close();
}

TEST_F(PlaySound, AMissingChartOrSongGoesBackWithItsError) {
    // The fixture lists a single chart, so difficulty 4 has no entry to open.
    info->musicDifficult = 4;
    Prepare();
    EXPECT_EQ(view->returned, Code::Ingame_FailedTo_FailedToOpenSeq);
    EXPECT_EQ(view->detail, "-2");
    EXPECT_TRUE(sound->PreloadFailed());

    info->musicDifficult = 0;
    song->audioUri = (folder.Path() / "none.a").string();
    // Cleared before each new load, so that the code left by the previous one cannot satisfy the
    // next check.
    view->returned.reset();
    Prepare();
    EXPECT_EQ(view->returned, Code::Ingame_FailedTo_FailedToReadAudioSource);
    EXPECT_FALSE(start->myPlayer->bgm);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(folder.Path() / "noise.a") << "not a sound at all";
    song->audioUri = (folder.Path() / "noise.a").string();
    view->returned.reset();
    Prepare();
    EXPECT_EQ(view->returned, Code::Ingame_FailedTo_FailedToOpenAudioDecoder);
}

TEST(MusicStutter, TheMusicFallsToSilenceAndComesBack) {
    SoundManager::StutterData stutter;
    EXPECT_EQ(stutter.UpdateStutterVolume(0.8f, 0.05f), 0.8f); // none running
    stutter.musicStutterPlayTime = 0;
    // The play time runs through 0.05, 0.1, 0.3 and 0.5: the volume falls from 1 to 0 within 0.1
    // seconds and climbs back over the next 0.4. While this runs, the result follows that curve
    // and not the 0.8 passed in.
    const std::pair<float, float> steps[] = {{0.05f, 0.5f}, {0.05f, 0}, {0.2f, 0.5f}, {0.2f, 1}};
    for (const auto& [step, volume] : steps) EXPECT_NEAR(stutter.UpdateStutterVolume(0.8f, step), volume, 1e-5);
    EXPECT_FALSE(stutter.IsPlayingMusicSutter());
}

}
}
