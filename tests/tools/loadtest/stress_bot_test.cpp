#include <gmock/gmock.h>

#include "net/api_code.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tools/loadtest/stress_bot.h"

using Program::Test::StressBot;
using Program::Test::StressBotOptions;
using testing::ElementsAre;

namespace {

std::vector<std::string> NamesOf(const std::vector<StressBot::Step>& flow) {
    std::vector<std::string> names;
    for (const StressBot::Step& step : flow) names.push_back(step.name);
    return names;
}

}

// The bot plays against this machine only: a manifest elsewhere is never fetched, and the bot goes back to Ready.
TEST(StressBotTest, RefusesAManifestOffThisMachine) {
    StressBotOptions::Current() = {};
    Driver::Session game({.firstScene = "StressBot", .build = {.manifestBaseUrl = "http://localhost:9/"}});
    game.Launch();
    game.WaitWhile([] { return StressBot::Instance() && StressBot::Instance()->Passes() > 0 ? "" : "not started"; });
    game.WaitWhile([] { return StressBot::Instance()->CurrentStatus() == "Ready" ? "" : "not ready"; });
    EXPECT_TRUE(game.Logged().Claim(Regex("^BOT:STATUS:Loopback Only$")));
    EXPECT_FALSE(game.Logged().Claim(Regex("^BOT:STATUS:NetStat Start$")));
}

// Each pass builds fresh routines in the catalogue's order; at its bounds the bot presses Exit itself and stays ready.
TEST(StressBotTest, BuildsItsFlowEachPassAndEndsAtItsBound) {
    StressBotOptions::Current() = {.seconds = 2};
    Driver::Session game({.firstScene = "StressBot"});
    game.Launch();
    const Handle<StressBot> bot = StressBot::Instance();
    ASSERT_TRUE(bot);
    bot->SetFlow();
    EXPECT_THAT(NamesOf(bot->Flow()), ElementsAre("AssetLoad", "AccountCreate", "AccountLogin", "RankRoutine"));
    EXPECT_EQ(bot->CurrentStatus(), "SetFlow.OnlyRanking");

    game.WaitWhile([&] { return bot->HasEnded() ? "" : "still running"; });
    EXPECT_EQ(bot->CurrentStatus(), "Ready");
    EXPECT_FALSE(bot->IsRoutineRunning());
    bot->Play();
    EXPECT_FALSE(bot->IsRunning()) << "a bot past its bounds starts no further pass";
}

// A refused call leaves the bot on its failure line, with nothing retried, until Exit; then it is ready again with
// nobody signed in on the panel.
TEST(StressBotTest, StaysOnARefusedCallUntilExit) {
    StressBotOptions::Current() = {.seconds = 600};
    Driver::Session game({.firstScene = "StressBot"});
    game.Time().SetUtcNow(game.Time().UtcNow() + TimeSpan::FromDays(664));
    Driver::LocalServer(game).Faults().Refuse("Rank/start", Program::ApiCode::MISS_MATCH_RANK_CELL_THEME);
    game.Launch();
    const Handle<StressBot> bot = StressBot::Instance();
    game.WaitWhile([&] { return game.Logged().Claim(Regex("^BOT:ERROR:Rank\\.Routine$")) ? "" : "not refused yet"; });
    game.Wait(30);
    EXPECT_EQ(bot->CurrentStatus(), "Rank.Routine");
    EXPECT_TRUE(bot->IsRoutineRunning());
    EXPECT_FALSE(game.Logged().Claim(Regex("^BOT:STATUS:Rank\\.Start 2 Start$")));

    bot->RequestExit();
    game.Step();
    EXPECT_EQ(bot->CurrentStatus(), "Ready");
    EXPECT_FALSE(bot->IsRoutineRunning());
}
