/*
 * Runs the sign-in chain against a local server and checks the step names it reports, its verdict
 * and what it asked of the server. Login starts the chain and runs the game until the verdict
 * arrives; the names are then compared with the list for a player in a club or in none. Signing in
 * again within a test takes a logout or a restart first, because a signed-in player is turned
 * away.
 */
#include "features/title_lobby/model/login_helper.h"

#include <gtest/gtest.h>

#include "content/pipeline/asset.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_item.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "net/api_code.h"
#include "net/net_stat.h"
#include "tests/driver/local_server_hook.h"
#include "tests/server/wire_client.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Model::Service::Content {
namespace {

/// What one chain reported: the names of its steps, as the status line hears them, and its verdict.
struct Outcome : Object {
    List<std::string> names;
    // Empty until the verdict arrives, which is what Login waits on. The first flag is success,
    // the second tells a restricted account: a ban gives {false, true}, an unknown player {false,
    // false}.
    std::optional<std::pair<bool, bool>> result;
};

// Compared whole, so a step added, dropped or moved has to be entered here too. The empty name at
// the end closes a chain, also one that is refused early.
const List<std::string> NotJoinedSteps = {
    "Account.Login",
    "Account.GetUserDetail",
    "Cell.GetCells",
    "Cell.GetDecks",
    "Cell.AttachDeck",
    "Load.LocalCache_Rank",
    "Rank.ForceLose",
    "Rank.GetPastRankStatus",
    "Rank.GetRankStatus",
    "Rank.GetMyrank",
    "Rank.OnGoingData",
    "Community.GetMyUser",
    "Community.GetGroup - not joined",
    "Community.GetPastSeasons - not joined",
    "Community.Update - not joined",
    "Community.LoadActHistory",
    "Community.ClearActHistory",
    "Clothes.GetOwnedClothesList",
    "Clothes.GetclothesSlotList",
    "Clothes.ClearBelongOtherClothesSlot",
    "ParcelBox.GetBoxes",
    "Load.LocalCaches",
    "BuffItem.GetFreeOpenCount",
    "Chapter.GetMyChapterData",
    "Chapter.GetScoresTogether",
    "",
};

/// A club member's chain: the club is read, its past seasons and its record fetched, and its history kept.
List<std::string> JoinedSteps() {
    List<std::string> steps = NotJoinedSteps;
    // Cuts the 13-character suffix from the copy: "Community.Update - not joined" goes from 29
    // characters to the 16 of "Community.Update". Deriving the list keeps the order of both in
    // step.
    for (std::string& name : steps) {
        if (name.ends_with(" - not joined")) name.resize(name.size() - std::string_view(" - not joined").size());
    }
    return steps;
}

/// The whole game against the stand-in, with the content downloaded as the title downloads it, on a day of the
/// sample's ranked seasons.
class LoginHelperTest : public AppTest {
protected:
    LoginHelperTest() : server(Driver::LocalServer(game)) {
        // Advancing by the difference puts the clock at 03:00 on 2 February 2026 whatever it read
        // before, and does so before the app starts.
        game.Time().Advance(DateTime(2026, 2, 2, 3) - Clock::UtcNow());
        Start();
        Download();
    }

    /// The content, as the title downloads it.
    void Download() {
        Core::NetStat::Start();
        // The callback gives the reason for waiting, and an empty string ends the wait. The
        // download starts after the network check is done.
        game.WaitWhile([] { return Core::NetStat::IsDone() ? "" : "the network check runs"; });
        Asset::Start(true);
        game.WaitWhile([] { return Asset::IsDone() ? "" : "the content is downloading"; });
        EXPECT_TRUE(Asset::IsSucceed());
    }

    void CreateAccount(const std::string& nickname) {
        std::optional<Account::HttpResult> created;
        Account::CreateNewAccount(nickname, [&created](Account::HttpResult result) { created = result; });
        game.WaitWhile([&] { return created ? "" : "no account yet"; });
        ASSERT_EQ(created, Account::HttpResult::Success);
    }

    Ref<Outcome> Login() {
        // Shared with the callbacks, which hold their own reference, so the outcome lives as long
        // as they may still write to it.
        const auto outcome = MakeRef<Outcome>();
        LoginHelper::TryLogin(
            nullptr, [outcome](const std::string& name) { outcome->names.Add(name); },
            [outcome](bool result, bool isRestrict) { outcome->result = {result, isRestrict}; });
        game.WaitWhile([&] { return outcome->result ? "" : "the chain runs"; });
        return outcome;
    }

