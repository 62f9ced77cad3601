#include <functional>
#include <limits>
#include <map>

#include <gmock/gmock.h>

#include "core/app/build_settings.h"
#include "core/app/versions.h"
#include "core/events/global_event_manager.h"
#include "features/player/model/account.h"
#include "features/player/model/obtaining_item.h"
#include "features/player/model/user_item.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/model/token_rules.h"
#include "features/stage/model/trophy_reward.h"
#include "net/except_handler.h"
#include "net/net_time.h"
#include "runtime/system/program_folder.h"
#include "server/season_rules.h"
#include "server/store/holdings.h"
#include "server/store/mailbox.h"
#include "runtime/crypto/crypto.h"
#include "content/domain/type/tutorial_code.h"
#include "server/store/store.h"
#include "tests/features/stage/stage_content.h"
#include "tests/server/sample_content_fixture.h"
#include "tests/server/quiet_host.h"
#include "tests/server/wire_client.h"

namespace Program::Server {
namespace {

using namespace Model::Service::Content;
using Core::ExceptHandler;
using Model::Service::Content::Account;
using OpenType = Model::Domain::Type::OpenType;
namespace TokenRules = JWTHelper::TokenRules;

constexpr int64_t FirstStage = 10001, SecondStage = 10002, NormalFirstStage = 10101, Lesson = 9001;

/// The story's models on the sample content, against the stand-in that plays by the same content.
class StageCallsTest : public SampleContentTest {
protected:
    StageCallsTest() { OpenPlayer(); }

    ~StageCallsTest() override { ClosePlayer(); }

    static void OpenPlayer() {
        Account::Open();
        ObtainingItem::Open();
        UserItem::Open();
    }

    static void ClosePlayer() {
        UserItem::Close();
        ObtainingItem::Close();
        Account::Close();
    }

    Account::HttpResult Run(const std::function<void(Account::CallbackDelegate)>& call) {
        std::optional<Account::HttpResult> result;
        call([&](Account::HttpResult given) { result = given; });
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result.value_or(Account::HttpResult::Unknown);
    }

    /// A new account, signed in through the account service with its saved login.
    void NewPlayer(const std::string& nickname) {
        ASSERT_EQ(Run([&](auto done) { Account::CreateNewAccount(nickname, done); }), Account::HttpResult::Success);
        ASSERT_EQ(Run([](auto done) { Account::Login(nullptr, done); }), Account::HttpResult::Success);
    }

    /// As a restart of the game does: the player's progress and balances afresh, and a new login.
    void SignInAfresh() {
        ClosePlayer();
        OpenPlayer();
        ReopenStageProgress();
        ASSERT_EQ(Run([](auto done) { Account::Login(nullptr, done); }), Account::HttpResult::Success);
    }

    void SyncClock() {
        Core::NetTime::Resync({});
        ASSERT_TRUE(FramesUntil([] { return Core::NetTime::IsSynced(); }));
    }

    StageItem::HttpResult Start(int64_t stage) {
        std::optional<StageItem::HttpResult> result;
        StageItem::HttpStart(stage, [&](StageItem::HttpResult given) { result = given; });
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result.value_or(StageItem::HttpResult::EXCEPT);
    }

    StageItem::HttpResult Complete(int32_t score, const List<double>& values) {
        std::optional<StageItem::HttpResult> result;
        StageItem::HttpComplete(score, values, 0,
                                [&](StageItem::HttpResult given, StageItem::ObtainTransaction) { result = given; });
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result.value_or(StageItem::HttpResult::EXCEPT);
    }

    ChapterItem::HttpResult Await(const std::function<void(ChapterItem::Callback)>& call) {
        std::optional<ChapterItem::HttpResult> result;
        call([&](ChapterItem::HttpResult given) { result = given; });
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result.value_or(ChapterItem::HttpResult::EXCEPT);
    }

};

TEST_F(StageCallsTest, ANewPlayerClearsTheFirstStageAndTheNextOneOpens) {
    NewPlayer("첫무대");
    const int32_t goldBefore = Account::Gold(), ticketsBefore = Account::Ticket();
    SyncClock();
    const Ref<StageItem> first = StageItem::GetData(FirstStage);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->OpenState(), OpenType::Open);
    EXPECT_EQ(StageItem::GetData(SecondStage)->OpenState(), OpenType::Lock);
    // A stage further on is not open yet.
    EXPECT_EQ(Start(SecondStage), StageItem::HttpResult::NO_AVAILABLE_STAGE);

    ASSERT_EQ(Start(FirstStage), StageItem::HttpResult::OK);
    ASSERT_TRUE(StageItem::Session());
    // Score 10500 or more, a combo of 30 or more, but 12 misses where 10 are allowed.
    ASSERT_EQ(Complete(41000, {41000, 35, 12}), StageItem::HttpResult::OK);
    EXPECT_FALSE(StageItem::Session());
    EXPECT_EQ(first->OpenState(), OpenType::Clear);
    EXPECT_EQ(first->MissionClear(), StageItem::AchieveFirst | StageItem::AchieveSecond);
    EXPECT_EQ(first->Score(), 41000);
    EXPECT_EQ(StageItem::GetData(SecondStage)->OpenState(), OpenType::Open);

    // A second play adds the third mission and keeps the better score.
    ASSERT_EQ(Start(FirstStage), StageItem::HttpResult::OK);
    ASSERT_EQ(Complete(30500, {30500, 31, 4}), StageItem::HttpResult::OK);
    EXPECT_EQ(first->MissionClear(), StageItem::AchieveAll);
    EXPECT_EQ(first->Score(), 41000);
    EXPECT_EQ(ChapterItem::TotalTrophyCount(), 1);
    ASSERT_EQ(Start(SecondStage), StageItem::HttpResult::OK);
    EXPECT_EQ(host->dialogs, 0);

