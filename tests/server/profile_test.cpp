/*
 * Writes finished seasons straight into rank_status for a new player and checks the bests that
 * Players::Detail draws from them. Grade and point come together from one season, the highest
 * grade and then its highest point, while the winning streak is taken over all the seasons.
 */
#include <gtest/gtest.h>

#include "server/players.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

class ProfileTest : public EngineTest {
protected:
    GameRules rules;
    Store store{TempFolder()};
};

TEST_F(ProfileTest, TheBestStandingIsOneThatWasReachedAndTheLongestRunCounts) {
    const struct {
        const char* name;
        List<std::array<int64_t, 3>> seasons; // grade, point, longest run of wins
        int32_t grade, point, streak;
    } cases[] = {
        {"새내기", {}, 0, 0, 0},
        // The higher point of a lower grade never joins the higher grade.
        {"오르막", {{5, 10, 4}, {3, 900, 7}}, 5, 10, 7},
        {"같은등급", {{5, 10, 1}, {5, 300, 2}, {4, 999, 0}}, 5, 300, 2},
    };
    for (const auto& [name, seasons, grade, point, streak] : cases) {
        SCOPED_TRACE(name);
        const Ref<Players::Entity::UserDetailEntity> detail = store.InTransaction([&](Database& db) {
            const int64_t player = Players::Create(db, rules, name, 0);
            // Season ids count up from 1, so no two rows of one player share a season.
            int64_t season = 1;
            for (const auto& [seasonGrade, seasonPoint, run] : seasons) {
                db.Prepare("INSERT INTO rank_status (user_id, season_id, grade, point, best_streak) VALUES (?, ?, ?, ?, ?)")
                    .BindAll(player, season++, seasonGrade, seasonPoint, run)
                    .Run();
            }
            return Players::Detail(db, player);
        });
        EXPECT_EQ(detail->bestGrade, grade);
        EXPECT_EQ(detail->bestPoint, point);
        // In the second case the 7 comes from the season of grade 3, though the standing is that
        // of grade 5.
        EXPECT_EQ(detail->bestStreakWin, streak);
    }
}

}
}
