/*
 * Checks how a profile card and a profile detail fill a player's ranking data. The current grade
 * and points are taken only from a card of the running season, while the bests of the detail are
 * taken whatever the season. Detail builds the entity, and a new UserItem receives it in each
 * case.
 */
#include <gtest/gtest.h>

#include "tests/features/ranking/rank_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Entity::UserDetailEntity;
using Domain::Entity::UserManifestEntity;

// The bests (11, 1) differ from the grades and points the tests put on the card, so a check can
// tell which of the two a value came from.
Ref<UserDetailEntity> Detail(int64_t owner, std::optional<int64_t> season, int32_t grade, int32_t point) {
    auto card = MakeRef<UserManifestEntity>();
    card->owner = owner;
    card->nickname = "카드누보";
    card->rankSeasonId = season;
    card->rankGrade = grade;
    card->rankPoint = point;
    auto detail = MakeRef<UserDetailEntity>();
    detail->user = card;
    detail->bestGrade = 11;
    detail->bestPoint = 1;
    detail->bestRank = 0.05;
    detail->bestStreakWin = 4;
    return detail;
}

TEST_F(RankTest, AProfileCardGivesTheGradeOfTheRunningSeasonOnlyAndTheDetailItsBests) {
    NewRankedPlayer("카드");
    ASSERT_TRUE(Rank::IsCurrentSeasonById(RankSheets::FirstSeason));
    const struct {
        const char* name;
        std::optional<int64_t> season;
        std::pair<int32_t, int32_t> standing;
        int offsetDirty;
    } cases[] = {
        {"the running season", RankSheets::FirstSeason, {7, 2}, 0},
        {"another season", RankSheets::SecondSeason, {0, 0}, 1},
        {"no season", std::nullopt, {0, 0}, 1},
    };
    int64_t owner = 880001;
    for (const auto& test : cases) {
        const Ref<UserItem> user = UserItem::CreateUserItem(owner++);
        int dirtied = 0;
        // Set before the detail is applied, or the mark would be missed. For the card (7, 2), the
        // running season gives (7, 2) and no mark; another season gives (0, 0) and one mark.
        user->Ranking().SetOffsetDirty([&dirtied] { ++dirtied; });
        user->SetFromUserDetail(Detail(user->UserID(), test.season, 7, 2));
        const UserRankingData& ranking = user->Ranking();
        EXPECT_EQ(std::pair(ranking.Grade(), ranking.Point()), test.standing) << test.name;
        // A standing that does not match the card marks the leaderboard page that shows it.
        EXPECT_EQ(dirtied, test.offsetDirty) << test.name;
        EXPECT_EQ(std::pair(ranking.BestGrade(), ranking.BestPoint()), std::pair(11, 1)) << test.name;
        EXPECT_EQ(ranking.BestRank(), 0.05) << test.name;
        EXPECT_EQ(ranking.BestStreakWin(), 4) << test.name;
    }

    // The card alone counts its grade towards the best pair in any season.
    const Ref<UserItem> other = UserItem::CreateUserItem(880100);
    // Only the card is passed on, so the detail's 11 never arrives and the best pair is the card's
    // (9, 1).
    other->SetBasicData(Detail(880100, RankSheets::SecondSeason, 9, 1)->user);
    EXPECT_EQ(other->Ranking().Grade(), 0);
    EXPECT_EQ(std::pair(other->Ranking().BestGrade(), other->Ranking().BestPoint()), std::pair(9, 1));
}

}
}
