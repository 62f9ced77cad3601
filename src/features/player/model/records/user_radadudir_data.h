#pragma once

#include "content/domain/entity/radadudir_entities.h"
#include "features/player/model/records/user_ranking_data.h"
#include "runtime/list.h"

namespace Program::Model::Service::Content {

/// A user's entry in the concert mode: the best score on each of the season's four songs, their total, and the place.
class UserRadadudirData : public UserData {
public:
    int64_t SeasonId() const { return seasonId; }
    /// Shared with the copies that `Set(data)` makes.
    const Ref<List<int32_t>>& Score() const { return score; }
    int32_t TotalScore() const { return totalScore; }
    int32_t State() const { return state; }
    int32_t Page() const { return page; }
    double Rank() const { return rank; }

    /// From a leaderboard row: `page` of it, `index` within the page; both -1 for a row from outside a page, which
    /// has no place.
    void Set(const Domain::Entity::RadadudirStatisticsEntity& entity, int32_t page, int32_t index);
    void Set(const UserRadadudirData& data);
    /// Stamps the entry with the running season.
    void Set();
    void UpdateTotalScore();
    /// Scores never go down here.
    void SetScore(int32_t index, int32_t value);
    /// A position moves the page too; a top share below 1 leaves it.
    void SetRank(double rank);
    void ClearPageInfo() { page = -1; }
    void ClearRank() { rank = -1; }
    void Clear();

    /// Corrections of the copied neighbours of the player's row, shown before the server has ranked it.
    void FillTopFakeScoreByScore(int32_t mine);
    void FillSubFakeScoreByScore(int32_t mine);

private:
    int64_t seasonId = -1;
    Ref<List<int32_t>> score = MakeRef<List<int32_t>>(List<int32_t>{0, 0, 0, 0});
    int32_t totalScore = 0;
    int32_t state = StateNew;
    int32_t page = -1;
    double rank = -1;
};

}