    /// Joins the open club of that name, found as the search screen finds it; its id.
    int64_t JoinClub(const std::string& name) {
        using Result = CommunityItem::Result;
        EXPECT_TRUE(CommunityItem::Search(name));
        Ref<List<Ref<CommunityItem>>> found;
        EXPECT_TRUE(CommunityItem::GetNextList([&found](Result, Ref<List<Ref<CommunityItem>>> list) {
            // A null list becomes an empty one: `found` has to be set for the wait to end, and the
            // case then falls to the "no club" branch.
            found = list ? list : MakeRef<List<Ref<CommunityItem>>>();
        }));
        game.WaitWhile([&] { return found ? "" : "the search runs"; });
        if (found->IsEmpty()) {
            // The fatal assertions of gtest need a function that returns void, so the failure is
            // recorded by hand and -1 stands for no club.
            ADD_FAILURE() << "no club " << name;
            return -1;
        }
        const int64_t clubId = (*found)[0]->ObjectId();
        std::optional<Result> joined;
        EXPECT_TRUE(CommunityItem::Join(clubId, [&joined](Result result, Ref<CommunityItem>) { joined = result; }));
        game.WaitWhile([&] { return joined ? "" : "the join runs"; });
        EXPECT_EQ(joined, Result::OK);
        return clubId;
    }

    /// One entry of club activity, kept on disk.
    static int KeepActivity() {
        Community::CommunityActHistoryController::AppendData(Domain::Type::CommunityTendencyType::Gaming,
                                                             Domain::Type::CommunityActDetailType::GamingStoryClear);
        Community::CommunityActHistoryController::Save();
        return Community::CommunityActHistoryController::DatasCount();
    }