    // Two clears of an Easy stage, less the three tickets of the plays, on both sides.
    const int32_t gold = goldBefore + 2 * MapItem::GetClearGoldByDifficult(Stage::DifficultType::Easy);
    EXPECT_EQ(Account::Gold(), gold);
    EXPECT_EQ(Account::Ticket(), ticketsBefore - 3);
    SignInAfresh();
    EXPECT_EQ(Account::Gold(), gold);
    EXPECT_EQ(Account::Ticket(), ticketsBefore - 3);
}

TEST_F(StageCallsTest, AResultRefusedAsStaleIsSignedAgainThenOfferedToThePlayer) {
    NewPlayer("재전송");
    SyncClock();
    ASSERT_EQ(Start(FirstStage), StageItem::HttpResult::OK);
    // The first send and the three retries of the budget, then the player's retry, which one more refusal meets.
    server.Faults().Refuse("Stage/complete", ApiCode::INVALID_GAME_SESSION, 5);
    std::optional<StageItem::HttpResult> result;
    StageItem::HttpComplete(35000, {35000, 0, 0}, 0,
                            [&](StageItem::HttpResult given, StageItem::ObtainTransaction) { result = given; });
    ASSERT_TRUE(FramesUntil([&] { return host->dialogs == 1; }));
    EXPECT_FALSE(result);
    EXPECT_TRUE(StageItem::Session());
    host->last.onResult.CallIfSet(Core::ExceptDialog::Result::Yes);
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, StageItem::HttpResult::OK);
    EXPECT_EQ(host->dialogs, 1);
    EXPECT_EQ(server.CarriedOut("Stage/complete"), 1);
    EXPECT_EQ(StageItem::GetData(FirstStage)->OpenState(), OpenType::Clear);
}

TEST_F(StageCallsTest, AStartThatFailsKeepsNoSessionAndAnUnknownStageSendsNothing) {
    NewPlayer("실패");
    EXPECT_EQ(Start(123456), StageItem::HttpResult::EXCEPT);
    EXPECT_EQ(server.CarriedOut("Stage/start"), 0);
    server.Faults().Refuse("Stage/start", ApiCode::NOT_ENOUGH_TICKET, 1);
    EXPECT_EQ(Start(FirstStage), StageItem::HttpResult::NOT_ENOUGH_TICKET);
    EXPECT_FALSE(StageItem::Session());
    EXPECT_EQ(host->dialogs, 0);
}

TEST_F(StageCallsTest, AfterAFreshLoginTheServersProgressIsTheClients) {
    NewPlayer("이어하기");
    SyncClock();
    for (const auto& [stage, values] : {std::pair{FirstStage, List<double>{50000, 40, 0}},
                                        std::pair{SecondStage, List<double>{100, 0, 99}}}) {
        ASSERT_EQ(Start(stage), StageItem::HttpResult::OK);
        ASSERT_EQ(Complete(static_cast<int32_t>(values[0]), values), StageItem::HttpResult::OK);
    }
    const auto snapshot = [] {
        List<std::tuple<int64_t, OpenType, int32_t, int32_t>> states;
        for (const Ref<StageItem>& item : StageItem::Datas()) {
            states.Add({item->Code(), item->OpenState(), item->MissionClear(), item->Score()});
        }
        return states;
    };
    const auto played = snapshot();

    SignInAfresh();
    EXPECT_EQ(StageItem::GetData(SecondStage)->OpenState(), OpenType::Lock);
    EXPECT_EQ(Await(ChapterItem::HttpGetMyChapterData), ChapterItem::HttpResult::OK);
    EXPECT_EQ(ChapterItem::AccessibleLastChapterNumber(), 1);
    EXPECT_EQ(ChapterItem::GetData(1)->TrophyCount(), 1);
    EXPECT_EQ(Await([](ChapterItem::Callback done) { ChapterItem::HttpGetScoresTogether(1, done); }),
              ChapterItem::HttpResult::OK);
    EXPECT_EQ(snapshot(), played);
    EXPECT_EQ(StageItem::GetData(10003)->OpenState(), OpenType::Open);
    // Once fetched, a chapter is not asked for again.
    EXPECT_EQ(Await([](ChapterItem::Callback done) { ChapterItem::HttpGetScoresTogether(1, done); }),
              ChapterItem::HttpResult::OK);
    EXPECT_EQ(server.CarriedOut("Stage/getScores"), 1);
}

TEST_F(StageCallsTest, ATrophyRewardIsTakenOnceItsTrophiesAreWonAndNotBefore) {
    NewPlayer("트로피");
    SyncClock();
    const auto take = [&](int64_t code) {
        return Await([code](ChapterItem::Callback done) { ChapterItem::HttpTakeTrophyReward(code, done); });
    };
    EXPECT_EQ(take(1), ChapterItem::HttpResult::NO_AVAILABLE_TROPHY_REWARD);
    EXPECT_EQ(host->dialogs, 0);
    EXPECT_EQ(take(999), ChapterItem::HttpResult::NO_AVAILABLE_TROPHY_REWARD);
    EXPECT_EQ(server.CarriedOut("Stage/takeTrophyReward"), 1);

    // Every mission of the first three stages: the three trophies of the first reward.
    for (const int64_t stage : {FirstStage, SecondStage, FirstStage + 2}) {
        ASSERT_EQ(Start(stage), StageItem::HttpResult::OK);
        ASSERT_EQ(Complete(60000, {60000, 99, 0}), StageItem::HttpResult::OK);
    }
    ASSERT_EQ(ChapterItem::TotalTrophyCount(), 3);
    const int32_t gold = Account::Gold();
    EXPECT_EQ(take(2), ChapterItem::HttpResult::NO_AVAILABLE_TROPHY_REWARD);
    ASSERT_EQ(take(1), ChapterItem::HttpResult::OK);
    EXPECT_EQ(Account::Gold(), gold + TrophyReward::GetData(1)->Quantity());
    EXPECT_EQ(Account::LastTrophyRewardId(), 1);
    EXPECT_EQ(ObtainingItem::StackCount(), 1);
    EXPECT_EQ(take(1), ChapterItem::HttpResult::NO_AVAILABLE_TROPHY_REWARD);
    EXPECT_EQ(host->dialogs, 0);
}

