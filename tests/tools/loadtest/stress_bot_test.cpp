#include <gmock/gmock.h>

#include "net/api_code.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tools/loadtest/stress_bot.h"

using Program::Test::StressBot;
using Program::Test::StressBotOptions;
using testing::ElementsAre;
using testing::ElementsAreArray;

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

// Started and stopped by the operator before it would start by itself, the bot stays ready when that moment comes.
TEST(StressBotTest, StaysStoppedWhenStoppedBeforeItsOwnStart) {
    StressBotOptions::Current() = {.passes = 4, .seconds = 600};
    Driver::Session game({.firstScene = "StressBot"});
    game.Launch();
    const Handle<StressBot> bot = StressBot::Instance();
    ASSERT_TRUE(bot);
    ASSERT_FALSE(bot->IsRunning());
    bot->Play();
    game.Step();
    bot->RequestExit();
    game.Step();
    ASSERT_EQ(bot->CurrentStatus(), "Ready");
    game.Wait(3);
    EXPECT_FALSE(bot->IsRunning());
    EXPECT_EQ(bot->Passes(), 1);
}

// Every flow of the catalogue shows its name and lists fresh routines in their order: the six full ones begin with the
// same sign-up opening.
TEST(StressBotTest, EveryFlowListsItsRoutinesInOrder) {
    StressBotOptions::Current() = {};
    Driver::Session game({.firstScene = "StressBot", .build = {.manifestBaseUrl = "http://localhost:9/"}});
    game.Launch();
    const Handle<StressBot> bot = StressBot::Instance();
    const std::vector<std::string> opening = {"AssetLoad", "LoadCellSmallImagse", "AccountCreate", "AccountLogin",
                                               "AccountSetTutorialStep", "AttendanceGetBoard", "AttendanceAttend",
                                               "StoreRefreshInfo", "StorePurchaseCurrency", "StorePurchaseCellPack"};
    struct Case {
        std::string flow;
        bool opens;
        std::vector<std::string> routines;
    };
    // clang-format off
    const Case cases[] = {
        {"First", true,
         {"CellDeckUse", "CellDeckEquip", "CellDeckUse", "CellDeckEquip", "CellDeckUse", "CellDeckEquip",
          "CellDeckUpgrade", "MessengerGetMessages", "MessengerTake", "MessengerTakeAll", "AccountSetComment",
          "AccountChangeNickname", "DressroomUse", "DressroomSetTitle", "DressroomEquip", "DressroomUse",
          "DressroomSetTitle", "DressroomEquip", "DressroomUse", "DressroomSetTitle", "DressroomEquip", "StageRoutine",
          "StageTakeTrophyReward", "ParcelRoutine", "RankOff", "RankRoutine", "RankGetRanking", "RankGetCellTrend",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "CommunityJoin", "CommunityLike", "CommunityOff", "CommunityGetMyRequestTicket",
          "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityJoin", "CommunityLeave", "CommunityJoin",
          "CommunityShareCoordi"}},
        {"Second", true,
         {"CellDeckUse", "CellDeckEquip", "CellDeckUpgrade", "DressroomUse", "DressroomSetTitle", "DressroomEquip",
          "AccountSetComment", "AccountChangeNickname", "RankOff", "RankRoutine", "RankGetRanking", "RankGetCellTrend",
          "MessengerGetMessages", "MessengerTake", "MessengerTakeAll", "CommunitySearchRecommend",
          "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail", "CommunityGetRanking",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "CommunityJoin", "CommunityShareCoordi", "CommunityOff",
          "CommunityGetMyRequestTicket", "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityJoin",
          "CommunityLeave", "CommunityCreate", "CommunityLike", "CommunityGetMyRequestTicket",
          "CommunityUpdateSendMessagePoint", "RankOff", "RankRoutine", "RankRoutine", "RankRoutine", "RankGetRanking",
          "RankGetCellTrend", "CommunityGetRanking", "StageRoutine", "StageTakeTrophyReward", "ParcelRoutine"}},
        {"Third", true,
         {"CellDeckUse", "CellDeckEquip", "CellDeckUpgrade", "MessengerGetMessages", "MessengerTake",
          "MessengerTakeAll", "AccountSetComment", "AccountChangeNickname", "DressroomUse", "DressroomSetTitle",
          "DressroomEquip", "StageRoutine", "StageTakeTrophyReward", "StorePurchaseCellPack", "ParcelRoutine",
          "StageRoutine", "StageTakeTrophyReward", "StorePurchaseCellPack", "ParcelRoutine",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "CommunityCreate", "CommunityOff", "CommunityGetMyRequestTicket",
          "CommunityUpdateSendMessagePoint", "CommunityLike", "CommunityShareCoordi", "RankOff", "RankRoutine",
          "RankGetRanking", "RankGetCellTrend", "StageRoutine", "StageTakeTrophyReward", "StorePurchaseCellPack",
          "ParcelRoutine"}},
        {"Fourth", true,
         {"CellDeckUse", "CellDeckEquip", "CellDeckUse", "CellDeckEquip", "CellDeckUse", "CellDeckEquip",
          "CellDeckUpgrade", "MessengerGetMessages", "MessengerTake", "MessengerTakeAll", "AccountSetComment",
          "AccountChangeNickname", "DressroomUse", "DressroomSetTitle", "DressroomEquip", "StageRoutine",
          "StageTakeTrophyReward", "ParcelRoutine", "StageRoutine", "StorePurchaseCurrency", "StorePurchaseCellPack",
          "CellDeckUse", "CellDeckEquip", "CellDeckUpgrade", "StorePurchaseCurrency", "StorePurchaseCellPack",
          "CellDeckEquip", "CellDeckUpgrade", "RankOff", "RankRoutine", "RankGetRanking", "RankGetCellTrend",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "CommunityCreate", "CommunityOff", "CommunityShareCoordi",
          "CommunityGetMyRequestTicket", "CommunityUpdateSendMessagePoint", "CommunityLeave"}},
        {"Fifth", true,
         {"DressroomUse", "DressroomSetTitle", "DressroomEquip", "CellDeckUse", "CellDeckEquip",
          "MessengerGetMessages", "MessengerTake", "MessengerTakeAll", "AccountSetComment", "AccountChangeNickname",
          "DressroomUse", "DressroomSetTitle", "DressroomEquip", "StageRoutine", "StageTakeTrophyReward",
          "DressroomUse", "DressroomSetTitle", "DressroomEquip", "ParcelRoutine", "RankOff", "RankRoutine",
          "RankGetRanking", "RankGetCellTrend", "DressroomUse", "DressroomSetTitle", "DressroomEquip",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "DressroomUse", "DressroomSetTitle", "DressroomEquip", "CommunityCreate",
          "CommunityShareCoordi", "CommunityOff", "CommunityLeave", "CommunityCreate", "CommunityShareCoordi",
          "CommunityLeave", "CommunityJoin", "CommunityGetMyRequestTicket", "CommunityUpdateSendMessagePoint",
          "CommunityLeave", "CommunityJoin", "CommunityLike"}},
        {"Sixth", true,
         {"CellDeckUse", "CellDeckEquip", "CellDeckUpgrade", "MessengerGetMessages", "MessengerTake",
          "MessengerTakeAll", "AccountSetComment", "AccountChangeNickname", "DressroomUse", "DressroomSetTitle",
          "DressroomEquip", "StageRoutine", "StageTakeTrophyReward", "ParcelRoutine", "DressroomUse",
          "DressroomSetTitle", "DressroomEquip", "RankOff", "RankRoutine", "RankGetRanking", "RankGetCellTrend",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityGetRanking", "CommunityCreate", "CommunityOff", "CommunityGetMyRequestTicket",
          "CommunityUpdateSendMessagePoint", "CommunityShareCoordi", "CommunityLike", "CommunityLeave",
          "CommunityJoin", "CommunityUpdateSendMessagePoint", "CommunityUpdateSendMessagePoint", "CommunityLeave",
          "CommunitySearchRecommend", "CommunitySearchKeyward", "CommunitySearchOptional", "CommunityOtherDetail",
          "CommunityJoin", "CommunityLike", "CommunityUpdateSendMessagePoint", "CommunityLeave", "CommunityCreate",
          "CommunityUpdateSendMessagePoint", "CommunityUpdateSendMessagePoint", "CommunityUpdateSendMessagePoint",
          "DressroomUse", "DressroomSetTitle", "DressroomEquip", "CommunityShareCoordi"}},
        {"OnlyRanking", false,
         {"AssetLoad", "AccountCreate", "AccountLogin", "RankRoutine"}},
        {"OnlyRaduv", false,
         {"AssetLoad", "AccountCreate", "AccountLogin", "RaduvInitialize", "RaduvPick", "RaduvRoutine"}},
        {"OnlyStage", false,
         {"AssetLoad", "AccountLogin", "StageRoutine", "StageRoutine", "StageRoutine", "StageRoutine", "StageRoutine",
          "StageRoutine", "StageRoutine", "StageRoutine", "StageRoutine", "StageRoutine"}},
        {"OnlyCommunity", false,
         {"AssetLoad", "AccountCreate", "AccountLogin", "MessengerGetMessages", "MessengerTake", "MessengerTakeAll",
          "CommunityCreate", "RankRoutine"}},
        {"OnlyCommunitySnipe", false,
         {"AssetLoad", "AccountCreate", "AccountLogin", "CommunitySearchKeywardSnipe", "CommunityJoinSnipe"}},
    };
    // clang-format on
    std::vector<std::string> names;
    for (const Case& c : cases) {
        names.push_back(c.flow);
        ASSERT_TRUE(bot->SetFlowByName(c.flow)) << c.flow;
        EXPECT_EQ(bot->CurrentStatus(), "SetFlow." + c.flow);
        std::vector<std::string> expected = c.opens ? opening : std::vector<std::string>();
        expected.insert(expected.end(), c.routines.begin(), c.routines.end());
        EXPECT_THAT(NamesOf(bot->Flow()), ElementsAreArray(expected)) << c.flow;
        for (const StressBot::Step& step : bot->Flow()) EXPECT_TRUE(step.routine) << c.flow << ": " << step.name;
    }
    EXPECT_THAT(StressBot::FlowNames(), ElementsAreArray(names));
    EXPECT_FALSE(bot->SetFlowByName("Seventh"));
}
