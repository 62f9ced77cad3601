#include <gtest/gtest.h>

#include "content/pipeline/asset.h"
#include "features/player/model/account.h"
#include "features/ranking/model/rank.h"
#include "features/title_lobby/model/login_helper.h"
#include "net/api_code.h"
#include "net/net_stat.h"
#include "tests/driver/local_server_hook.h"
#include "tests/support/app_test.h"
#include "view/overlays/simple_indicator_view.h"

namespace Program::Model::Service::Content {
namespace {

/// What one chain reported: the names of its steps, as the status line hears them, and its verdict.
struct Outcome : Object {
    List<std::string> names;
    std::optional<std::pair<bool, bool>> result;
};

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

/// The whole game against the stand-in, with the content downloaded as the title downloads it, on a day of the
/// sample's ranked seasons.
class LoginHelperTest : public AppTest {
protected:
    LoginHelperTest() : server(Driver::LocalServer(game)) {
        game.Time().Advance(DateTime(2026, 2, 2, 3) - Clock::UtcNow());
        Start();
        Core::NetStat::Start();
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
        const auto outcome = MakeRef<Outcome>();
        LoginHelper::TryLogin(
            nullptr, [outcome](const std::string& name) { outcome->names.Add(name); },
            [outcome](bool result, bool isRestrict) { outcome->result = {result, isRestrict}; });
        game.WaitWhile([&] { return outcome->result ? "" : "the chain runs"; });
        return outcome;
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
    LoginHelper::TryLogin(nullptr, nullptr, [&again](bool result, bool isRestrict) { again = {result, isRestrict}; });
    EXPECT_EQ(again, std::pair(false, false));
    EXPECT_EQ(server.CarriedOut("Account/login"), logins);
}

TEST_F(LoginHelperTest, ARankedMatchLeftUnfinishedIsSettledByTheNextLogin) {
    CreateAccount("랭크누보");
    ASSERT_EQ(Login()->result, std::pair(true, false));
    std::optional<Rank::HttpResult> started;
    Rank::HttpStart([&started](Rank::HttpResult result) { started = result; });
    game.WaitWhile([&] { return started ? "" : "the match is starting"; });
    ASSERT_EQ(started, Rank::HttpResult::OK);
    ASSERT_NE(Rank::Cache().SessionId(), -1);

    // The player leaves mid-match; the next sign-in finds the match in the cache.
    Account::Logout(nullptr);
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
        {"unknown player", [](Server::Faults& faults) { faults.Refuse("Account/login", Program::ApiCode::NOT_EXISTS_USER, 1); },
         {false, false}},
    };
    for (const auto& test : cases) {
        test.fault(server.Faults());
        const Ref<Outcome> outcome = Login();
        EXPECT_EQ(outcome->result, test.result) << test.name;
        EXPECT_EQ(outcome->names, List<std::string>({"Account.Login", ""})) << test.name;
        EXPECT_EQ(View::SimpleIndicatorView::ShowCount(), 0) << test.name;
    }
}

}
}