/// The result token on the wire: what the stand-in accepts and what it refuses.
class StageTokenTest : public EngineTest {
protected:
    /// A new player's access token.
    std::string NewPlayer(const std::string& nickname) { return SignUp(wire, nickname); }

    int64_t StartPlay(const std::string& player, int64_t stage = Lesson) {
        const Json reply = wire.Call("Stage/start", Json::Array({stage}), player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << reply.ToString();
        return reply["result"]["objectId"].As<int64_t>();
    }

    std::string Token(int64_t session, int64_t window, const std::string& seed = Seed(), int64_t score = 1000,
                      const char* subject = "Stage") {
        const std::string payload = Json::Object({{"iss", "production"}, {"sub", subject}, {"so", session},
                                                  {"s", score}, {"mv", Json::Array()}, {"gg", 0}})
                                        .ToString();
        std::string key = TokenRules::SigningKey(seed, window);
        return TokenRules::Sign(R"({"alg":"HS256","typ":"JWT"})", payload, key);
    }

    int64_t Window() {
        return TokenRules::WindowOf(server.Clock().NowMs(), Model::Service::BuildSettings::Current().tokenWindowMs);
    }

    Json Complete(const std::string& player, const std::string& token) {
        return wire.Call("Stage/complete", Json::Array({token}), player)["status"];
    }

    static std::string Seed() { return Model::Service::BuildSettings::Current().tokenSeed; }

    const std::filesystem::path folder = TempFolder();
    StandIn server{{.dataFolder = folder / "data", .contentFolder = ProgramFolder() / "content"}};
    WireClient wire{server.Address()};
};

TEST_F(StageTokenTest, AForgedOrForeignTokenIsRefusedAndAGoodOneCountsOnce) {
    const std::string player = NewPlayer("토큰");
    const int64_t session = StartPlay(player);

    std::string forged = Token(session, Window());
    const size_t payloadAt = forged.find('.') + 1;
    forged[payloadAt + 4] = forged[payloadAt + 4] == 'A' ? 'B' : 'A';
    for (const std::string& refused :
         {forged, Token(session, Window(), Seed() + "x"), Token(session, Window() - 2), std::string("a.b.c"),
          Token(session, Window()).substr(0, 40), Token(session, Window(), Seed(), int64_t{1} << 40),
          Token(session, Window(), Seed(), 1000, "Rank")}) {
        EXPECT_EQ(Complete(player, refused), Json(ApiCode::INVALID_GAME_SESSION)) << refused;
    }

    // Signed in the window before, as a play that ends just after the turn is.
    const std::string good = Token(session, Window() - 1);
    EXPECT_EQ(Complete(player, good), Json(ApiCode::SUCCESS));
    EXPECT_EQ(Complete(player, good), Json(ApiCode::NOT_EXISTS_GAME_SESSION));
}

TEST_F(StageTokenTest, EachFirstClearWinsItsChaptersTimedBoxWhileASlotIsFree) {
    const std::string player = NewPlayer("상자");
    const auto boxes = [&] { return wire.Call("Parcel/getBoxes", Json::Array(), player)["result"]; };
    // The lesson belongs to no chapter and wins nothing.
    EXPECT_EQ(Complete(player, Token(StartPlay(player), Window())), Json(ApiCode::SUCCESS));
    EXPECT_EQ(boxes().Count(), 0);

    EXPECT_EQ(Complete(player, Token(StartPlay(player, FirstStage), Window())), Json(ApiCode::SUCCESS));
    ASSERT_EQ(boxes().Count(), 1);
    EXPECT_EQ(boxes()[0]["boxId"], Json(3)) << boxes().ToString();
    // A stage cleared again wins no second box.
    EXPECT_EQ(Complete(player, Token(StartPlay(player, FirstStage), Window())), Json(ApiCode::SUCCESS));
    EXPECT_EQ(boxes().Count(), 1);

    // The next four stages fill the other three slots; the last finds none free.
    for (int64_t stage = SecondStage; stage <= FirstStage + 4; ++stage) {
        EXPECT_EQ(Complete(player, Token(StartPlay(player, stage), Window())), Json(ApiCode::SUCCESS)) << stage;
    }
    EXPECT_EQ(boxes().Count(), 4);
}

TEST_F(StageTokenTest, AnotherPlayersSessionAndAReplacedPlayAreRefused) {
    const std::string first = NewPlayer("첫째"), second = NewPlayer("둘째");
    const int64_t theirs = StartPlay(first);
    EXPECT_EQ(Complete(second, Token(theirs, Window())), Json(ApiCode::NOT_EXISTS_GAME_SESSION));

    // A lost play makes no call, so a new start replaces it.
    const int64_t replaced = StartPlay(second);
    const int64_t current = StartPlay(second);
    EXPECT_EQ(Complete(second, Token(replaced, Window())), Json(ApiCode::NOT_EXISTS_GAME_SESSION));
    EXPECT_EQ(Complete(second, Token(current, Window())), Json(ApiCode::SUCCESS));
    EXPECT_EQ(Complete(first, Token(theirs, Window())), Json(ApiCode::SUCCESS));
}

// Starts of the free lesson cost nothing: a play that a new start replaced can never be completed, and is let go.
TEST_F(StageTokenTest, StartsNeverCompletedLeaveOnlyTheLatestPlayBehind) {
    const std::string player = NewPlayer("연습벌레");
    const auto plays = [&] {
        return server.Store().InTransaction([](Database& db) {
            Statement count = db.Prepare("SELECT COUNT(*), COALESCE(SUM(open), 0) FROM stage_sessions");
            count.Step();
            return std::pair{count.Integer(0), count.Integer(1)};
        });
    };
    for (int start = 0; start < 30; ++start) StartPlay(player);
    EXPECT_EQ(plays(), (std::pair<int64_t, int64_t>{1, 1}));
    const int64_t last = StartPlay(player);
    EXPECT_EQ(Complete(player, Token(last, Window())), Json(ApiCode::SUCCESS));
    for (int start = 0; start < 30; ++start) StartPlay(player);
    // The completed play, and the latest.
    EXPECT_EQ(plays(), (std::pair<int64_t, int64_t>{2, 1}));
}

TEST_F(StageTokenTest, ASecondChanceNeedsAnOpenPlayAndCostsCash) {
    const std::string player = NewPlayer("부활");
    EXPECT_EQ(wire.Call("Stage/revive", Json::Array(), player)["status"], Json(ApiCode::NOT_EXISTS_GAME_SESSION));
    StartPlay(player);
    const Json revived = wire.Call("Stage/revive", Json::Array(), player);
    ASSERT_EQ(revived["status"], Json(ApiCode::SUCCESS));
    const Json spent = revived["spms"][0]["params"][0];
    EXPECT_EQ(spent["itemId"], Json(2));
    EXPECT_EQ(spent["quantity"], Json(-10));
    // The small gift that the continue panel promises comes with it: the configuration shows gold.
    const Json gift = revived["spms"][0]["params"][1];
    EXPECT_EQ(gift["itemId"], Json(1));
    EXPECT_GT(gift["quantity"].As<int32_t>(), 0);
}

TEST_F(StageTokenTest, SecondChancesOfTheSeasonModesCostCashToo) {
    const std::string player = NewPlayer("시즌부활");
    ASSERT_EQ(wire.Call("Raduv/pick", Json::Array({int64_t{1}, int64_t{1}}), player)["status"],
              Json(ApiCode::SUCCESS));
    ASSERT_EQ(wire.Call("Raduv/start", Json::Array({0}), player)["status"], Json(ApiCode::SUCCESS));
    ASSERT_EQ(wire.Call("Radadudir/start", Json::Array({int64_t{1}}), player)["status"], Json(ApiCode::SUCCESS));
    for (const char* call : {"Raduv/revive", "Radadudir/revive"}) {
        SCOPED_TRACE(call);
        const Json revived = wire.Call(call, Json::Array(), player);
        ASSERT_EQ(revived["status"], Json(ApiCode::SUCCESS));
        EXPECT_EQ(revived["spms"][0]["params"][0]["itemId"], Json(2));
        EXPECT_EQ(revived["spms"][0]["params"][0]["quantity"], Json(-10));
    }
}

// A play has the second chances that the continue panel offers, STAGE_CONTINUE_COUNT of them (one in the sample); one
// more is refused and takes nothing, and the next play has its own.
TEST_F(StageTokenTest, APlayHasNoMoreSecondChancesThanThePanelOffers) {
    const std::string nickname = "한번만";
    const std::string player = NewPlayer(nickname);
    const auto cash = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT cash FROM users WHERE nickname = ?");
            row.Bind(1, nickname).Step();
            return row.Integer(0);
        });
    };
    ASSERT_EQ(server.Rules().stageContinueCount, 1);
    // Cash for every second chance that is offered.
    server.Store().InTransaction([&](Database& db) {
        db.Prepare("UPDATE users SET cash = 1000 WHERE nickname = ?").Bind(1, nickname).Run();
    });
    ASSERT_EQ(wire.Call("Raduv/pick", Json::Array({int64_t{1}, int64_t{1}}), player)["status"], Json(ApiCode::SUCCESS));
    const struct {
        const char* mode;
        std::function<void()> start;
    } modes[] = {
        {"Stage", [&] { StartPlay(player); }},
        {"Raduv", [&] { ASSERT_EQ(wire.Call("Raduv/start", Json::Array({0}), player)["status"], Json(ApiCode::SUCCESS)); }},
        {"Radadudir",
         [&] {
             ASSERT_EQ(wire.Call("Radadudir/start", Json::Array({int64_t{1}}), player)["status"], Json(ApiCode::SUCCESS));
         }},
    };
    for (const auto& [mode, start] : modes) {
        SCOPED_TRACE(mode);
        const std::string call = std::string(mode) + "/revive";
        for (int play = 0; play < 2; ++play) {
            start();
            EXPECT_EQ(wire.Call(call, Json::Array(), player)["status"].As<int32_t>(), ApiCode::SUCCESS);
            const int64_t before = cash();
            const Json refused = wire.Call(call, Json::Array(), player);
            EXPECT_EQ(refused["status"].As<int32_t>(), ApiCode::INVALID_GAME_SESSION) << refused.ToString();
            EXPECT_EQ(cash(), before);
        }
    }
}

