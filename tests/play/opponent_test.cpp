/*
 * Checks the computer opponent of a ranked match, whose target score is split into a life part and
 * shares paid out as notes pass. With a target of 10000 and a life share of 0.2, 2000 is kept for
 * life and 8000 is shared.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "play/session/ai_player_manager.h"
#include "tests/play/play_fixture.h"

namespace Program::InGame::Testing {
namespace {

using NormalValueType = GameResult::NormalValueType;

class Opponent : public PlayFixture {
protected:
    Opponent() {
        info->gameMode = GameModeType::Rank;
        info->lifeScore = 0.2;
        objectiveScore = 10000;
    }
};

TEST_F(Opponent, TheScoreLessItsLifeIsSharedOverTheNotesFortyFivePercentInTheFirstHalf) {
    Open({{1.0, 0}, {1.5, 1}, {2.0, 2}, {2.5, 3}, {3.0, 0}});
    AIPlayerManager opponent;
    opponent.Open(player->DataManager());
    // 8000 to share: the first two slots 3600 / 2, the other three 4400 / 3, in a shuffled order.
    List<double> shares = opponent.ShuffledAIScores();
    // Sorted because the order is shuffled: indices 0 to 2 hold the smaller shares, 3 and 4 the
    // larger.
    shares.Sort();
    ASSERT_EQ(shares.Count(), 5);
    EXPECT_NEAR(shares[0], 4400.0 / 3, 0.01);
    EXPECT_NEAR(shares[3], 1800, 0.01);
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0) + opponent.LifeScore(), 10000, 0.01);

    // Paid as the notes reach the line, whether or not the player hits them; never twice.
    PlayTo(2.02);
    opponent.OnUpdate();
    opponent.AddScore(1);
    const double paid = Result(NormalValueType::ScoreAI);
    EXPECT_GT(paid, 0);
    opponent.AddScore(99);
    opponent.AddScore(99);
    EXPECT_NEAR(Result(NormalValueType::ScoreAI), 8000, 0.01);
    opponent.AddLifeScore();
    opponent.AddLifeScore();
    EXPECT_NEAR(Result(NormalValueType::ScoreAI), 10000, 0.01);
}

TEST_F(Opponent, WithOneNoteTheOpponentShowsFiftyFivePercentDuringThePlay) {
    Open({{1.0, 0}});
    AIPlayerManager opponent;
    opponent.Open(player->DataManager());
    ASSERT_EQ(opponent.ShuffledAIScores().Count(), 1);
    // The float 0.45f differs from 0.45 by about 1.2e-8, which times 8000 is more than the
    // tolerance, so the expected value must use the float too.
    EXPECT_NEAR(opponent.ShuffledAIScores()[0], 8000 * (1 - double(0.45f)), 1e-6);
}

}
}
