#include "audio/builtin/bgm_manager.h"

#include <gmock/gmock.h>

#include "audio/players/bgm_player.h"
#include "content/cdn/cdn_object.h"
#include "runtime/log.h"
#include "runtime/system/file.h"
#include "storage/files/storage.h"
#include "tests/support/sound_test.h"

using namespace Program::Model::Service::Content;
using Program::Model::Domain::Type::AudioPathType;
using Vorl::Wrapper::BgmPlayer;
using Vorl::Wrapper::FadeAction;

namespace {

class BgmManagerTest : public SoundTest {
protected:
    BgmManagerTest() {
        std::filesystem::create_directories(folder.Path() / "builtin");
        WriteTone("song.a", 0.5);
        WriteTone("other.a", 0.5);
        WriteTone("builtin/NUVO_Title_02.a", 0.5);
        // By path type, as start-up gives them: in the package, built in, downloaded.
        BgmPlayer::Open({{.path = UriOf("")}, {.path = UriOf("builtin")}, {.path = UriOf("")}});
    }
    ~BgmManagerTest() override {
        BgmManager::SetTurnOn(true);
        BgmManager::Stop(true);
        BgmManager::Stop(false);
    }

    /// Lets time pass with the manager stepped each frame, as the game steps it.
    void Run(double seconds) { Listen(seconds, BgmManager::Update); }