// The lesson costs no ticket, so only its first clear pays; a chapter's stage, which costs one, pays every time.
TEST_F(StageTokenTest, TheFreeLessonPaysItsClearGoldOnce) {
    const std::string player = NewPlayer("레슨");
    const auto gold = [&](int64_t stage) {
        const Json reply = wire.Call("Stage/complete", Json::Array({Token(StartPlay(player, stage), Window())}), player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << reply.ToString();
        int64_t paid = 0;
        for (const Json& spm : reply["spms"].Items()) {
            for (const Json& record : spm["params"].Items()) {
                if (record["itemId"] == Json(1)) paid += record["quantity"].As<int64_t>();
            }
        }
        return paid;
    };
    EXPECT_GT(gold(Lesson), 0);
    for (int again = 0; again < 3; ++again) EXPECT_EQ(gold(Lesson), 0) << again;
    const int64_t first = gold(FirstStage);
    EXPECT_GT(first, 0);
    EXPECT_EQ(gold(FirstStage), first);
}

// A play counts for its day, or its season, while that lasts: once it has ended others may have settled it, and a
// late result would take the places that they were rewarded for. It is refused as a ranked match of an ended season,
// and so is a second chance for it, before its cash is taken.
TEST_F(StageTokenTest, AResultOrASecondChanceOfADayOrASeasonThatHasEndedIsRefused) {
    constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
    const Json login = wire.Call("Account/create", Json::Array({"늦은결과"}))["result"];
    // A token lasts a day, so the player signs in again after each wait, as the game does.
    const auto signIn = [&] {
        return PushedToken(
            wire.Call("Account/login", Json::Array({login["provider"], login["id"], login["password"], 0, 1})));
    };
    std::string player = signIn();
    ASSERT_EQ(wire.Call("Raduv/pick", Json::Array({int64_t{1}, int64_t{1}}), player)["status"],
              Json(ApiCode::SUCCESS));
    const Json streamed = wire.Call("Raduv/start", Json::Array({2}), player);
    const Json concert = wire.Call("Radadudir/start", Json::Array({int64_t{1}}), player);
    ASSERT_EQ(streamed["status"], Json(ApiCode::SUCCESS));
    ASSERT_EQ(concert["status"], Json(ApiCode::SUCCESS));
    const auto points = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare(
                "SELECT (SELECT COALESCE(SUM(point), 0) FROM raduv_status WHERE user_id = u.id), "
                "(SELECT COALESCE(SUM(score1 + score2 + score3 + score4), 0) FROM radadudir_status WHERE user_id = u.id) "
                "FROM users u WHERE nickname = '늦은결과'");
            row.Step();
            return std::pair(row.Integer(0), row.Integer(1));
        });
    };
    const auto cash = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT cash FROM users WHERE nickname = '늦은결과'");
            row.Step();
            return row.Integer(0);
        });
    };
    const auto revive = [&](const char* mode) {
        const Json reply = wire.Call(std::string(mode) + "/revive", Json::Array(), player);
        EXPECT_FALSE(reply.Has("spms") && reply["spms"].Count() > 0) << reply.ToString();
        return reply["status"];
    };
    const auto complete = [&](const char* mode, const Json& started) {
        return wire.Call(std::string(mode) + "/complete",
                         Json::Array({Token(started["result"]["objectId"].As<int64_t>(), Window(), Seed(), Largest,
                                            mode)}),
                         player)["status"];
    };

    // Past the game's midnight the streaming day is over.
    const int64_t day = server.Rules().Day(server.Clock().NowMs());
    while (server.Rules().Day(server.Clock().NowMs()) == day) server.Clock().Advance(TimeSpan::FromHours(1));
    player = signIn();
    const int64_t cashBefore = cash();
    EXPECT_EQ(revive("Raduv"), Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
    EXPECT_EQ(cash(), cashBefore);
    EXPECT_EQ(complete("Raduv", streamed), Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
    EXPECT_EQ(points(), std::pair(int64_t{0}, int64_t{0}));

    const auto season = server.Rules().seasons->Concert(concert["result"]["seasonId"].As<int64_t>());
    ASSERT_TRUE(season);
    if (season->endAt > server.Clock().NowMs()) {
        server.Clock().Advance(TimeSpan::FromMilliseconds(season->endAt - server.Clock().NowMs()));
    }
    player = signIn();
    EXPECT_EQ(revive("Radadudir"), Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
    EXPECT_EQ(cash(), cashBefore);
    EXPECT_EQ(complete("Radadudir", concert), Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
    EXPECT_EQ(points(), std::pair(int64_t{0}, int64_t{0}));
    // Refused, not dropped: a resend is refused alike.
    EXPECT_EQ(complete("Radadudir", concert), Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
}

// The cell trend counts, for each cell, the entrants whose last match of the season was played with it: a deck changed
// after a match counts from the next match on.
TEST_F(StageTokenTest, TheCellTrendCountsTheDecksThatTheMatchesWerePlayedWith) {
    const std::string player = NewPlayer("셀유행");
    const auto playMatch = [&] {
        const Json started = wire.Call("Rank/start", Json::Array(), player);
        ASSERT_EQ(started["status"], Json(ApiCode::SUCCESS)) << started.ToString();
        const Json done = wire.Call(
            "Rank/complete",
            Json::Array({Token(started["result"]["objectId"].As<int64_t>(), Window(), Seed(), 1000, "Rank")}), player);
        ASSERT_EQ(done["status"], Json(ApiCode::SUCCESS)) << done.ToString();
    };
    const auto trend = [&] {
        std::map<int64_t, double> rates;
        const Json reply = wire.Call("Rank/getCellTrend", Json::Array({0, 100}), player);
        for (const Json& row : reply["result"].Items()) {
            rates[row["cellId"].As<int64_t>()] = row["rate"].As<double>();
        }
        return rates;
    };
    // What every entrant's equipped deck gives now.
    const auto fromDecks = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement entrants = db.Prepare("SELECT COUNT(*) FROM rank_status WHERE played = 1");
            entrants.Step();
            const double count = static_cast<double>(entrants.Integer(0));
            Statement rows = db.Prepare(
                "SELECT cells.cell_code, COUNT(*) FROM rank_status "
                "JOIN decks ON decks.user_id = rank_status.user_id AND decks.equip = 1 "
                "JOIN cells ON cells.user_id = rank_status.user_id AND "
                "cells.id IN (decks.slot1, decks.slot2, decks.slot3, decks.slot4) "
                "WHERE rank_status.played = 1 GROUP BY cells.cell_code");
            std::map<int64_t, double> rates;
            while (rows.Step()) rates[rows.Integer(0)] = static_cast<double>(rows.Integer(1)) / count;
            return rates;
        });
    };
    const auto deck = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare(
                "SELECT cells.id, cells.cell_code FROM users JOIN decks ON decks.user_id = users.id AND decks.equip = 1 "
                "JOIN cells ON cells.id = decks.slot1 WHERE users.nickname = '셀유행'");
            EXPECT_TRUE(row.Step());
            return std::pair(row.Integer(0), row.Integer(1));
        });
    };

    playMatch();
    const std::map<int64_t, double> first = trend();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, fromDecks());

    // The player's first slot takes a cell that no deck holds yet.
    const auto [slotCell, slotCode] = deck();
    server.Store().InTransaction([&](Database& db) {
        db.Prepare("INSERT INTO cells (user_id, cell_code, level, count) SELECT user_id, cell_code + 100000, 1, 1 "
                   "FROM cells WHERE id = ?")
            .Bind(1, slotCell)
            .Run();
        db.Prepare("UPDATE decks SET slot1 = ? WHERE equip = 1 AND slot1 = ?").BindAll(db.LastInsertId(), slotCell).Run();
    });
    EXPECT_EQ(trend(), first);
    playMatch();
    EXPECT_EQ(trend(), fromDecks());
    EXPECT_EQ(trend().count(slotCode + 100000), 1u);
}

