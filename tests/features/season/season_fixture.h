#pragma once

#include "content/domain/asset/artist_data.h"
#include "content/domain/asset/music_data.h"
#include "content/domain/asset/radadudir_data.h"
#include "content/domain/asset/raduv_data.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_balance.h"
#include "features/season/model/raduv_music_rank_item.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {

/// The sheets of both season modes for a small game: four songs of two artists, the streaming rows of three of them
/// (one more hidden), and two concert seasons one after the other, the first started a day before the test.
struct SeasonSheets {
    static constexpr int64_t MsPerDay = 24LL * 60 * 60 * 1000;
    static constexpr int64_t FirstArtist = 1, SecondArtist = 2;
    /// The first two are the first artist's, the others the second's; the last is not offered for streaming.
    static constexpr int64_t SongA = 501, SongB = 502, SongC = 503, HiddenSong = 504;
    static constexpr int64_t FirstConcert = 1, SecondConcert = 2;
    /// Fan places up to this are positions; beyond it, shares.
    static constexpr int32_t FanTopCondition = 1;
    /// The streaming reward of the first place, and of every other.
    static constexpr int32_t TopFanCash = 50, OtherFanGold = 1000;
    /// The concert reward of places 1 to 1000.
    static constexpr int32_t ConcertCash = 70;

    List<Ref<Domain::Asset::MusicData>> music;
    List<Ref<Domain::Asset::ArtistData>> artists;
    List<Ref<Domain::Asset::RaduvModeData>> streamingSongs;
    List<Ref<Domain::Asset::RaduvRewardData>> streamingRewards;
    List<Ref<Domain::Asset::RaduvModeBalanceData>> streamingBalances;
    List<Ref<Domain::Asset::RaduvNoteTypeBalanceData>> noteTypes;
    List<Ref<Domain::Asset::RadadudirData>> concerts;
    List<Ref<Domain::Asset::RadadudirRewardData>> concertRewards;
    List<Ref<Domain::Asset::RadadudirBalanceData>> concertBalances;

    /// Times from the clock as it reads now.
    static SeasonSheets Make();
    /// The player's sample sheets with these beside them.
    static SampleSheets WithSampleSheets();
    void Open() const;
};

/// The season services against the real stand-in, which reads the same sheets.
class SeasonTest : public ClockedPlayerTest {
protected:
    SeasonTest();

    /// A new player signed in, with the clock synchronised and the caches loaded as the login does.
    void NewSeasonPlayer(const std::string& nickname);
    /// The quantities of the waiting messages of that subject.
    List<int32_t> MailedQuantities(Domain::TextId subject);

    SeasonSheets seasonSheets = SeasonSheets::Make();
};

}
