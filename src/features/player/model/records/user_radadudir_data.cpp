/*
 * Keeps one user's scores, total and place for a season, filled from a leaderboard row or from
 * another record. The total is stored apart from the score list and follows it only through
 * UpdateTotalScore, so a change to the list needs that call after it. The corrections at the end
 * move the total alone, which leaves a list shared with another record untouched.
 */
#include "features/player/model/records/user_radadudir_data.h"

#include "features/season/model/radadudir.h"
#include "features/season/model/season_rules.h"
#include "runtime/random.h"

namespace Program::Model::Service::Content {

void UserRadadudirData::Set(const Domain::Entity::RadadudirStatisticsEntity& entity, int32_t newPage, int32_t index) {
    seasonId = entity.seasonId;
    // Pages and indexes count from 0 and ranks from 1: with pages of 20, page 1 and index 3 give
    // 20 + 3 + 1 = 24.
    const double newRank =
        newPage < 0 && index < 0 ? -1 : index + static_cast<double>(newPage) * Radadudir::DisplaySize() + 1;
    ApplyRank(rank, state, newRank);
    page = newPage;
    // A new list, not a write into the old one, which a copy may still share.
    score = MakeRef<List<int32_t>>(List<int32_t>{entity.score1, entity.score2, entity.score3, entity.score4});
    UpdateTotalScore();
}

void UserRadadudirData::Set(const UserRadadudirData& data) {
    seasonId = data.seasonId;
    totalScore = data.totalScore;
    state = data.state;
    page = data.page;
    rank = data.rank;
    score = data.score;
}

void UserRadadudirData::Set() {
    if (!RadadudirSeason::IsOpened()) return;
    if (const Ref<RadadudirSeason> season = Radadudir::GetCurrentSeason()) seasonId = season->Code();
}

void UserRadadudirData::UpdateTotalScore() {
    // Summed in 64 bits, as four scores of 2,000,000,000 pass the 32 bits of the total, which then
    // stops at their top.
    int64_t sum = 0;
    for (const int32_t value : *score) sum += value;
    totalScore = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void UserRadadudirData::SetScore(int32_t index, int32_t value) {
    if (index < 0 || index >= score->Count() || value < (*score)[index]) return;
    (*score)[index] = Rules::SeasonPoints::BestScore((*score)[index], value);
    UpdateTotalScore();
}

void UserRadadudirData::SetRank(double newRank) {
    ApplyRank(rank, state, newRank);
    // Rank 20 is the last of page 0 with pages of 20, rank 21 the first of page 1; hence the 1
    // taken off before dividing.
    if (newRank >= 1) page = (static_cast<int32_t>(newRank) - 1) / Radadudir::DisplaySize();
}

void UserRadadudirData::Clear() {
    if (!score) score = MakeRef<List<int32_t>>(List<int32_t>{0, 0, 0, 0});
    for (int32_t& value : *score) value = 0;
    seasonId = -1;
    totalScore = 0;
    state = StateNew;
    page = -1;
    rank = -1;
}

void UserRadadudirData::FillTopFakeScoreByScore(int32_t mine) {
    if (mine >= totalScore) totalScore = mine + Random::Shared().Range(0, 10000);
}

void UserRadadudirData::FillSubFakeScoreByScore(int32_t mine) {
    if (totalScore >= mine) totalScore = mine - Random::Shared().Range(0, 10000);
}

}
