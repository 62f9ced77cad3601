#include <vector>

#include <gtest/gtest.h>

#include "core/app/build_settings.h"
#include "features/stage/model/token_rules.h"
#include "net/api_code.h"
#include "runtime/system/program_folder.h"
#include "server/remote_class.h"
#include "server/stand_in.h"
#include "tests/server/wire_client.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

/// Every call that the game makes, by remote class, as its table of calls names them. "search" stands for its three
/// forms and "ban" also rejects an applicant.
const std::pair<const char*, std::vector<const char*>> GameCalls[] = {
    {"Account",
     {"changeNickname", "create", "getUserDetail", "login", "putCredential", "setComment", "setTutorialStep"}},
    {"Platform", {"getTimestamp", "updateAccessToken"}},
    {"Coupon", {"use"}},
    {"Invite", {"accept", "getCount", "getLink"}},
    {"Messenger", {"getMessages", "take", "takeAll"}},
    {"Event", {"getStatus", "takeReward"}},
    {"Attendance", {"attend", "getBoard"}},
    {"Achieve", {"getDaily", "getDailyReward", "getLimited", "getLimitedReward", "renewLimited"}},
    {"Stage",
     {"complete", "getLastChapterIndex", "getScores", "getStageStatus", "getTrophyCount", "revive", "start",
      "takeTrophyReward"}},
    {"Rank",
     {"complete", "getCellTrend", "getMyRank", "getPastRankStatus", "getRankStatus", "getRanking", "getTotalSticker",
      "isTakeStickerReward", "seasonOff", "start"}},
    {"Raduv",
     {"complete", "getMusicRank", "getMusicRanking", "getMyRank", "getPastRaduvStatus", "getRaduvStatus",
      "getUserRanking", "getVictoryMusic", "pick", "reset", "revive", "seasonOff", "start"}},
    {"Radadudir",
     {"complete", "getMyRank", "getPastStatistics", "getRanking", "getStatistics", "revive", "seasonOff", "start"}},
    {"CellDeck", {"equip", "fusion", "getCells", "getDecks", "swap", "upgrade", "use"}},
    {"Dressroom", {"equip", "getClothes", "getCoordiBooks", "setTitle", "use"}},
    {"Store", {"getDailyItemSlots", "getPurchaseStatus", "purchase", "purchaseDailyItem"}},
    {"Parcel", {"getBoxes", "getFreeOpenCount", "open", "unpack"}},
    {"Community",
     {"approve", "ban", "create", "demote", "edit", "getActKings", "getGroup", "getGroupRank", "getGroupRanking",
      "getGroupStatistics", "getMembersStatistics", "getMembersUser", "getMyRequestTicket", "getMyStatistics",
      "getMyUser", "getPastSeasons", "getReqeustTicketStatus", "helpTicket", "join", "leave", "like", "promote",
      "search", "seasonOff", "shareCoordi", "takeTicket", "updateSendMessagePoint"}},
};

TEST(CallListTest, TheStandInServesEveryCallOfTheGame) {
    int count = 0;
    for (const auto& [clazz, methods] : GameCalls) {
        for (const char* method : methods) {
            EXPECT_NE(RemoteClass::Find(clazz, method), nullptr) << clazz << "/" << method;
            ++count;
        }
    }
    EXPECT_EQ(count, 111);
    EXPECT_EQ(RemoteClass::Find("Rank", "noSuchCall"), nullptr);
    EXPECT_EQ(RemoteClass::Find("NoSuchClass", "start"), nullptr);
}

/// A new player of the stand-in that serves the packed sample content, over the bare wire.
class LateCallsTest : public EngineTest {
protected:
    std::string NewPlayer(const std::string& nickname) { return SignUp(wire, nickname); }
    Json Call(const std::string& call, const Json& arguments, const std::string& player) {
        return wire.Call(call, arguments, player);
    }
    /// A clearing result of the session, signed as the game signs it.
    std::string SignedStageResult(int64_t session) {
        namespace TokenRules = Model::Service::Content::JWTHelper::TokenRules;
        const auto& settings = Model::Service::BuildSettings::Current();
        const std::string payload = Json::Object({{"iss", "production"}, {"sub", "Stage"}, {"so", session},
                                                  {"s", 41000}, {"mv", Json::Array()}, {"gg", 0}})
                                        .ToString();
        const int64_t window = TokenRules::WindowOf(server.Clock().NowMs(), settings.tokenWindowMs);
        return TokenRules::Sign(R"({"alg":"HS256","typ":"JWT"})", payload,
                                TokenRules::SigningKey(settings.tokenSeed, window));
    }

    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    WireClient wire{server.Address()};
};