// A club's points for stages count each stage that a member clears for the first time: the free lesson, played
// again and again, would credit them without end.
TEST_F(StageTokenTest, AClubIsCreditedOnceForEachStageThatAMemberFirstClears) {
    const std::string player = NewPlayer("클럽레슨");
    const Json club = wire.Call("Community/create", Json::Array({"레슨클럽", 3, "소개", 0, 1}), player);
    ASSERT_EQ(club["status"], Json(ApiCode::SUCCESS)) << club.ToString();
    const auto points = [&] {
        return server.Store().InTransaction([&](Database& db) {
            Statement row = db.Prepare("SELECT COALESCE(SUM(gaming), 0) FROM club_points WHERE user_id = "
                                       "(SELECT id FROM users WHERE nickname = '클럽레슨')");
            row.Step();
            return row.Integer(0);
        });
    };
    const auto clear = [&](int64_t stage) {
        EXPECT_EQ(Complete(player, Token(StartPlay(player, stage), Window())), Json(ApiCode::SUCCESS)) << stage;
        return points();
    };
    const int64_t once = clear(Lesson);
    EXPECT_GT(once, 0);
    for (int again = 0; again < 3; ++again) EXPECT_EQ(clear(Lesson), once) << again;
    EXPECT_EQ(clear(FirstStage), 2 * once);
    EXPECT_EQ(clear(FirstStage), 2 * once);
}