    Server::StandIn& server;
};

TEST_F(LoginHelperTest, ANewPlayerPassesEveryStepInOrderAndTheIndicatorGoesWithTheChain) {
    CreateAccount("새싹누보");
    const Ref<Outcome> outcome = Login();
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(outcome->names, NotJoinedSteps);
    EXPECT_TRUE(Account::IsLoggedIn());
    EXPECT_EQ(View::SimpleIndicatorView::ShowCount(), 0);
    EXPECT_FALSE(LoginHelper::IsRunning());

    // A second chain while signed in answers at once and sends nothing.
    const int logins = server.CarriedOut("Account/login");
    std::optional<std::pair<bool, bool>> again;
    // There is no wait before the checks, so the verdict has to come inside this call. It is the
    // same {false, false} as for an unknown player, so the verdict alone does not tell the two
    // apart.
    LoginHelper::TryLogin(nullptr, nullptr, [&again](bool result, bool isRestrict) { again = {result, isRestrict}; });
    EXPECT_EQ(again, std::pair(false, false));
    EXPECT_EQ(server.CarriedOut("Account/login"), logins);
}

TEST_F(LoginHelperTest, AnswersFromThisMachineCarryTheChainThroughInTheFrameThatStartsIt) {
    CreateAccount("한번에누보");
    const auto outcome = MakeRef<Outcome>();
    const auto start = [outcome] {
        // The same outcome serves both runs, so the names and verdict of the first are cleared
        // before the second reports.
        outcome->names.Clear();
        outcome->result.reset();
        LoginHelper::TryLogin(
            nullptr, [outcome](const std::string& name) { outcome->names.Add(name); },
            [outcome](bool result, bool isRestrict) { outcome->result = {result, isRestrict}; });
    };
    start();
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(outcome->names, NotJoinedSteps);

    // An answer that comes late holds the chain at its step, and the steps after it follow in their order.
    Account::Logout(nullptr);
    server.Faults().Delay("CellDeck/getCells", TimeSpan::FromSeconds(1), 1);
    start();
    EXPECT_FALSE(outcome->result);
    // A step is named once its answer is in: with getCells held back, "Cell.GetCells" is still
    // missing and the two steps before it are listed.
    EXPECT_EQ(outcome->names, List<std::string>({"Account.Login", "Account.GetUserDetail"}));
    StepSeconds(1.5f);
    // The late answer is no longer counted as busy, so it may take some real time to arrive.
    game.WaitWhile([&] { return outcome->result ? "" : "the chain waits for its late answer"; });
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(outcome->names, NotJoinedSteps);
    EXPECT_EQ(View::SimpleIndicatorView::ShowCount(), 0);
}

TEST_F(LoginHelperTest, ARankedMatchLeftUnfinishedIsSettledByTheNextLogin) {
    CreateAccount("랭크누보");
    ASSERT_EQ(Login()->result, std::pair(true, false));
    std::optional<Rank::HttpResult> started;
    Rank::HttpStart([&started](Rank::HttpResult result) { started = result; });
    game.WaitWhile([&] { return started ? "" : "the match is starting"; });
    ASSERT_EQ(started, Rank::HttpResult::OK);
    // -1 means no match is open, so this proves there is one to settle.
    ASSERT_NE(Rank::Cache().SessionId(), -1);

    // The player leaves mid-match; the next sign-in finds the match in the cache.
    Account::Logout(nullptr);
    // Rank.ForceLose is reported for players without a match too, so the names cannot show the
    // settling; one more completed call and a session id back at -1 do.
    const int completions = server.CarriedOut("Rank/complete");
    const Ref<Outcome> outcome = Login();
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(server.CarriedOut("Rank/complete"), completions + 1);
    EXPECT_EQ(Rank::Cache().SessionId(), -1);
}

TEST_F(LoginHelperTest, ARefusedLoginEndsTheChainAfterItsFirstStep) {
    CreateAccount("밴누보");
    const struct {
        const char* name;
        void (*fault)(Server::Faults&);
        std::pair<bool, bool> result;
    } cases[] = {
        {"banned", [](Server::Faults& faults) { faults.Ban("Account/login", 32503647600000, 1); }, {false, true}},
        {"unknown player",
         [](Server::Faults& faults) { faults.Refuse("Account/login", Program::ApiCode::NOT_EXISTS_USER, 1); },
         {false, false}},
    };
    // Both cases use the one account. A refused login leaves it signed out, so the second chain
    // does start and is not turned away at once.
    for (const auto& test : cases) {
        test.fault(server.Faults());
        const Ref<Outcome> outcome = Login();
        EXPECT_EQ(outcome->result, test.result) << test.name;
        EXPECT_EQ(outcome->names, List<std::string>({"Account.Login", ""})) << test.name;
        EXPECT_EQ(View::SimpleIndicatorView::ShowCount(), 0) << test.name;
    }
}

TEST_F(LoginHelperTest, AClubMemberSignsInWithTheClubLoadedAndItsHistoryKept) {
    using Result = CommunityItem::Result;
    CreateAccount("클럽누보");
    ASSERT_EQ(Login()->result, std::pair(true, false));
    const int64_t clubId = JoinClub("별빛합창단");
    const int entries = KeepActivity();
    ASSERT_GT(entries, 0);

    Account::Logout(nullptr);
    const int groups = server.CarriedOut("Community/getGroup");
    const int pastSeasons = server.CarriedOut("Community/getPastSeasons");
    const Ref<Outcome> outcome = Login();
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(outcome->names, JoinedSteps());
    EXPECT_EQ(server.CarriedOut("Community/getGroup"), groups + 1);
    EXPECT_EQ(server.CarriedOut("Community/getPastSeasons"), pastSeasons + 1);
    EXPECT_TRUE(CommunityItem::IsMyCommunity(clubId));
    EXPECT_EQ(UserItem::GetMyData()->Community().Id(), clubId);
    // Community.ClearActHistory is reported for members as well, so its name does not mean entries
    // were dropped; the unchanged count shows they were kept.
    EXPECT_EQ(Community::CommunityActHistoryController::DatasCount(), entries);

    // Out of the club, the next sign-in takes the steps of a player in none.
    std::optional<Result> left;
    ASSERT_TRUE(CommunityItem::Leave([&left](Result result) { left = result; }));
    game.WaitWhile([&] { return left ? "" : "the leave runs"; });
    ASSERT_EQ(left, Result::OK);
    Account::Logout(nullptr);
    EXPECT_EQ(Login()->names, NotJoinedSteps);
    EXPECT_FALSE(CommunityItem::IsJoined());
}

TEST_F(LoginHelperTest, APlayerExpelledWhileAwaySignsInOutOfTheClubAndWithoutItsHistory) {
    // A club of another player's, who plays over the bare wire.
    Server::WireClient wire(server.Address());
    const std::string master = Server::SignUp(wire, "클럽장누보");
    const Json founded = wire.Call("Community/create", Json::Array({"떠돌이클럽", 3, "소개", 0, 1}), master);
    ASSERT_EQ(founded["status"], Json(Program::ApiCode::SUCCESS)) << founded.ToString();

    CreateAccount("추방누보");
    ASSERT_EQ(Login()->result, std::pair(true, false));
    const int64_t clubId = JoinClub("떠돌이클럽");
    // JoinClub takes the first hit for the name, so the id is checked against the club just
    // founded.
    ASSERT_EQ(clubId, founded["result"]["objectId"].As<int64_t>());
    ASSERT_GT(KeepActivity(), 0);
    // The ban is sent to the server in the master's name, not through the game's own community
    // code, and the checks after the restart show what the next sign-in makes of it.
    const Json banned = wire.Call("Community/ban", Json::Array({UserItem::MyUserId()}), master);
    ASSERT_EQ(banned["status"], Json(Program::ApiCode::SUCCESS)) << banned.ToString();

    // The next run of the game.
    SoftRestart();
    Download();

    const Ref<Outcome> outcome = Login();
    EXPECT_EQ(outcome->result, std::pair(true, false));
    EXPECT_EQ(outcome->names, NotJoinedSteps);
    EXPECT_FALSE(CommunityItem::IsJoined());
    // With the club gone the entries saved above are cleared, where the member in the test before
    // keeps them.
    EXPECT_EQ(Community::CommunityActHistoryController::DatasCount(), 0);
}

}
}