TEST_F(LateCallsTest, AChaptersStatusFollowsTheClearedStagesOfEachDifficulty) {
    const std::string player = NewPlayer("진도누보");
    const auto statuses = [&] {
        const Json reply = Call("Stage/getStageStatus", Json::Array({Json::Array({1, 424242})}), player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << reply.ToString();
        return reply["result"];
    };
    Json before = statuses();
    ASSERT_EQ(before.Count(), 3) << before.ToString();
    for (const Json& status : before.Items()) {
        EXPECT_EQ(status["chapterId"], Json(1));
        EXPECT_EQ(status["lastClearStageIdx"], Json(-1));
        EXPECT_EQ(status["allClear"], Json(false));
    }

    // The first Easy stage, played with a result that the stand-in signs itself.
    const Json started = Call("Stage/start", Json::Array({10001}), player);
    ASSERT_EQ(started["status"], Json(ApiCode::SUCCESS)) << started.ToString();
    const int64_t session = started["result"]["objectId"].As<int64_t>();
    const Json completed = Call("Stage/complete", Json::Array({SignedStageResult(session)}), player);
    ASSERT_EQ(completed["status"], Json(ApiCode::SUCCESS)) << completed.ToString();
    const Json after = statuses();
    ASSERT_EQ(after.Count(), 3);
    for (const Json& status : after.Items()) {
        const bool easy = status["stageDifficult"] == Json(0);
        EXPECT_EQ(status["lastClearStageIdx"], Json(easy ? 0 : -1)) << status.ToString();
        EXPECT_EQ(status["allClear"], Json(false));
    }
}

TEST_F(LateCallsTest, TheSeasonStickersAndTheStickerRewardReadThePlayersRecords) {
    const std::string player = NewPlayer("스티커누보");
    const Json owned = Call("Dressroom/getClothes", Json::Array(), player);
    ASSERT_EQ(owned["status"], Json(ApiCode::SUCCESS));
    ASSERT_GT(owned["result"].Count(), 0);
    const int64_t worn = owned["result"][0]["clothesId"].As<int64_t>();
    int64_t other = -1;
    for (int64_t code = 1100001; code <= 1100020 && other < 0; ++code) {
        bool mine = false;
        for (const Json& item : owned["result"].Items()) mine = mine || item["clothesId"].As<int64_t>() == code;
        if (!mine) other = code;
    }
    ASSERT_GT(other, 0);
    const struct {
        int64_t clothes;
        Json answer;
    } rewards[] = {{worn, Json(true)}, {other, Json(false)}};
    for (const auto& reward : rewards) {
        const Json reply = Call("Rank/isTakeStickerReward", Json::Array({reward.clothes}), player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << reward.clothes;
        EXPECT_EQ(reply["result"], reward.answer) << reward.clothes;
    }
    EXPECT_EQ(Call("Rank/isTakeStickerReward", Json::Array({7}), player)["status"], Json(ApiCode::NOT_EXISTS_CLOTHES));

    const Json status = Call("Rank/getRankStatus", Json::Array(), player);
    ASSERT_EQ(status["status"], Json(ApiCode::SUCCESS)) << status.ToString();
    const int64_t season = status["result"]["seasonId"].As<int64_t>();
    // No match played in the season yet.
    const Json none = Call("Rank/getTotalSticker", Json::Array({season}), player);
    EXPECT_EQ(none["status"], Json(ApiCode::SUCCESS));
    EXPECT_EQ(none["result"], Json(0));
    EXPECT_EQ(Call("Rank/getTotalSticker", Json::Array({-5}), player)["status"],
              Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
}

}
}