/// The numbers that the store keeps for a player, set as a long run of plays or gifts left them.
class StoredNumbersTest : public StageTokenTest {
protected:
    static constexpr int64_t Song = 1;
    static constexpr int32_t Largest = std::numeric_limits<int32_t>::max();

    int64_t Rows() {
        return server.Store().InTransaction([](Database& db) {
            Statement row = db.Prepare("SELECT COUNT(*) FROM raduv_status");
            row.Step();
            return row.Integer(0);
        });
    }

    Json Result(const std::string& player, const std::string& call, const Json& arguments) {
        const Json reply = wire.Call(call, arguments, player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << call << " " << reply.ToString();
        return reply["result"];
    }
};

TEST_F(StoredNumbersTest, PointsStopAtTheLargestThatTheRecordsHold) {
    const std::string player = NewPlayer("스밍왕");
    Result(player, "Raduv/pick", Json::Array({int64_t{1}, Song}));
    // Ten thousand plays of the largest score, less a little.
    server.Store().InTransaction([](Database& db) {
        db.Prepare("UPDATE raduv_status SET point = ? WHERE music_id = ? AND user_id = "
                   "(SELECT id FROM users WHERE nickname = '스밍왕')")
            .BindAll(int64_t{Largest} - 1000, Song)
            .Run();
    });
    const int64_t session = Result(player, "Raduv/start", Json::Array({2}))["objectId"].As<int64_t>();
    Result(player, "Raduv/complete", Json::Array({Token(session, Window(), Seed(), Largest, "Raduv")}));

    EXPECT_EQ(Result(player, "Raduv/getRaduvStatus", Json::Array())["point"], Json(Largest));
    const Json fans = Result(player, "Raduv/getUserRanking", Json::Array({Song, 0, 1}));
    ASSERT_EQ(fans.Count(), 1);
    EXPECT_EQ(fans[0]["point"], Json(Largest));
    EXPECT_EQ(fans[0]["user"]["nickname"], Json("스밍왕"));
    // The song's sum with its made-up fans stops there too, and stays first.
    const Json chart = Result(player, "Raduv/getMusicRanking", Json::Array({0, 1}));
    ASSERT_EQ(chart.Count(), 1);
    EXPECT_EQ(chart[0]["musicId"], Json(Song));
    EXPECT_EQ(chart[0]["point"], Json(Largest));
    EXPECT_EQ(Result(player, "Raduv/getMusicRank", Json::Array({Song}))[2], Json(Largest));
}

// A gain that the player's record cannot hold is refused before anything is paid or consumed: the buy keeps its
// price, the mail stays to be taken, the play stays open, the lesson's step waits with its gold.
TEST_F(StoredNumbersTest, AGainPastTheLargestIsRefusedWithNothingPaidOrTaken) {
    constexpr int64_t GoldForCash = 1500001, Cell = 200001, WelcomeBundle = 20, Gold = 1;
    struct Holding {
        int64_t gold, cash, ticket, copies, messages;
        auto operator<=>(const Holding&) const = default;
    };
    struct Case {
        const char* name;
        /// Only a buy tells of the shop's limit: a letter, a play or a lesson reached none.
        int32_t refusal;
        /// The balance that the gain meets: the cell's copies for a cell, else the gold.
        int64_t held;
        /// The letter waiting in the mailbox, if any: its item and quantity.
        int64_t letterItem;
        int32_t letterQuantity;
        std::function<Json(const std::string& player, int64_t letter)> call;
    };
    const Case cases[] = {
        {"a buy", ApiCode::PURCHASE_COUNT_LIMIT_REACHED, Largest - 10, 0, 0,
         [&](const std::string& player, int64_t) {
             return wire.Call("Store/purchase", Json::Array({GoldForCash, 0}), player);
         }},
        {"a mail's gold", ApiCode::BAD_REQUEST, Largest - 10, Gold, 1000,
         [&](const std::string& player, int64_t letter) {
             return wire.Call("Messenger/take", Json::Array({letter}), player);
         }},
        {"a package", ApiCode::BAD_REQUEST, Largest - 10, WelcomeBundle, 1,
         [&](const std::string& player, int64_t letter) {
             return wire.Call("Messenger/take", Json::Array({letter}), player);
         }},
        {"a cell's copies", ApiCode::BAD_REQUEST, Largest, Cell, 1,
         [&](const std::string& player, int64_t letter) {
             return wire.Call("Messenger/take", Json::Array({letter}), player);
         }},
        {"the lesson's gold", ApiCode::BAD_REQUEST, Largest, 0, 0,
         [&](const std::string& player, int64_t) {
             return wire.Call("Stage/complete", Json::Array({Token(StartPlay(player), Window())}), player);
         }},
        {"the lesson's box", ApiCode::BAD_REQUEST, Largest, 0, 0,
         [&](const std::string& player, int64_t) {
             return wire.Call("Account/setTutorialStep",
                              Json::Array({static_cast<int32_t>(Model::Domain::Type::TutorialCode::OPEN_CELL_PACK)}),
                              player);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string player = NewPlayer(std::string("부자") + std::to_string(&c - cases));
        const auto read = [&] {
            return server.Store().InTransaction([&](Database& db) {
                Statement row = db.Prepare(
                    "SELECT u.gold, u.cash, u.ticket, (SELECT count FROM cells WHERE user_id = u.id AND cell_code = ?), "
                    "(SELECT COUNT(*) FROM messages WHERE user_id = u.id AND taken = 0) FROM users u "
                    "WHERE u.id = (SELECT user_id FROM tokens WHERE token_hash = ?)");
                row.BindAll(Cell, Crypto::ToHex(Crypto::Sha256(player))).Step();
                return Holding{row.Integer(0), row.Integer(1), row.Integer(2), row.Integer(3), row.Integer(4)};
            });
        };
        const int64_t letter = server.Store().InTransaction([&](Database& db) {
            Statement id = db.Prepare("SELECT user_id FROM tokens WHERE token_hash = ?");
            id.Bind(1, Crypto::ToHex(Crypto::Sha256(player))).Step();
            const int64_t self = id.Integer(0);
            Holdings::Give(db, server.Rules(), self, Cell, 1, Holdings::TagType::EARN_ITEM_FROM_MESSAGE);
            db.Prepare("UPDATE users SET gold = ? WHERE id = ?").BindAll(c.letterItem == Cell ? 0 : c.held, self).Run();
            db.Prepare("UPDATE cells SET count = ? WHERE user_id = ? AND cell_code = ?")
                .BindAll(c.letterItem == Cell ? c.held : int64_t{1}, self, Cell)
                .Run();
            // Only the letter of the case waits: the welcome's cash is taken out of the way.
            db.Prepare("UPDATE messages SET taken = 1 WHERE user_id = ?").Bind(1, self).Run();
            if (!c.letterItem) return int64_t{0};
            return Mailbox::Send(db, self, {.subject = 1, .itemId = c.letterItem, .quantity = c.letterQuantity});
        });
        const Holding before = read();
        EXPECT_EQ(c.call(player, letter)["status"], Json(c.refusal)) << c.name;
        EXPECT_EQ(read(), before);
    }
}

TEST_F(StoredNumbersTest, AWinningSongIsOfTheLastWeekAndNeverOfADayBeforeTheFirst) {
    const std::string player = NewPlayer("어제노래");
    // Yesterday's made-up fans had a song.
    EXPECT_GT(Result(player, "Raduv/getVictoryMusic", Json::Array({1})).As<int64_t>(), 0);
    const int64_t rows = Rows();
    for (const int32_t daysAgo : {-1, 8, 20000, std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(wire.Call("Raduv/getVictoryMusic", Json::Array({daysAgo}), player)["status"],
                  Json(ApiCode::BAD_REQUEST)) << daysAgo;
    }
    EXPECT_EQ(Rows(), rows);
    // Back to the third day of the calendar, whose days count from 1970.
    server.Clock().Advance(TimeSpan::FromMilliseconds(-server.Clock().NowMs()) + TimeSpan::FromHours(60));
    EXPECT_EQ(wire.Call("Raduv/getVictoryMusic", Json::Array({3}), player)["status"],
              Json(ApiCode::NO_AVAILABLE_ONGOING_SEASON));
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(wire.Call("Raduv/getVictoryMusic", Json::Array({2}), player)["status"], Json(ApiCode::SUCCESS));
}

// The boards refuse a negative page as the club pages do, rather than answer an empty one.
TEST_F(StoredNumbersTest, ANegativePageOfABoardIsRefused) {
    const std::string player = NewPlayer("음수쪽");
    struct Case {
        const char* call;
        Json arguments;
    };
    const Case cases[] = {
        {"Rank/getRanking", Json::Array({-1, 20})},           {"Rank/getRanking", Json::Array({0, -1})},
        {"Rank/getCellTrend", Json::Array({-20, 10})},        {"Raduv/getMusicRanking", Json::Array({-1, 20})},
        {"Raduv/getMusicRanking", Json::Array({0, -5})},      {"Raduv/getUserRanking", Json::Array({Song, -1, 20})},
        {"Raduv/getUserRanking", Json::Array({Song, 0, -1})}, {"Radadudir/getRanking", Json::Array({-1, 20})},
        {"Radadudir/getRanking", Json::Array({0, std::numeric_limits<int32_t>::min()})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wire.Call(c.call, c.arguments, player)["status"], Json(ApiCode::BAD_REQUEST))
            << c.call << " " << c.arguments.ToString();
    }
}

// A page longer than any that the game asks for (50 rows, in the sample's configuration) is cut to that, so that no
// call reads a board whole; a shorter one is what it asks.
TEST_F(StoredNumbersTest, APageOfABoardIsNoLongerThanTheGameAsks) {
    const std::string player = NewPlayer("긴쪽");
    const auto rows = [&](const char* call, Json arguments) {
        const Json reply = wire.Call(call, arguments, player);
        EXPECT_EQ(reply["status"], Json(ApiCode::SUCCESS)) << call << " " << reply.ToString();
        return reply["result"].Count();
    };
    constexpr int32_t Longest = std::numeric_limits<int32_t>::max();
    for (const char* call : {"Rank/getRanking", "Radadudir/getRanking"}) {
        SCOPED_TRACE(call);
        EXPECT_EQ(rows(call, Json::Array({0, 20})), 20);
        EXPECT_EQ(rows(call, Json::Array({0, 51})), 50);
        EXPECT_EQ(rows(call, Json::Array({10, Longest})), 50);
    }
    EXPECT_LE(rows("Community/getGroupRanking", Json::Array({0, Longest})), 50);
    EXPECT_LE(rows("Raduv/getUserRanking", Json::Array({Song, 0, Longest})), 50);
}

TEST_F(StageTokenTest, AStageOutOfReachOrWithoutTicketsIsNotStarted) {
    const std::string player = NewPlayer("티켓");
    EXPECT_EQ(wire.Call("Stage/start", Json::Array({NormalFirstStage + 1}), player)["status"],
              Json(ApiCode::NO_AVAILABLE_STAGE));
    EXPECT_EQ(wire.Call("Stage/start", Json::Array({int64_t{123456}}), player)["status"],
              Json(ApiCode::NO_AVAILABLE_STAGE));
    for (int play = 0; play < 10; ++play) StartPlay(player, NormalFirstStage);
    EXPECT_EQ(wire.Call("Stage/start", Json::Array({FirstStage}), player)["status"], Json(ApiCode::NOT_ENOUGH_TICKET));
    // The lesson costs nothing.
    StartPlay(player, Lesson);
}

// The season modes' briefings ask for a ticket before they start, and the streaming one shows it on its start: each
// play takes one, and without one none starts.
TEST_F(StageTokenTest, ASeasonModesPlayCostsATicketAndWithoutOneIsNotStarted) {
    const struct {
        const char* nickname;
        const char* call;
        Json arguments;
    } modes[] = {
        {"응원티켓", "Raduv/start", Json::Array({0})},
        {"콘서트티켓", "Radadudir/start", Json::Array({int64_t{1}})},
    };
    for (const auto& [nickname, call, arguments] : modes) {
        SCOPED_TRACE(call);
        const std::string player = NewPlayer(nickname);
        ASSERT_EQ(wire.Call("Raduv/pick", Json::Array({int64_t{1}, int64_t{1}}), player)["status"],
                  Json(ApiCode::SUCCESS));
        const auto tickets = [&] {
            return server.Store().InTransaction([&](Database& db) {
                Statement row = db.Prepare("SELECT ticket FROM users WHERE nickname = ?");
                row.Bind(1, std::string(nickname)).Step();
                return row.Integer(0);
            });
        };
        const int64_t before = tickets();
        ASSERT_GT(before, 0);
        for (int64_t play = 1; play <= before; ++play) {
            const Json started = wire.Call(call, arguments, player);
            ASSERT_EQ(started["status"], Json(ApiCode::SUCCESS)) << play;
            // The reply carries what it took, which the game applies to the counter that it shows.
            EXPECT_EQ(started["spms"][0]["params"][0]["itemId"], Json(3));
            EXPECT_EQ(started["spms"][0]["params"][0]["quantity"], Json(-1));
            EXPECT_EQ(tickets(), before - play);
        }
        EXPECT_EQ(wire.Call(call, arguments, player)["status"], Json(ApiCode::NOT_ENOUGH_TICKET));
        EXPECT_EQ(tickets(), 0);
    }
}

}
}