    static bool Sounds(const char* name, AudioPathType type = AudioPathType::Audio) {
        return BgmPlayer::IsPlaying(static_cast<int>(type), name);
    }
};

struct Song : Object, IPrelistening {
    float PrelisteningStart() const override { return 0.1f; }
    float PrelisteningEnd() const override { return 0.3f; }
    float PrelisteningFadeIn() const override { return 0; }
    float PrelisteningFadeOut() const override { return 0; }
    float PrelisteningTerm() const override { return 0; }
};

TEST_F(BgmManagerTest, TheSwitchKeepsTheBackgroundTrackForLaterAndLeavesPreviewsAlone) {
    BgmManager::SetTurnOn(false);
    EXPECT_TRUE(BgmManager::Play(AudioPathType::Audio, "song.a", /*loop=*/true));
    EXPECT_EQ(BgmPlayer::Count(), 0);
    EXPECT_FALSE(BgmManager::IsPlaying());

    BgmManager::SetTurnOn(true);
    ASSERT_TRUE(Sounds("song.a"));
    EXPECT_TRUE(BgmManager::CurrentData().isLoop);
    EXPECT_TRUE(BgmManager::ReservedData().audioPath.empty());

    BgmManager::SetTurnOn(false);
    EXPECT_FALSE(BgmManager::IsPlaying());
    EXPECT_EQ(BgmPlayer::GetFadeAction(0, "song.a"), FadeAction::Stop);
    EXPECT_EQ(BgmManager::ReservedData().audioPath, "song.a");

    // A preview plays with the switch off, and switching never stops it.
    EXPECT_TRUE(
        BgmManager::Play(AudioPathType::Audio, "other.a", false, false, /*prelistening=*/true, MakeRef<Song>()));
    EXPECT_NEAR(BgmPlayer::GetAt(BgmPlayer::FindIndex(0, "other.a"))->StartTime(), 0.1f, 1e-6);
    BgmManager::SetTurnOn(true);
    BgmManager::SetTurnOn(false);
    BgmManager::Stop(false);
    EXPECT_TRUE(BgmManager::CurrentData().isPrelistening);
    BgmManager::Stop(true);
    EXPECT_FALSE(BgmManager::IsPlaying());
}

TEST_F(BgmManagerTest, AskingAgainNeverRestartsButATrackFadedToAStopStartsOver) {
    WriteTone("long.a", 3);
    ASSERT_TRUE(BgmManager::Play(AudioPathType::Audio, "long.a", true));
    const auto track = BgmPlayer::GetAt(BgmPlayer::FindIndex(0, "long.a"));
    EXPECT_TRUE(BgmManager::Play(AudioPathType::Audio, "long.a", false));
    EXPECT_EQ(BgmPlayer::GetAt(BgmPlayer::FindIndex(0, "long.a")), track);
    // Stopping the background music never stops a preview, nor the other way round.
    BgmManager::Stop(true);
    EXPECT_TRUE(BgmManager::IsPlaying());

    BgmPlayer::Stop(0, "long.a", 1);
    ASSERT_EQ(BgmPlayer::GetFadeAction(0, "long.a"), FadeAction::Stop);
    EXPECT_TRUE(BgmManager::Play(AudioPathType::Audio, "long.a", true));
    // The player lets the fade finish; then the looping track starts again.
    Run(1.2);
    EXPECT_TRUE(Sounds("long.a"));
    EXPECT_EQ(BgmPlayer::GetFadeAction(0, "long.a"), FadeAction::None);
}

TEST_F(BgmManagerTest, AnEndedTrackLoopsIsFollowedByAnotherPickOrStaysCurrent) {
    ASSERT_TRUE(BgmManager::PlayRandom());
    EXPECT_TRUE(BgmManager::IsRandomPlaying());
    EXPECT_FALSE(BgmManager::PlayRandom());
    // Played out, the random track is followed by a new pick.
    for (int i = 0; i < 3; ++i) {
        Run(0.7);
        EXPECT_TRUE(Sounds("NUVO_Title_02.a", AudioPathType::Builtin)) << i;
    }

    ASSERT_TRUE(BgmManager::Play(AudioPathType::Audio, "song.a", /*loop=*/false));
    Run(1);
    EXPECT_FALSE(Sounds("song.a"));
    EXPECT_TRUE(BgmManager::IsPlaying());

    // A refused looping track stays current, and is tried each frame until it can play.
    EXPECT_FALSE(BgmManager::Play(AudioPathType::Audio, "later.a", true));
    Run(0.1);
    EXPECT_GT(std::exchange(errors, {}).size(), 1);
    WriteTone("later.a", 0.5);
    Run(0.1);
    EXPECT_TRUE(Sounds("later.a"));
    Run(2);
    EXPECT_TRUE(Sounds("later.a"));
}

TEST_F(BgmManagerTest, ADownloadedSongThatIsNoSoundIsSetAsideOnceAndItsNewCopyPlays) {
    using Extension::Lumo3D::Cdn::WWWFile;
    using Program::Model::Service::Content::CdnHelper::CdnAudio;
    using Program::Model::Service::Content::CdnHelper::CdnObject;
    STORAGE::Storage::Open();
    std::vector<std::string> warnings;
    const Log::Hook hook = [&warnings](const Log::Entry& entry) {
        if (entry.level == Log::Level::Warning) warnings.push_back(entry.message);
    };
    Log::AddHook(hook);
    Vorl::MiniAudio::SetOnUnreadable([](const std::string& uri) { CdnObject::SetAsideUnreadable(uri); });

    // Noise where the song was, under a version mark that still says it is current.
    const std::string file = (folder.Path() / "ma.7.a").string();
    File::WriteAtomic(file, std::string(4096, '\x5a'));
    File::WriteAtomic(file + ".ver", "v=3");
    const auto song =
        MakeRef<CdnAudio>(CdnAudio::CreateParam("ma.7", "R.0:1.0.7", MakeRef<WWWFile::Path>("", file, "v=3", true)));
    ASSERT_TRUE(song->IsDownloaded());

    EXPECT_FALSE(BgmManager::Play(AudioPathType::MusicDownload, song->PlayUri(), false, false, /*prelistening=*/true,
                                  MakeRef<Song>()));
    Run(1);
    // One refusal, not one a frame; the copy and its mark are gone, so that the next download fetches it.
    EXPECT_EQ(std::exchange(errors, {}).size(), 1);
    EXPECT_FALSE(BgmManager::IsPlaying());
    EXPECT_FALSE(song->IsDownloaded());
    EXPECT_FALSE(File::Exists(file));
    EXPECT_FALSE(File::Exists(file + ".ver"));
    EXPECT_EQ(song->PlayUri(), "");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_THAT(warnings[0], testing::StartsWith("CDN_OBJECT:UNREADABLE:R.0:1.0.7"));

    WriteTone("ma.7.a", 1);
    ASSERT_TRUE(BgmManager::Play(AudioPathType::MusicDownload, song->PlayUri(), false, false, true, MakeRef<Song>()));
    EXPECT_GT(Peak(Listen(0.5, BgmManager::Update)), 0.1f);

    Vorl::MiniAudio::SetOnUnreadable(nullptr);
    Log::RemoveHook(hook);
    STORAGE::Storage::Close();
}

}
