#pragma once

#include "content/domain/asset/music_data.h"
#include "content/domain/asset/rank_data.h"
#include "features/ranking/model/rank.h"
#include "features/ranking/model/rank_reward.h"
#include "features/ranking/model/rank_session.h"
#include "features/ranking/model/rank_statistics.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {

/// The ranked sheets of a small game: two seasons one after the other, the first starting a day before the test and
/// cut into two balance periods, every grade's balance in both with the two songs, place and grade rewards, and two
/// ghosts.
struct RankSheets {
    static constexpr int64_t FirstSeason = 1, SecondSeason = 2;
    static constexpr int64_t MsPerDay = 24LL * 60 * 60 * 1000;
    static constexpr int32_t StreakWinCondition = 3, StreakWinBonus = 2, ListSize = 2, TopGradeInit = 20;
    /// Gold for the grade rewards, cash for the places.
    static constexpr int32_t GradeRewardGold = 100, FirstPlaceCash = 100;

    List<Ref<Domain::Asset::RankModeData>> seasons;
    List<Ref<Domain::Asset::RankModeBalanceData>> balances;
    List<Ref<Domain::Asset::RankModeRewardData>> placeRewards;
    List<Ref<Domain::Asset::RankModeGradeRewardData>> gradeRewards;
    List<Ref<Domain::Asset::GhostUserData>> ghosts;
    List<Ref<Domain::Asset::MusicData>> songs;

    /// Times from the clock as it reads now.
    static RankSheets Make();
    /// The player's sample sheets with these beside them.
    static SampleSheets WithSampleSheets();
    void Open() const;
};

/// The ranked services against the real stand-in, which reads the same sheets.
class RankTest : public ClockedPlayerTest {
protected:
    RankTest();

    /// A new player signed in, with the season loaded as the login does.
    void NewRankedPlayer(const std::string& nickname);
    /// Starts a match and completes it with that score; gives the completion's result.
    Rank::HttpResult PlayMatch(int32_t score);
    /// The server's standing of the player, as a fresh load of the season gives it.
    Ref<Domain::Entity::RankStatusEntity> ServerStanding();

    RankSheets rankSheets = RankSheets::Make();
};

}
